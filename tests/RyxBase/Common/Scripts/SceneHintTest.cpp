/*
 * Exercises the tutorial hint together with the idle timer that brings it back. A mode picks which
 * hint object is shown, a touch hides it, and the timer shows it again after enough idle seconds.
 * Each test calls MakeScene first, then sets a mode and lets frames run before it expects anything
 * on screen. Tests that are not about the timer give it 100 seconds, so that it cannot show the
 * hint by itself.
 */
#include <gtest/gtest.h>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "RyxBase/Common/Scripts/TutorialTimer.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace Tinyvale::Games::Common::Scripts;
using engine::Vec3;

// The pointers stay null until MakeScene fills them, so a test must call it before using any of
// them.
struct SceneHintTest : frameworktest::FrameworkFixture {
    TutorialPrefsHandler* hint = nullptr;
    TutorialTimer* timer = nullptr;
    engine::GameObject* tap = nullptr;
    engine::GameObject* swipe = nullptr;
    engine::GameObject* swiggle = nullptr;

    // The scene's hint objects, hidden, and the hint with an idle timer of `maxTime` seconds.
    void MakeScene(float maxTime = 5) {
        // The marker places itself one unit above its parent, an offset that the marker test reads
        // back.
        engine::Templates::Register("HintMarker", [](engine::GameObject& g) { g.transform()->SetLocalPosition({0, 1, 0}); });
        tap = engine::GameObject::Create("Tap Hint");
        swipe = engine::GameObject::Create("Swipe Hint");
        swiggle = engine::GameObject::Create("Swiggle Hint");
        // Hidden from the outset, so that an active object later proves the hint turned it on.
        for (auto* g : {tap, swipe, swiggle}) g->SetActive(false);
        // The references and the time are set inside the build callback, so both components are
        // wired up by the time Build hands the object back.
        auto* go = Build([&](engine::GameObject& g) {
            auto* h = g.AddComponent<TutorialPrefsHandler>();
            h->_tapTutorial = tap;
            h->_swipeStraightTutorial = swipe;
            h->_swipeSwiggleTutorial = swiggle;
            h->_tapTutorialTemplate = "HintMarker";
            auto* t = g.AddComponent<TutorialTimer>();
            t->_tutorialPrefsHandler = h;
            t->_maxTime = maxTime;
        });
        hint = go->GetComponent<TutorialPrefsHandler>();
        timer = go->GetComponent<TutorialTimer>();
    }
    engine::Transform* Target(Vec3 at) {
        auto* t = engine::GameObject::Create("Target");
        t->transform()->SetPosition(at);
        return t->transform();
    }
};

TEST_F(SceneHintTest, TheHintShowsOnceAModeIsSetAndTheFirstTouchHidesIt) {
    MakeScene(100);
    Frames(3);
    EXPECT_FALSE(hint->isTutorialActive); // no mode yet
    hint->SetMode(TutorialMode::Tap, Target({2, 1, 0}));
    Frames(1);
    EXPECT_TRUE(hint->isTutorialActive);
    EXPECT_TRUE(tap->activeSelf());
    EXPECT_NEAR(tap->transform()->position().x, 2.f, 1e-4f);

    // The press lands away from both the hint and its target at (2, 1), since a touch anywhere
    // counts. The hint is gone at the press, before the finger lifts.
    Press({-3, -3, 0});
    EXPECT_FALSE(hint->isTutorialActive);
    EXPECT_FALSE(tap->activeSelf());
    Release({-3, -3, 0});
    EXPECT_FALSE(hint->firstOpen());

    // Not waiting for a touch any more: only a forced show works.
    hint->Show(false);
    EXPECT_FALSE(hint->isTutorialActive);
    hint->SetWaitingForTouch(true);
    hint->Show(false);
    EXPECT_TRUE(hint->isTutorialActive);
}

TEST_F(SceneHintTest, IdleTimerBringsTheHintBackAfterItsTimeAndNeverWhileAFingerIsHeld) {
    MakeScene(5);
    hint->SetMode(TutorialMode::SwipeSwiggle);
    Frames(2);
    ASSERT_TRUE(swiggle->activeSelf());
    Press({0, 0, 0});
    Release({0, 0, 0});
    ASSERT_FALSE(hint->isTutorialActive);

    // The two waits close in on the limit of 5 seconds: 4.9 is too early, and 4.9 + 0.15 = 5.05 is
    // just past it.
    Seconds(4.9f);
    EXPECT_FALSE(hint->isTutorialActive);
    Seconds(0.15f);
    EXPECT_TRUE(hint->isTutorialActive);
    EXPECT_TRUE(swiggle->activeSelf());
    EXPECT_TRUE(hint->waitingForTouchNow());

    // A finger resting on the screen keeps it away however long it stays.
    Press({0, 0, 0});
    EXPECT_FALSE(hint->isTutorialActive);
    // Four times the limit, so a timer that went on counting under the finger would have shown the
    // hint by now.
    Seconds(20.f);
    EXPECT_FALSE(hint->isTutorialActive);
    Release({0, 0, 0});
    // Idle time counts from the release, not from the press: the 20 seconds held add nothing, and
    // a further 4.9 is still too short.
    Seconds(4.9f);
    EXPECT_FALSE(hint->isTutorialActive);
    Seconds(0.15f);
    EXPECT_TRUE(hint->isTutorialActive);

    // A stopped timer does not count.
    Press({0, 0, 0});
    Release({0, 0, 0});
    timer->StopTimer();
    // Longer than the 5-second limit, so a timer that was still running would show the hint.
    Seconds(8.f);
    EXPECT_FALSE(hint->isTutorialActive);
    timer->StartTimer();
    Seconds(5.1f);
    EXPECT_TRUE(hint->isTutorialActive);
}

TEST_F(SceneHintTest, ActionBeforeShowRunsJustBeforeTheIdleTimerShowsTheHint) {
    MakeScene(1);
    hint->SetMode(TutorialMode::SwipeSwiggle);
    Frames(2);
    Press({0, 0, 0});
    Release({0, 0, 0});
    // Starts as true so that the final check fails if the handler never runs or runs after the
    // hint is shown.
    bool activeWhenCalled = true;
    int calls = 0, others = 0;
    timer->ActionBeforeShow.Add([&] {
        ++calls;
        activeWhenCalled = hint->isTutorialActive;
    });
    // Several games' handlers at once; one that leaves takes only its own away.
    int leaving = timer->ActionBeforeShow.Add([&] { ++others; });
    Seconds(1.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(others, 1);
    EXPECT_FALSE(activeWhenCalled);
    EXPECT_TRUE(hint->isTutorialActive);
    timer->ActionBeforeShow.Remove(leaving);
    Press({0, 0, 0});
    Release({0, 0, 0});
    Seconds(1.1f);
    // The second idle period reaches the remaining handler again, giving 2 calls, while the
    // removed one stays at 1.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(others, 1);
}

TEST_F(SceneHintTest, MarkerCopiesPileUpUnderTheTargetWithOnlyTheLatestShown) {
    MakeScene(100);
    auto* target = Target({1, 1, 0});
    hint->SetMode(TutorialMode::TapTemplate, target);
    Frames(3); // the first showing, at start
    ASSERT_EQ(target->childCount(), 1);
    // A forced show works even while the hint is visible, and each one adds a copy: 1 from the
    // start + 2 here = 3.
    hint->Show(true);
    hint->Show(true);
    ASSERT_EQ(target->childCount(), 3);
    int shown = 0;
    for (int i = 0; i < 3; ++i) shown += target->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(hint->tapTutorialTemplateInstance()->activeSelf());
    // The offset is checked in local space: the marker keeps its own y of 1 under a target that
    // itself stands at y = 1.
    EXPECT_NEAR(hint->tapTutorialTemplateInstance()->transform()->localPosition().y, 1.f, 1e-4f);
}

TEST_F(SceneHintTest, AStraightSwipeLoopsFromTheStartAndRestartsWhenShownAgain) {
    MakeScene(100);
    auto* from = Target({-4, 0, 0});
    auto* to = Target({4, 0, 0});
    // The end of the swipe is passed before its start, so swapping these two would reverse the
    // movement.
    hint->SetMode(TutorialMode::SwipeStraight, to, from);
    Frames(2);
    ASSERT_TRUE(swipe->activeSelf());
    Seconds(1.5f);
    const float midway = swipe->transform()->position().x;
    EXPECT_GT(midway, -4.f);
    EXPECT_LT(midway, 4.f);
    Seconds(2.f); // past the end: looped back toward the start
    EXPECT_LT(swipe->transform()->position().x, midway);

    // Moves the hand on from the start again, so that the restart below has something to undo.
    Seconds(0.5f);
    hint->Show(true);
    Frames(2);
    // Two frames into a swipe from -4 the hand has moved less than half a unit, whereas a swipe
    // that simply carried on would be further along.
    EXPECT_LT(swipe->transform()->position().x, -3.5f); // begins again at the start object
    EXPECT_EQ(engine::Tweens::TotalPlaying(), 1);        // the first swipe's tween is gone
}

TEST_F(SceneHintTest, AModeOutOfRangeIsRefused) {
    MakeScene(100);
    engine::LogCapture log;
    // The cast gets a value past the enum's modes. It must be logged and leave no mode set, so the
    // frames that follow have nothing to show.
    hint->SetMode(static_cast<TutorialMode>(7));
    EXPECT_TRUE(log.Contains("tutorialMode"));
    Frames(3);
    EXPECT_FALSE(hint->modeSet());
    EXPECT_FALSE(hint->isTutorialActive);
}

} // namespace
