/*
 * Builds the persistent app object entirely in code and registers that recipe as a template. Small
 * helpers make canvases, full-screen panels, cards, labels and buttons, and the Build functions
 * join them to the fields of their handlers. BuildPluginObject runs these in turn on one root:
 * sounds, back key, popups, curtains and touch blocker. Most handlers go on the root itself
 * because PluginManager looks for them there. CreatePluginObject is the way in, and
 * PrefetchPluginSounds can prepare the same sounds beforehand.
 */
#include "core/PluginObject.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/AdultPopupsBuilder.h"
#include "core/AudioHandler.h"
#include "core/BackButtonHandler.h"
#include "core/ButtonExtended.h"
#include "core/CommonCanvasHandler.h"
#include "core/ExitPopupHandler.h"
#include "core/PluginManager.h"
#include "core/PopUpDialogHandler.h"
#include "core/SceneHandler.h"
#include "core/SceneTransitionEventHandler.h"
#include "core/TouchBlockHandler.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"

namespace KidsAppPlugin {

namespace {

using engine::GameObject;
namespace ui = engine::ui;

// Popups sit under the scene transition, and the touch blocker above everything.
constexpr int kPopupCanvasOrder = 30000;
constexpr int kTransitionCanvasOrder = 31000;
constexpr int kTouchBlockCanvasOrder = 32000;

// The transition: two curtains meet in the middle and part again. Closed, each overlaps the middle a
// little; open, each waits beyond the widest screen edge (21:9 at the canvas's 1080 units of height).
constexpr float kCurtainWidth = 1700, kCurtainClosedX = 830, kCurtainOpenX = 2150;
constexpr float kCloseSeconds = 0.4f, kRevealSeconds = 0.45f;
// Each name serves both as the clip's name and as the label given to SceneHandler, so sharing the
// constant keeps the two equal.
constexpr const char* kCloseState = "SceneClose";
constexpr const char* kRevealState = "SceneReveal";

GameObject* MakeCanvas(const char* name, engine::Transform* parent, int order) {
    auto* go = GameObject::Create(name, parent);
    go->AddComponent<ui::RectTransform>();
    auto* canvas = go->AddComponent<ui::Canvas>();
    canvas->renderMode = ui::RenderMode::ScreenSpaceOverlay;
    canvas->sortingLayerName = "Overlay";
    canvas->sortingOrder = order;
    auto* scaler = go->AddComponent<ui::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    // Scaling follows the height alone: the canvas is 1080 units tall on every screen and only its
    // width varies, for example 1440 units at 4:3 and 1920 at 16:9. Layouts here can rely on the
    // height but not on the width.
    scaler->matchWidthOrHeight = 1;
    go->AddComponent<ui::GraphicRaycaster>();
    return go;
}

GameObject* MakeFullScreenPanel(const char* name, engine::Transform* parent, engine::Color color) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<ui::RectTransform>();
    // Anchors on opposite corners with no extra size make the panel exactly as large as its
    // parent.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    auto* g = go->AddComponent<ui::Image>();
    g->color = color;
    // Touches are caught whatever the colour, so a panel with alpha 0 is invisible and still stops
    // them.
    g->raycastTarget = true;
    return go;
}

GameObject* MakeRect(const char* name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
}

const engine::Color kInk(0.32f, 0.2f, 0.45f, 1);
const engine::Color kCream(1.f, 0.98f, 0.92f, 1);
const engine::Color kGreen(0.35f, 0.8f, 0.4f, 1);
const engine::Color kCoral(1.f, 0.5f, 0.45f, 1);

// A soft, round-cornered card with a drop shadow.
GameObject* MakeBox(const char* name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                    float cornerRadius = 48) {
    auto* go = MakeRect(name, parent, pos, size);
    auto* g = go->AddComponent<ui::RoundedRect>();
    g->color = color;
    g->cornerRadius = cornerRadius;
    auto* shadow = go->AddComponent<ui::Shadow>();
    shadow->effectColor = engine::Color(0, 0, 0, 0.25f);
    shadow->effectDistance = {0, -10};
    return go;
}

GameObject* MakeLabel(const char* name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size, int fontSize,
                      engine::Color color, const char* text = "") {
    auto* go = MakeRect(name, parent, pos, size);
    auto* t = go->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = fontSize;
    // The text shrinks to fit its box, from the given size down to a third of it: 72 may go down
    // to 24, and 56 down to 18 by whole-number division.
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = fontSize;
    t->resizeTextMinSize = fontSize / 3;
    t->color = color;
    t->alignment = ui::TextAnchor::MiddleCenter;
    // A label must not catch touches, or it would take them from the button it lies on.
    t->raycastTarget = false;
    return go;
}

// B must be a button type with a targetGraphic. The corner radius of 70 is half the height of 140,
// so the ends are half circles. The label may stay empty, as in the dialog, whose button texts
// come with each call.
template <class B>
B* MakeButton(const char* name, engine::Transform* parent, engine::Vec2 pos, engine::Color color, const char* label = "") {
    auto* go = MakeBox(name, parent, pos, {360, 140}, color, 70);
    auto* button = go->AddComponent<B>();
    button->targetGraphic = go->GetComponent<ui::Graphic>();
    MakeLabel("Label", go->transform(), {0, 0}, {320, 110}, 56, engine::Color::White(), label);
    return button;
}

// A popup panel: a full-screen, see-through layer (it keeps touches from the screen behind) that
// waits below the screen until it slides in, carrying the visible box. Returns the box.
GameObject* MakePopupPanel(const char* name, engine::Transform* parent, engine::Vec2 size, GameObject*& panel) {
    panel = MakeFullScreenPanel(name, parent, engine::Color(0, 0, 0, 0));
    // The cast holds because MakeFullScreenPanel gave the panel a RectTransform. At -1500 a box
    // 650 tall has its top at -1175, well below the screen's lower edge at -540, so nothing shows
    // before the slide.
    dynamic_cast<ui::RectTransform*>(panel->transform())->SetAnchoredPosition({0, -1500});
    panel->SetActive(false);
    return MakeBox("Box", panel->transform(), {0, 0}, size, kCream);
}

void BuildDialog(GameObject& root, engine::Transform* canvas) {
    // The handler goes on the root, not on the panel, so that PluginManager finds it with a plain
    // lookup and it stays reachable while the panel is inactive.
    auto* dialog = root.AddComponent<PopUpDialogHandler>();
    GameObject* panel = nullptr;
    auto* box = MakePopupPanel("PopUpDialog", canvas, {1100, 650}, panel);
    dialog->popUpDailog = panel;
    dialog->titleField = MakeLabel("Title", box->transform(), {0, 220}, {1000, 120}, 72, kInk);
    dialog->messageField = MakeLabel("Message", box->transform(), {0, 40}, {1000, 220}, 48, kInk);
    dialog->positiveBtn = MakeButton<ui::Button>("PositiveButton", box->transform(), {220, -210}, kGreen);
    dialog->negativeBtn = MakeButton<ui::Button>("NegativeButton", box->transform(), {-220, -210}, kCoral);
}

void BuildExitPopup(engine::Transform* canvas) {
    using Tinyvale::MainApp::Scripts::ExitPopup::ExitPopupHandler;
    GameObject* panel = nullptr;
    auto* box = MakePopupPanel("ExitPopup", canvas, {1000, 600}, panel);
    // This handler sits on the inactive panel, so finding it takes a search through the children.
    auto* handler = panel->AddComponent<ExitPopupHandler>();
    MakeLabel("Question", box->transform(), {0, 100}, {900, 220}, 72, kInk, "Do you want to exit?");
    // Yes stands on the left in coral, where the dialog has its negative button, and No on the
    // right in green. The two popups therefore differ in which side confirms.
    auto* yes = MakeButton<ButtonExtended>("YesButton", box->transform(), {-220, -170}, kCoral, "Yes");
    auto* no = MakeButton<ButtonExtended>("NoButton", box->transform(), {220, -170}, kGreen, "No");
    yes->m_animatePopEffect = no->m_animatePopEffect = true;
    // The handler is also named as the listener's owner, since the lambda holds only a bare
    // pointer to it.
    yes->onClick.AddListener(handler, [handler] { handler->OnClick_Yes(); });
    no->onClick.AddListener(handler, [handler] { handler->OnClick_No(); });
}

void BuildOverlayCanvas(GameObject& root) {
    auto* canvasObject = MakeCanvas("CommonCanvas", root.transform(), kPopupCanvasOrder);
    auto* handler = canvasObject->AddComponent<CommonCanvasHandler>();
    handler->commonCanvas = canvasObject->GetComponent<ui::Canvas>();
    handler->backgroundPanel =
        MakeFullScreenPanel("BackgroundPanel", canvasObject->transform(), engine::Color(0, 0, 0, 0))->GetComponent<ui::Graphic>();
    BuildDialog(root, canvasObject->transform());
    BuildExitPopup(canvasObject->transform());
    BuildAdultPopups(root, canvasObject->transform());
}

// The curtains mirror each other, so one pair of distances drives both. Closing goes from 2150 to
// 830: the left curtain moves from -2150 to -830 while the right one moves from 2150 to 830. The
// curves find their targets by name, so these strings must match the objects made in
// BuildSceneTransition.
std::shared_ptr<engine::AnimationClip> CurtainClip(const char* name, float seconds, float fromX, float toX) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    auto left = engine::AnimationCurve::EaseInOut(0, -fromX, seconds, -toX);
    auto right = engine::AnimationCurve::EaseInOut(0, fromX, seconds, toX);
    clip->SetLocalPositionCurves("LeftCurtain", &left, nullptr);
    clip->SetLocalPositionCurves("RightCurtain", &right, nullptr);
    return clip;
}

void BuildSceneTransition(GameObject& root) {
    auto* handler = root.AddComponent<SceneHandler>();
    auto* canvas = MakeCanvas("TransitionCanvas", root.transform(), kTransitionCanvasOrder);
    // Touch blocking is the blocker's job: the curtains never catch a touch themselves.
    canvas->GetComponent<ui::GraphicRaycaster>()->SetEnabled(false);
    auto* transition = GameObject::Create("SceneTransition", canvas->transform());
    auto* rt = transition->AddComponent<ui::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    for (auto [name, x, color] : {std::tuple{"LeftCurtain", -kCurtainOpenX, engine::Color(1.f, 0.55f, 0.7f, 1)},
                                  std::tuple{"RightCurtain", kCurtainOpenX, engine::Color(0.45f, 0.75f, 1.f, 1)}}) {
        // Half the width is 850. Open at 2150, the inner edge is at 1300, past the 1260 that is
        // half a 21:9 screen; closed at 830, it reaches 20 beyond the middle, so the two overlap
        // by 40. The height of 1400 keeps the rounded corners off screen: 700 less the radius of
        // 160 is 540, exactly half the screen height.
        auto* curtain = MakeBox(name, transition->transform(), {x, 0}, {kCurtainWidth, 1400}, color, 160);
        curtain->GetComponent<ui::Graphic>()->raycastTarget = false;
        // Big soft polka dots, so the closing screen looks like a toy's.
        for (int i = 0; i < 8; ++i) {
            // Two rows of four. The upper row has x at -600, -220, 160 and 540; the lower is
            // shifted by 190 to -410, -30, 350 and 730. The last dot, 200 wide, ends at 830, just
            // inside the curtain's edge at 850. The division i / 4 must stay a whole-number one to
            // pick the row.
            auto* dot = MakeRect("Dot", curtain->transform(), {-600.f + 380.f * (i % 4) + (i / 4) * 190.f, i < 4 ? 220.f : -240.f},
                                 {200, 200});
            auto* circle = dot->AddComponent<ui::FilledCircle>();
            circle->color = engine::Color::Lerp(color, engine::Color::White(), 0.35f);
            circle->raycastTarget = false;
        }
    }

    auto close = CurtainClip(kCloseState, kCloseSeconds, kCurtainOpenX, kCurtainClosedX);
    // Events are sent by name, so these strings must match what SceneTransitionEventHandler, added
    // to the animator's object below, answers to. The second one comes at 0.4 seconds, when the
    // curtains have met and the old scene is covered. The reveal clip carries no events.
    close->AddEvent(0, "OnLoadingAnimationStart");
    close->AddEvent(kCloseSeconds, "OnLoadingAnimationComplete");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "SceneTransition";
    // Idle moves nothing. The curtains were created at their open places, so they are already off
    // screen before the first close.
    controller->AddState(engine::MakeEmptyClip("Idle", 1, true));
    controller->AddState(close);
    controller->AddState(CurtainClip(kRevealState, kRevealSeconds, kCurtainClosedX, kCurtainOpenX));
    auto* animator = transition->AddComponent<engine::Animator>();
    animator->SetController(controller);
    transition->AddComponent<SceneTransitionEventHandler>();

    handler->transitionObj = canvas;
    handler->transitionAnimator = animator;
    handler->closeAnimLabel = kCloseState;
    handler->revealAnimLabel = kRevealState;
    canvas->SetActive(false);
}

// Music and effects have separate sources, so an effect can be stopped or faded without touching
// the music. Only the music source is set to loop here.
void BuildAudio(GameObject& root) {
    auto* audio = root.AddComponent<AudioHandler>();
    auto* music = GameObject::Create("BgMusicSource", root.transform())->AddComponent<engine::AudioSource>();
    music->SetLoop(true);
    audio->_bgAudioSource = music;
    audio->_soundsAudioSource = GameObject::Create("SoundsSource", root.transform())->AddComponent<engine::AudioSource>();
}

void BuildTouchBlocker(GameObject& root) {
    auto* blocker = root.AddComponent<TouchBlockHandler>();
    // Its order of 32000 lies above the popups at 30000 and the curtains at 31000, so it takes
    // touches ahead of both.
    auto* canvas = MakeCanvas("TouchBlockCanvas", root.transform(), kTouchBlockCanvasOrder);
    // Invisible, but it catches every touch while it is shown.
    blocker->touchBlockPanel = MakeFullScreenPanel("TouchBlockPanel", canvas->transform(), engine::Color(0, 0, 0, 0));
}

// The app's common sounds and the synthesised sound of each.
const std::pair<CommonSound, const char*> kCommonSounds[] = {
    {CommonSound::MainAppBgMusic, "music_twinkle"}, {CommonSound::PlayButtonClick, "tap"},
    {CommonSound::ButtonClick, "click"},            {CommonSound::RightFeedback, "right"},
    {CommonSound::WrongFeedback, "wrong"},          {CommonSound::PencilPick, "blip"},
};

// The manager is added before its services, which works because its Awake does not use them: it
// looks them up in Start or on first request. A service moved from the root to a child would no
// longer be found by the plain lookup.
void BuildPluginObject(GameObject& root) {
    auto* app = root.AddComponent<PluginManager>();
    app->showLog = false;
    // Fills the list that PluginManager searches by sound. A sound left out of the table has no
    // clip there and comes back as null.
    for (const auto& [sound, name] : kCommonSounds) app->commonSounds.push_back({sound, engine::SoundSynth::Get(name)});
    BuildAudio(root);
    root.AddComponent<Tinyvale::MainApp::Scripts::Common::BackButtonHandler>();
    BuildOverlayCanvas(root);
    BuildSceneTransition(root);
    BuildTouchBlocker(root);
}

} // namespace

void RegisterPluginObjectTemplate() { engine::Templates::Register(kPluginObjectTemplate, BuildPluginObject); }

// Reads the same table as BuildPluginObject, so a sound added there is prefetched too. It only
// helps when called before the object is built, since building asks for every one of these sounds.
void PrefetchPluginSounds() {
    std::vector<std::string> names;
    for (const auto& [sound, name] : kCommonSounds) names.emplace_back(name);
    engine::SoundSynth::Prefetch(names);
}

GameObject* CreatePluginObject() {
    // Callers need not register first. If a template with this name already exists, it is used as
    // it is.
    if (!engine::Templates::Has(kPluginObjectTemplate)) RegisterPluginObjectTemplate();
    return engine::Instantiate(kPluginObjectTemplate);
}

} // namespace KidsAppPlugin
