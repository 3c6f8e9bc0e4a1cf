/*
 * Builds the category screen in code: camera, handler, canvas, title and the three round buttons,
 * and registers that builder as a scene. The handler is created first so that the later steps can
 * store the canvas, title and arrows in it and connect the taps to its methods. No games are
 * placed here.
 */
#include "shell/SubSelection/SubSelectionScene.h"

#include "core/ButtonExtended.h"
#include "core/GameRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "shell/ShellUi.h"
#include "shell/SubSelection/CategoryArt.h"
#include "shell/SubSelection/SubSelectionScreenHandler.h"
#include "shell/SubSelection/SubSelectionTemplates.h"

namespace {
namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

// The panels lay themselves out on a screen 600 units tall.
constexpr engine::Vec2 kReference{1067, 600};
// From each side to the title: the arrows' outer edge (165 + 40) and a gap.
constexpr float kTitleInset = 220;

ui::Button* RoundButton(const char* name, engine::Transform* parent, const char* sprite, engine::Vec2 anchor, engine::Vec2 pos,
                        float size) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<ui::RectTransform>();
    // Both anchors are the same point, so the button keeps its fixed size and pos is an offset
    // from that point of the parent.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta({size, size});
    rt->SetAnchoredPosition(pos);
    auto* image = go->AddComponent<ui::Image>();
    image->SetSprite(sprite);
    ui::Button* button = AddChildButton(go);
    // The image sits on the object made here, so the button is told explicitly which graphic is
    // its own.
    button->targetGraphic = image;
    return button;
}
} // namespace

SubSelectionScreenHandler* BuildSubSelectionScreen() {
    ShellUi::MakeMainCamera(Color::FromRGBA8(0x8FD3FFFF));
    auto* screen = GameObject::Create("SubSelectionScreen")->AddComponent<SubSelectionScreenHandler>();

    auto* canvas = ShellUi::MakeCanvas("SubSelectionCanvas", 0);
    // The height of 600 matches HorizontalSelectionScreenScroll::kViewHeight, from which the
    // strip's visible width is worked out; change the two together.
    canvas->GetComponent<ui::CanvasScaler>()->referenceResolution = kReference;
    screen->_canvasRectTransform = canvas->GetComponent<ui::RectTransform>();

    // The text starts empty, and the position and size given here are set again below once the
    // anchors are stretched.
    auto* title = ShellUi::MakeLabel("CategoryName", canvas->transform(), {0, -70}, {560, 80}, "", 48, SubSelectionScreenHandler::kDefaultTitleColor);
    auto* titleRect = title->gameObject()->GetComponent<ui::RectTransform>();
    // Below the top banner, between the arrows whatever the screen's width (best fit shrinks it).
    titleRect->SetAnchors({0, 1}, {1, 1});
    // With anchors at both sides a negative width is an inset: on a canvas 1067 wide the title
    // gets 1067 - 440 = 627 units.
    titleRect->SetSizeDelta({-2 * kTitleInset, 80});
    titleRect->SetAnchoredPosition({0, -70});
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 28;
    title->resizeTextMaxSize = 48;
    auto* outline = title->gameObject()->AddComponent<ui::Outline>();
    outline->effectColor = Color(0.1f, 0.1f, 0.25f, 0.55f);
    outline->effectDistance = {2.5f, -2.5f};
    auto* shadow = title->gameObject()->AddComponent<ui::Shadow>();
    shadow->effectColor = Color(0, 0, 0, 0.3f);
    shadow->effectDistance = {0, -5};
    screen->_categoryname = title;

    // The arrows flank the title, clear of the games below.
    auto* previous = RoundButton("PreviousButton", canvas->transform(), CategoryArt::kArrowLeft, {0, 1}, {165, -66}, 80);
    // Anchored to the right edge, so its offset is negative and mirrors the previous button's.
    auto* next = RoundButton("NextButton", canvas->transform(), CategoryArt::kArrowRight, {1, 1}, {-165, -66}, 80);
    // Reaches from 14 to 102 units from the left edge, which leaves 23 units before the previous
    // arrow begins at 125.
    auto* home = RoundButton("BackButton", canvas->transform(), CategoryArt::kHome, {0, 1}, {58, -58}, 88);
    previous->onClick.AddListener(screen, [screen] { screen->PreviousCategory(); });
    next->onClick.AddListener(screen, [screen] { screen->NextCategory(); });
    home->onClick.AddListener(screen, [screen] { screen->GoBack(); });
    screen->_previousButton = previous->gameObject();
    screen->_nextButton = next->gameObject();
    return screen;
}

// The scene is registered as a function under its GameScene number, so this call creates none of
// the screen's objects; they are made when that function runs. The art and the templates are
// registered alongside it.
void RegisterSubSelectionScreen() {
    CategoryArt::RegisterCategoryArt();
    SubSelectionTemplates::RegisterSubSelectionTemplates();
    engine::SceneManager::Register(static_cast<int>(GameScene::SubSelectionScreen), "SubSelectionScreen", [] { BuildSubSelectionScreen(); });
}
