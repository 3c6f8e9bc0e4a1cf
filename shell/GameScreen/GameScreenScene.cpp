/*
 * Builds the game screen's object tree in code and leaves its pieces in the fields of one
 * GameLoader, which it returns. BuildGameScreen makes the host first, because the helpers write
 * into it and bind their buttons to its methods. The notice, the back button and the exit popup
 * then go onto one canvas in that order, so the popup comes last and covers the others. The
 * notice, the popup and its dimming background are built complete and then switched off; turning
 * them on is left to the code that holds the host.
 */
#include "shell/GameScreen/GameScreenScene.h"

#include "core/HouseAdCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/GameScreen/GameLoader.h"
#include "shell/GameScreen/UIHandler.h"
#include "shell/MoreApps/MoreAppsExitGameDataSO.h"
#include "shell/ShellUi.h"

namespace {
using engine::Color;
using engine::GameObject;
namespace ui = engine::ui;

const Color kCream(1.f, 0.98f, 0.92f, 1);
const Color kInk(0.24f, 0.2f, 0.35f, 1);
const Color kGo(0.35f, 0.8f, 0.4f, 1);
const Color kStop(1.f, 0.5f, 0.45f, 1);

// An icon button of the promoted-apps panel: a white tile with the app's icon.
ui::Button* MakeAppButton(const char* name, engine::Transform* parent, engine::Vec2 pos) {
    // The label is empty because the icon child is the button's picture. At 130 on a tile of 170
    // it leaves a white margin of 20 on each side.
    auto* button = ShellUi::MakeButton(name, parent, pos, {170, 170}, Color(1, 1, 1, 1), "");
    auto* icon = GameObject::Create("Icon", button->transform());
    auto* rt = icon->AddComponent<ui::RectTransform>();
    rt->SetSizeDelta({130, 130});
    // With this off, a press on the icon goes through to the button under it.
    icon->AddComponent<ui::Image>()->raycastTarget = false;
    return button;
}

void BuildExitPopup(GameLoader* host, engine::Transform* canvas) {
    host->background = ShellUi::MakeFullScreen("PopupBackground", canvas, Color(0, 0, 0, 0.55f), true);
    // Top to bottom: the ad area, the question, the two buttons; none overlaps another.
    auto* popup = ShellUi::MakePanel("ExitPopup", canvas, {0, 0}, {1200, 960}, kCream, 60);
    host->exitpopup = popup;
    ShellUi::MakeLabel("Question", popup->transform(), {0, -100}, {1100, 120}, "Leave this game?", 72, kInk);
    auto* stay = ShellUi::MakeButton("StayButton", popup->transform(), {-260, -320}, {400, 150}, kGo, "Play on");
    auto* leave = ShellUi::MakeButton("LeaveButton", popup->transform(), {260, -320}, {400, 150}, kStop, "Leave");
    // Both buttons just forward to the host, so what staying or leaving means is decided there.
    stay->onClick.AddListener(host, [host] { host->WaitinGame(); });
    leave->onClick.AddListener(host, [host] { host->ConfirmExit(); });

    // The ad area: the medium rectangle is drawn inside it, and the promoted apps fill it until one
    // has loaded (the panel hides then, the area stays).
    constexpr engine::Vec2 kAdAreaPos{0, 215}, kAdAreaSize{1000, 430};
    auto* area = GameObject::Create("AdArea", popup->transform());
    auto* areaRect = area->AddComponent<ui::RectTransform>();
    areaRect->SetSizeDelta(kAdAreaSize);
    areaRect->SetAnchoredPosition(kAdAreaPos);
    KidsAppPlugin::Scripts::HouseAdCanvas::SetMediumRectangleArea(areaRect);
    // Shares position and size with the ad area but is its sibling, not its child, so hiding one
    // does not hide the other.
    auto* more = ShellUi::MakePanel("MoreApps", popup->transform(), kAdAreaPos, kAdAreaSize, Color(0.86f, 0.93f, 1.f, 1), 40);
    host->moreapp = more;
    // The four tiles are 240 apart and 170 wide, which leaves gaps of 70. The outer edges lie at
    // -445 and 445, inside the panel's half width of 500.
    host->staticMoreAppButtons = {MakeAppButton("StaticApp_0", more->transform(), {-360, 0})};
    host->dynamicMoreAppButtons = {MakeAppButton("DynamicApp_0", more->transform(), {-120, 0}),
                                   MakeAppButton("DynamicApp_1", more->transform(), {120, 0}),
                                   MakeAppButton("DynamicApp_2", more->transform(), {360, 0})};
    popup->SetActive(false);
    host->background->SetActive(false);
}

void BuildEmptyGameNotice(GameLoader* host, engine::Transform* canvas) {
    auto* notice = ShellUi::MakePanel("EmptyGameNotice", canvas, {0, 0}, {1100, 520}, kCream, 60);
    ShellUi::MakeLabel("Face", notice->transform(), {0, 110}, {400, 200}, "\U0001F9F8", 150, kInk);
    ShellUi::MakeLabel("Message", notice->transform(), {0, -110}, {1000, 200}, "This game is still on its way!\nPress back to choose another.",
                       52, kInk);
    notice->SetActive(false);
    host->emptyGameNotice = notice;
}
} // namespace

GameLoader* BuildGameScreen() {
    ShellUi::MakeMainCamera(Color::FromRGBA8(0xBDE7FFFF));
    auto* hostObject = GameObject::Create("GameLoader");
    auto* host = hostObject->AddComponent<GameLoader>();
    host->moreAppsExitGameDataSo = DefaultMoreAppsExitGameData();

    // The game's own objects sit under the host; the screen's controls draw above them.
    auto* canvas = ShellUi::MakeCanvas("GameScreenCanvas", 100);
    BuildEmptyGameNotice(host, canvas->transform());
    auto* back = ShellUi::MakeButton("BackButton", canvas->transform(), {0, 0}, {130, 130}, kStop, "");
    auto* arrow = GameObject::Create("Arrow", back->transform());
    arrow->AddComponent<ui::RectTransform>()->SetSizeDelta({90, 90});
    auto* arrowImage = arrow->AddComponent<ui::Image>();
    arrowImage->SetSprite(engine::SpriteCache::Get("emoji:\u2B05\uFE0F"));
    arrowImage->raycastTarget = false;
    // The button's transform comes back as the base type, while anchors and pivot belong to
    // RectTransform. The cast relies on MakeButton having given the object one.
    auto* rt = dynamic_cast<ui::RectTransform*>(back->transform());
    // Anchors and pivot all go to the top left corner, so the position below is an offset from
    // that corner on any screen size. It replaces the {0, 0} passed to MakeButton.
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition(GameLoader::kBackButtonPlainPosition);
    back->onClick.AddListener(host, [host] { host->OnBackClicked(); });
    host->back = back->gameObject();
    host->backbutton = rt;
    // The handler gets the arrow's image, not the button's tile, so a game that changes the sprite
    // swaps the arrow and keeps the red tile.
    hostObject->AddComponent<UIHandler>()->_backButton = arrowImage;
    BuildExitPopup(host, canvas->transform());
    return host;
}
