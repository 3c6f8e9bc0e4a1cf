/*
 * Builds the download screen in code: a full-screen root, a loading panel with a centred card,
 * labels and a progress bar, and a downloader component on the root that drives them. ProgressBar
 * makes the slider, and BuildAssetPackScreen hands it, the panel, the status label and the
 * caller's content to the downloader, which takes over from its Start on.
 */
#include "shell/AssetPacks/AssetPackScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/AssetPacks/FastFollowDownloader.h"
#include "shell/ShellUi.h"

namespace {
namespace ui = engine::ui;
using engine::Color;

ui::Slider* ProgressBar(engine::Transform* parent) {
    constexpr engine::Vec2 kSize{1000, 84};
    auto* track = ShellUi::MakePanel("ProgressBar", parent, {0, -75}, kSize, Color::FromRGBA8(0xE4DDF7FF), kSize.y / 2);
    track->GetComponent<ui::Graphic>()->raycastTarget = false;
    auto* area = engine::GameObject::Create("FillArea", track->transform());
    auto* areaRect = area->AddComponent<ui::RectTransform>();
    // Stretched anchors with a size delta of -16 leave the area 8 units inside the track on every
    // side: 984 by 68 within 1000 by 84. The fill's last argument, (84 - 16) / 2 = 34, is half of
    // that inner height.
    areaRect->SetAnchors({0, 0}, {1, 1});
    areaRect->SetSizeDelta({-16, -16});
    auto* fill = ShellUi::MakePanel("Fill", area->transform(), {0, 0}, {0, 0}, Color::FromRGBA8(0x3CC46BFF), (kSize.y - 16) / 2);
    fill->GetComponent<ui::Graphic>()->raycastTarget = false;
    auto* fillRect = fill->GetComponent<ui::RectTransform>();
    // The pivot on the left edge keeps that edge in place as the fill widens.
    fillRect->SetPivot({0, 0.5f});
    fillRect->SetSizeDelta({0, 0});
    auto* slider = track->AddComponent<ui::Slider>();
    slider->fillRect = fillRect;
    slider->interactable = false;
    slider->transition = ui::Selectable::Transition::None;
    slider->SetValueWithoutNotify(0);
    return slider;
}
} // namespace

FastFollowDownloader* BuildAssetPackScreen(engine::Transform* canvas, engine::GameObject* moreappContent) {
    auto* root = engine::GameObject::Create("AssetPackScreen", canvas);
    auto* rootRect = root->AddComponent<ui::RectTransform>();
    rootRect->SetAnchors({0, 0}, {1, 1});
    rootRect->SetSizeDelta({0, 0});

    auto* loading = ShellUi::MakeFullScreen("LoadingPanel", root->transform(), Color::FromRGBA8(0xFFF4D6FF), true);
    auto* card = ShellUi::MakePanel("Card", loading->transform(), {0, 0}, {1240, 640}, Color::White(), 90);
    auto* shadow = card->AddComponent<ui::Shadow>();
    shadow->effectColor = Color(0.35f, 0.2f, 0.5f, 0.18f);
    shadow->effectDistance = {0, -14};
    ShellUi::MakeLabel("Gift", card->transform(), {0, 185}, {300, 220}, "\U0001F381", 160, Color::White());
    ShellUi::MakeLabel("Title", card->transform(), {0, 45}, {1100, 110}, "Getting new games ready!", 72, Color::FromRGBA8(0x4A2F8FFF));
    auto* slider = ProgressBar(card->transform());
    auto* status = ShellUi::MakeLabel("Status", card->transform(), {0, -185}, {1100, 90}, "", 54, Color::FromRGBA8(0x6E5AAFFF));

    auto* downloader = root->AddComponent<FastFollowDownloader>();
    // Awake reads only the config, so these references can be set after the component is added;
    // Start is the first to need them.
    downloader->progressBar = slider;
    downloader->loadingUI = loading;
    downloader->text = status;
    downloader->Moreapp = moreappContent;
    if (moreappContent) moreappContent->SetActive(false);
    return downloader;
}
