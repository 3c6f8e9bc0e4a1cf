/*
 * Exercises the rule for who gets the back key: the popup opened last, then the ones below it,
 * then the screen's own action. Actions append names to a log, so the order of the log shows who
 * received each press. One press uses up one popup, whether or not its action closes it.
 */
#include "core/BackButtonHandler.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using Tinyvale::MainApp::Scripts::Common::BackButtonHandler;

namespace {
// The engine comes first because the handler's object is created while the members are being
// built.
struct BackButtonTest : ::testing::Test {
    engine::Engine engine;
    BackButtonHandler* back = engine::GameObject::Create("app")->AddComponent<BackButtonHandler>();
    std::vector<std::string> log;
    // Copies the name into the action but writes to the fixture's log, so the action must not
    // outlive the fixture.
    BackButtonHandler::Action Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};
} // namespace

TEST_F(BackButtonTest, NestedPopupsUnwindToTheScreensAction) {
    back->SetBackAction(Note("screen"));
    // Each popup's action closes its popup, as the app's popups do.
    back->SetPopupBackAction([this] { log.push_back("outer"); back->SetToPreviousBackAction(); });
    back->SetPopupBackAction([this] { log.push_back("inner"); back->SetToPreviousBackAction(); });
    EXPECT_EQ(back->OpenPopupCount(), 2);
    // Two presses use up the two popups; the screen's action then answers both of the others, as
    // it is not used up.
    back->OnBackKeyDown();
    back->OnBackKeyDown();
    back->OnBackKeyDown();
    back->OnBackKeyDown();
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer", "screen", "screen"}));
    EXPECT_EQ(back->OpenPopupCount(), 0);
}

// The press itself removes a popup whose action leaves it open, so the second press reaches the
// screen.
TEST_F(BackButtonTest, APopupActionThatDoesNotCloseItselfStillLeaves) {
    back->SetBackAction(Note("screen"));
    back->SetPopupBackAction(Note("popup"));
    back->OnBackKeyDown();
    back->OnBackKeyDown();
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "screen"}));
}

TEST_F(BackButtonTest, PopupsClosedByTheirButtonsRestoreInAnyOrder) {
    back->SetBackAction(Note("screen"));
    // The returned number identifies this popup, which lets it be removed from below another one.
    int outer = back->SetPopupBackAction(Note("outer"));
    back->SetPopupBackAction(Note("inner"));
    // The outer popup goes first (say, a scene change hid it); the inner one keeps the key.
    EXPECT_TRUE(back->RemovePopupBackAction(outer));
    // A second removal finds nothing and reports false instead of taking out the inner popup.
    EXPECT_FALSE(back->RemovePopupBackAction(outer));
    back->OnBackKeyDown();
    back->OnBackKeyDown();
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "screen"}));
    // Restoring with nothing open keeps the screen's action.
    back->SetToPreviousBackAction();
    back->OnBackKeyDown();
    EXPECT_EQ(log.back(), "screen");
}

TEST_F(BackButtonTest, AScreenActionSetWhileAPopupIsOpenWaitsUnderIt) {
    back->SetBackAction(Note("old screen"));
    back->SetPopupBackAction(Note("popup"));
    // Replaces the screen's action underneath; the popup still gets the next press.
    back->SetBackAction(Note("new screen"));
    back->OnBackKeyDown();
    back->OnBackKeyDown();
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "new screen"}));
}

// The action closes its own popup and opens another. Clearing up after the press must not take the
// new one for the old.
TEST_F(BackButtonTest, APopupOpenedByAPopupActionStaysOpen) {
    back->SetBackAction(Note("screen"));
    back->SetPopupBackAction([this] {
        back->SetToPreviousBackAction();
        back->SetPopupBackAction(Note("second"));
    });
    back->OnBackKeyDown();
    EXPECT_EQ(back->OpenPopupCount(), 1);
    back->OnBackKeyDown();
    back->OnBackKeyDown();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "screen"}));
}

// Two presses made while blocked leave no trace after unblocking; only the third is logged.
TEST_F(BackButtonTest, BlockedPressesAreIgnoredNotQueued) {
    back->SetBackAction(Note("screen"));
    back->BlockPhysicalBackButton(true);
    back->OnBackKeyDown();
    back->OnBackKeyDown();
    back->BlockPhysicalBackButton(false);
    EXPECT_TRUE(log.empty());
    back->OnBackKeyDown();
    EXPECT_EQ(log.size(), 1u);
    // No action at all: nothing happens.
    back->SetBackAction(nullptr);
    back->OnBackKeyDown();
    EXPECT_EQ(log.size(), 1u);
}
