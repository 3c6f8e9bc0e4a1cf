/*
 * Drives the popups, their slides and the animated buttons through the app object, stepping time
 * by hand. Showing a panel raises it over a shared dim and blocks touch for the half second of the
 * slide; hiding reverses this, and the dim goes only with the last panel. Each popup also takes
 * over the back key and must hand it back on closing, or the screen below loses its own action.
 * The tests therefore wait out a slide before pressing again, and record the order of callbacks in
 * a log.
 */
#include <gtest/gtest.h>

#include "AppTestFixture.h"
#include "core/BackButtonHandler.h"
#include "core/ButtonExtended.h"
#include "core/CommonCanvasHandler.h"
#include "core/ExitPopupHandler.h"
#include "core/PopUpDialogHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiHost.h"
#include "engine/ui/RectTransform.h"

using namespace apptest;
using KidsAppPlugin::CommonCanvasHandler;
using KidsAppPlugin::PanelVisibility;
using KidsAppPlugin::PopUpDialogHandler;

namespace {

struct PopupTest : AppFixture {
    std::vector<std::string> log;
    CommonCanvasHandler* canvas() { return CommonCanvasHandler::Instance(); }
    PopUpDialogHandler* dialog() { return app->popUpDialogHandler(); }
    engine::GameObject* dialogPanel() { return dialog()->popUpDailog.get(); }
    engine::GameObject* dim() { return canvas()->backgroundPanel->gameObject(); }
    // Counts the voices playing at this moment. Tests compare it before and after an action, since
    // earlier sounds may still be running.
    int Voices() { return audio->mixer().ActiveVoices(); }
    // Calls the handler directly, so the press takes effect at once without a frame or a key
    // state.
    void Back() { app->backButtonHandler()->OnBackKeyDown(); }
    // Seconds of scaled time until touch is free again.
    float BlockedFor() {
        // The 5 s limit keeps a hold that is never released from hanging the run; the result then
        // fails the caller's comparison. Time moves in whole frames, hence the tolerance of three
        // frames in the callers.
        float start = engine::Time::time();
        while (app->IsTouchEnabled() && engine::Time::time() - start < 5) engine->Step(kFrame);
        return engine::Time::time() - start;
    }
    // The cast gives null for a plain transform, so this is only for panels that have a
    // RectTransform.
    engine::Vec2 PanelPos(engine::GameObject* p) { return dynamic_cast<engine::ui::RectTransform*>(p->transform())->anchoredPosition(); }
};

} // namespace

TEST_F(PopupTest, ShowThenHideSlidesWithTouchBlockedAndLeavesThePanelHiddenBelow) {
    auto* panel = dialogPanel();
    canvas()->SetVisibility(PanelVisibility::Show, panel);
    EXPECT_TRUE(app->IsTouchEnabled());
    EXPECT_NEAR(BlockedFor(), 0.5f, 3 * kFrame);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(dim()->activeSelf());
    EXPECT_NEAR(canvas()->backgroundPanel->color.a, 0.75f, 1e-3);
    EXPECT_NEAR(PanelPos(panel).y, 0.f, 1e-3);

    bool done = false;
    // The callback has run by the time touch is free again, so a caller may rely on the panel
    // being hidden then.
    canvas()->SetVisibility(PanelVisibility::Hide, panel, [&] { done = true; });
    EXPECT_NEAR(BlockedFor(), 0.5f, 3 * kFrame);
    EXPECT_TRUE(done);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(dim()->activeSelf());
    EXPECT_NEAR(PanelPos(panel).y, -1500.f, 1e-3);
}

// Slides are queued: two of 0.5 s need a full second. At 0.55 s the second panel must not have
// arrived, and at 1.15 s both are done.
TEST_F(PopupTest, TwoSlidesAskedInOneFrameRunOneAfterTheOther) {
    auto* exitPanel = app->exitPopupHandler()->gameObject();
    canvas()->SetVisibility(PanelVisibility::Show, dialogPanel());
    canvas()->SetVisibility(PanelVisibility::Show, exitPanel);
    Seconds(0.55f);
    EXPECT_FALSE(exitPanel->activeSelf() && PanelPos(exitPanel).y == 0.f);
    Seconds(0.6f);
    EXPECT_NEAR(PanelPos(exitPanel).y, 0.f, 1e-3);
    EXPECT_FALSE(app->IsTouchEnabled());
}

TEST_F(PopupTest, HidingOnePopupKeepsTheDimUnderTheOneStillOpen) {
    app->ShowExitPopup();
    Seconds(0.6f);
    dialog()->ShowPopUpWithSingleButton("Notice", "Hello", "OK", [] {});
    Seconds(0.6f);
    // The count of shown panels decides about the dim: it goes from 2 to 1 when the dialog closes,
    // so the dim has to stay at its full 0.75.
    EXPECT_EQ(canvas()->ShownPanelCount(), 2);
    // The later popup is drawn on top.
    EXPECT_GT(dialogPanel()->transform()->GetSiblingIndex(), app->exitPopupHandler()->transform()->GetSiblingIndex());
    dialog()->OnPositiveButtonClick();
    Seconds(0.6f);
    EXPECT_FALSE(dialogPanel()->activeSelf());
    EXPECT_TRUE(dim()->activeSelf());
    EXPECT_NEAR(canvas()->backgroundPanel->color.a, 0.75f, 1e-3);
    EXPECT_EQ(canvas()->ShownPanelCount(), 1);
}

TEST_F(PopupTest, ASingleButtonDialogClosedWithTheBackKey) {
    app->SetBackAction([&] { log.push_back("screen"); });
    app->ShowPopUpWithSingleButton("Success", "Saved", "Continue", [&] { log.push_back("clicked"); });
    Seconds(0.6f);
    EXPECT_EQ(dialog()->title(), "Success");
    EXPECT_EQ(dialog()->positiveLabel(), "Continue");
    EXPECT_TRUE(dialog()->positiveBtn->gameObject()->activeSelf());
    EXPECT_FALSE(dialog()->negativeBtn->gameObject()->activeSelf());
    // Taken just before the press, so that the difference is the click sound alone.
    int before = Voices();
    Back();
    EXPECT_EQ(Voices(), before + 1); // the click, once
    // The action runs within the press itself, before the dialog has slid away.
    EXPECT_EQ(log, (std::vector<std::string>{"clicked"}));
    Seconds(0.6f);
    EXPECT_FALSE(dialogPanel()->activeSelf());
    Back();
    EXPECT_EQ(log, (std::vector<std::string>{"clicked", "screen"}));
}

// Both dialogs share one panel, so the second takes the place of the first. The first action must
// be dropped, and the single back press after closing must reach the screen, not an entry left
// behind by the first dialog.
TEST_F(PopupTest, TheSecondOfTwoDialogsRunsOnlyItsOwnAction) {
    app->SetBackAction([&] { log.push_back("screen"); });
    app->ShowPopUpWithSingleButton("One", "m", "OK", [&] { log.push_back("first"); });
    app->ShowPopUpWithSingleButton("Two", "m", "OK", [&] { log.push_back("second"); });
    // Covers two queued slides of half a second each.
    Seconds(1.2f);
    dialog()->positiveBtn->onClick.Invoke();
    Seconds(0.6f);
    Back();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "screen"}));
}

TEST_F(PopupTest, DoubleButtonDialogOrdersItsCallbacksAroundTheRestore) {
    auto* back = app->backButtonHandler();
    // The open popup count is written into the log from inside each callback, which shows whether
    // the dialog had already given up the back key at that point.
    auto show = [&] {
        app->ShowPopUpWithDoubleButton("Notice", "New update available", "Download",
                                       [&] { log.push_back("download, popups=" + std::to_string(back->OpenPopupCount())); },
                                       "Cancel", [&] { log.push_back("cancel, popups=" + std::to_string(back->OpenPopupCount())); });
        Seconds(0.6f);
    };
    show();
    EXPECT_EQ(dialog()->negativeLabel(), "Cancel");
    dialog()->negativeBtn->onClick.Invoke();
    Seconds(0.6f);
    show();
    dialog()->positiveBtn->onClick.Invoke();
    Seconds(0.6f);
    show();
    Back(); // the back key answers like the negative button
    // The two buttons differ in order. The negative callback runs while the dialog still counts as
    // open, the positive one after it has been taken off, so an action started by the positive
    // button finds the back key already restored.
    EXPECT_EQ(log, (std::vector<std::string>{"cancel, popups=1", "download, popups=0", "cancel, popups=1"}));
    EXPECT_EQ(back->OpenPopupCount(), 0);
}

TEST_F(PopupTest, ANoButtonDialogKeepsTouchAndTheBackKeyBlockedUntilHidden) {
    int presses = 0;
    app->SetBackAction([&] { ++presses; });
    app->ShowPopUpWithNoButton("Please wait..", "Processing your request");
    // Far longer than the slide, so touch is being held by the dialog itself and no longer by its
    // movement.
    Seconds(2);
    EXPECT_TRUE(app->IsTouchEnabled());
    Back();
    EXPECT_EQ(presses, 0);
    engine::LogCapture capture;
    app->HidePopUpDialog();
    EXPECT_TRUE(capture.Contains("hide comman popup "));
    EXPECT_NEAR(BlockedFor(), 0.5f, 3 * kFrame);
    Back();
    EXPECT_EQ(presses, 1);
}

TEST_F(PopupTest, TheExitPopupOpensFromTheHomeScreenAndTheBackKeyClosesIt) {
    app->SetBackAction([this] {
        app->PlayButtonClickSound();
        app->ShowExitPopup();
    });
    engine::LogCapture capture;
    Back();
    Seconds(0.6f);
    auto* exitPanel = app->exitPopupHandler()->gameObject();
    EXPECT_TRUE(exitPanel->activeSelf());
    EXPECT_TRUE(capture.Contains("Exit pop up Enable"));
    int before = Voices();
    Back();
    EXPECT_GE(Voices(), before + 1);
    Seconds(0.6f);
    EXPECT_FALSE(exitPanel->activeSelf());
    // The home screen's action is back: the popup opens again.
    Back();
    Seconds(0.6f);
    EXPECT_TRUE(exitPanel->activeSelf());
    // Quitting is only requested: the engine raises a flag and the test goes on running.
    app->exitPopupHandler()->OnClick_Yes();
    EXPECT_TRUE(engine->quitRequested());
}

// The back key works as a stack. The exit popup makes one entry and the dialog a second; each
// press closes the top one, and with the stack empty the next press runs the screen's action,
// which opens the exit popup again.
TEST_F(PopupTest, NestedPopupsGiveTheBackKeyBackToTheScreen) {
    app->SetBackAction([this] { app->ShowExitPopup(); });
    Back();
    Seconds(0.6f);
    app->ShowPopUpWithSingleButton("Notice", "m", "OK", [&] { log.push_back("ok"); });
    Seconds(0.6f);
    Back(); // closes the dialog
    Seconds(0.6f);
    Back(); // closes the exit popup
    Seconds(0.6f);
    EXPECT_FALSE(app->exitPopupHandler()->gameObject()->activeSelf());
    EXPECT_EQ(app->backButtonHandler()->OpenPopupCount(), 0);
    Back(); // the screen's own action again
    Seconds(0.6f);
    EXPECT_TRUE(app->exitPopupHandler()->gameObject()->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"ok"}));
}

namespace {
struct ExtendedControlsTest : PopupTest {
    engine::GameObject* MakeControl(const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::ui::RectTransform>();
        return go;
    }
    // The counter is captured by reference, so it must outlive the button's last click.
    ButtonExtended* PoppingButton(int& clicks) {
        auto* button = MakeControl("b")->AddComponent<ButtonExtended>();
        button->m_animatePopEffect = true;
        button->onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
    // An untouched event is enough here, as the tests call OnPointerClick directly and skip the
    // hit test.
    engine::ui::PointerEventData e;
};
} // namespace

TEST_F(ExtendedControlsTest, AButtonWithoutThePopClicksAtOnce) {
    auto* button = MakeControl("b")->AddComponent<ButtonExtended>();
    std::vector<bool> blockedDuring;
    button->m_OnClickImmediate.AddListener([&] { blockedDuring.push_back(app->IsTouchEnabled()); });
    button->onClick.AddListener([&] { blockedDuring.push_back(app->IsTouchEnabled()); });
    button->OnPointerClick(e);
    // The immediate event runs inside the button's own hold on touch, the normal click after its
    // release. A click handler can thus block touch itself without the button undoing it.
    EXPECT_EQ(blockedDuring, (std::vector<bool>{true, false}));
    EXPECT_FALSE(app->IsTouchEnabled());
}

TEST_F(ExtendedControlsTest, APoppingButtonClicksWhenThePopIsOver) {
    int clicks = 0;
    auto* button = PoppingButton(clicks);
    button->OnPointerClick(e);
    // The scale drops to 0.8 within the call itself. The click waits for the pop of 0.2 s and
    // arrives once touch is free and the scale is back at 1.
    EXPECT_NEAR(button->transform()->localScale().x, 0.8f, 1e-4);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(BlockedFor(), 0.2f, 3 * kFrame);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(button->transform()->localScale().x, 1.f, 1e-4);
}

TEST_F(ExtendedControlsTest, AButtonThatIsNotInteractableOnlyFiresItsImmediateEvent) {
    auto* button = MakeControl("b")->AddComponent<ButtonExtended>();
    // The pop is switched on here to show that a button which is not interactable skips it, along
    // with the touch block and the click.
    button->m_animatePopEffect = true;
    button->interactable = false;
    int immediate = 0, clicks = 0;
    button->m_OnClickImmediate.AddListener([&] { ++immediate; });
    button->onClick.AddListener([&] { ++clicks; });
    button->OnPointerClick(e);
    EXPECT_FALSE(app->IsTouchEnabled());
    EXPECT_NEAR(button->transform()->localScale().x, 1.f, 1e-4);
    Seconds(0.3f);
    EXPECT_EQ(immediate, 1);
    EXPECT_EQ(clicks, 0);
}

// Differs from the button above: the toggle plays its pop regardless, and interactable decides
// only whether the value flips. The flip is read after 0.3 s, when the pop is over.
TEST_F(ExtendedControlsTest, ATogglePopsEvenWhenNotInteractableButDoesNotFlip) {
    auto* toggle = MakeControl("t")->AddComponent<ToggleExtended>();
    toggle->interactable = false;
    bool was = toggle->isOn();
    toggle->OnPointerClick(e);
    EXPECT_NEAR(toggle->transform()->localScale().x, 0.8f, 1e-4);
    Seconds(0.3f);
    EXPECT_EQ(toggle->isOn(), was);
    toggle->interactable = true;
    toggle->OnPointerClick(e);
    Seconds(0.3f);
    EXPECT_NE(toggle->isOn(), was);
}

TEST_F(ExtendedControlsTest, AControlDestroyedMidPopFreesTouch) {
    int clicks = 0;
    auto* button = PoppingButton(clicks);
    button->OnPointerClick(e);
    // Still inside the pop, so the button is destroyed while it holds touch and has a click
    // pending. The hold must go with it, and the click must not be delivered.
    Frames(3);
    engine::Destroy(button->gameObject());
    Frames(3);
    EXPECT_FALSE(app->IsTouchEnabled());
    EXPECT_EQ(clicks, 0);
}

TEST_F(PopupTest, TappingNoOnTheExitPopupPopsTheButtonAndSlidesThePopupAway) {
    engine::ui::UiHost::SetScreenSizeProvider([] { return engine::Vec2{1920, 1080}; });
    int behind = 0;
    auto* screenCanvas = engine::GameObject::Create("ScreenCanvas");
    screenCanvas->AddComponent<engine::ui::RectTransform>();
    screenCanvas->AddComponent<engine::ui::Canvas>();
    screenCanvas->AddComponent<engine::ui::GraphicRaycaster>();
    // A button filling the whole screen behind the popup, so that a tap let through anywhere is
    // counted.
    auto* under = engine::GameObject::Create("Under", screenCanvas->transform());
    under->AddComponent<engine::ui::RectTransform>()->StretchToParent();
    under->AddComponent<engine::ui::Image>();
    under->AddComponent<engine::ui::Button>()->onClick.AddListener([&] { ++behind; });

    app->ShowExitPopup();
    Seconds(0.6f);
    auto tap = [](engine::Vec2 p) {
        engine::ui::EventSystem::current()->ProcessPointer(0, engine::ui::PointerPhase::Began, p);
        engine::ui::EventSystem::current()->ProcessPointer(0, engine::ui::PointerPhase::Ended, p);
    };
    tap({100, 100}); // beside the card: the popup layer keeps it from the screen
    EXPECT_EQ(behind, 0);
    // The point is given from the screen centre and comes to 1180, 370.
    tap({960 + 220, 540 - 170}); // "No"
    EXPECT_TRUE(app->IsTouchEnabled()); // the press pop, then the slide
    // The pop of 0.2 s and the slide of 0.5 s follow each other, 0.7 s in all.
    Seconds(0.8f);
    EXPECT_FALSE(app->exitPopupHandler()->gameObject()->activeSelf());
    EXPECT_FALSE(app->IsTouchEnabled());
    EXPECT_FALSE(engine->quitRequested());
    // The same point as before now reaches the screen, so the hidden popup layer no longer catches
    // taps.
    tap({100, 100});
    EXPECT_EQ(behind, 1);
    // This fixture does not reset the provider itself, and a left-over one would give later tests
    // a fixed screen size.
    engine::ui::UiHost::SetScreenSizeProvider(nullptr);
}
