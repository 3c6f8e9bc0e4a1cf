/*
 * Runs the tutorial hands and the tilt prompt against simulated time, comparing positions at
 * chosen moments with the timing each one should keep. Moves are driven by tweens and waits by
 * routines, so most tests step to a moment just before or just after a change and read the hand's
 * x. Hands get their points or targets before they are shown. The tilt prompt takes its input from
 * the engine's static acceleration, which the tests set directly.
 */
#include <gtest/gtest.h>

#include "RyxBase/Core/GyroTutorial/Scripts/GyroTutorial.h"
#include "RyxBase/Core/Hand_Tutorial/Scripts/FingerDragDropTutoScript.h"
#include "RyxBase/Core/Hand_Tutorial/Scripts/FingerTapScript.h"
#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorial.h"
#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace RyxBase::Core::Hand_Tutorial::Scripts;
using RyxBase::Core::GyroTutorial::Scripts::GyroTutorial;
using engine::Vec3;

// Supplies points to aim at and a ready handler, and puts back the static state that the tilt test
// changes.
struct HintHandsTest : frameworktest::FrameworkFixture {
    void TearDown() override {
        // Both values are static and outlive the test's objects, so a tilt left here would reach
        // the next test.
        engine::Input::SetAcceleration({0, 0, 0});
        GyroTutorial::BaseAcceleration = {};
        FrameworkFixture::TearDown();
    }
    engine::Transform* Point(Vec3 at) {
        auto* go = engine::GameObject::Create("Point");
        go->transform()->SetPosition(at);
        return go->transform();
    }
    // A handler with its animated hand two levels down and a touch panel.
    HandTutorialHandler* MakeHandler(engine::GameObject** panelOut = nullptr) {
        auto* panel = engine::GameObject::Create("Touch Panel");
        auto* go = Build([panel](engine::GameObject& g) {
            auto* holder = engine::GameObject::Create("Hand Holder", g.transform());
            auto* hand = engine::GameObject::Create("Hand", holder->transform());
            hand->AddComponent<engine::Animator>();
            // Inactive at first, so an active hand later shows that a step was played.
            hand->SetActive(false);
            g.AddComponent<HandTutorialHandler>()->touchPanel = panel;
        });
        if (panelOut) *panelOut = panel;
        return go->GetComponent<HandTutorialHandler>();
    }
};

// The checks fit a cycle of 2.3 seconds: a press of about 0.3, a move of 1 and a rest of about 1.
// So 0.25 falls in the press, 0.8 is half a second into the move, 1.4 is just past its end, 2.2 is
// still in the rest, and 2.4 is in the press of the second cycle.
TEST_F(HintHandsTest, ADragStepLoopsEveryPressPlusDurationPlusRest) {
    auto* h = MakeHandler();
    HandAnimation drag;
    drag.handTutorialType = HandTutorialType::Drag;
    drag.fromPositionTransform = Point({-2, 0, 0});
    drag.toPositionTransform = Point({2, 0, 0});
    h->PlayTutorial(drag); // duration 1 by default
    EXPECT_TRUE(h->animatedHand()->activeSelf());
    EXPECT_NEAR(h->transform()->position().x, -2.f, 1e-4f);
    Seconds(0.25f);
    EXPECT_NEAR(h->transform()->position().x, -2.f, 1e-4f); // the press
    Seconds(0.55f);
    EXPECT_NEAR(h->transform()->position().x, 0.f, 0.3f); // halfway through the move
    Seconds(0.6f);
    EXPECT_NEAR(h->transform()->position().x, 2.f, 1e-3f);
    Seconds(0.8f); // 2.2 s: still resting at the end
    EXPECT_NEAR(h->transform()->position().x, 2.f, 1e-3f);
    Seconds(0.2f); // 2.4 s: a new cycle began at 2.3 s, jumping back
    EXPECT_NEAR(h->transform()->position().x, -2.f, 1e-3f);
}

TEST_F(HintHandsTest, ATapStopsTheDragLoopButLetsItsMoveFinish) {
    auto* h = MakeHandler();
    // The members in order are the type, the start, the end and the duration in seconds.
    HandAnimation drag{HandTutorialType::Drag, Point({-2, 0, 0}), Point({2, 0, 0}), 1};
    h->PlayTutorial(drag);
    Seconds(0.5f); // moving
    HandAnimation tap{HandTutorialType::Tap, Point({0, 3, 0}), nullptr, 1};
    h->PlayTutorial(tap);
    // It is now 2.0 seconds since the drag began, and its move was due to end at about 1.3. The
    // hand is at x = 2, the drag's end, not at x = 0, the tap's point, because the running tween
    // was left to finish.
    Seconds(1.5f);
    // The move carried on to its end; no new cycle brought the hand back to the start.
    EXPECT_NEAR(h->transform()->position().x, 2.f, 1e-3f);
    Seconds(2.f);
    EXPECT_NEAR(h->transform()->position().x, 2.f, 1e-3f);
}

TEST_F(HintHandsTest, StepsPlayInOrderAndPastTheLastTheHandHides) {
    engine::GameObject* panel = nullptr;
    auto* h = MakeHandler(&panel);
    EXPECT_FALSE(panel->activeSelf()); // hidden when created
    h->handAnimations.push_back({HandTutorialType::Tap, Point({1, 1, 0}), nullptr, 1});
    h->handAnimations.push_back({HandTutorialType::Tap, Point({-1, -1, 0}), nullptr, 1});
    h->PlayNextTutorial();
    EXPECT_NEAR(h->transform()->position().x, 1.f, 1e-4f);
    h->PlayNextTutorial();
    EXPECT_NEAR(h->transform()->position().x, -1.f, 1e-4f);
    EXPECT_TRUE(h->animatedHand()->activeSelf());
    // Shown by hand, so that finding it hidden below proves that running out of steps hides it.
    panel->SetActive(true);
    h->PlayNextTutorial();
    // Both steps are used up, so the counter equals the size of the list and the third call has
    // nothing to play.
    EXPECT_EQ(h->counter(), 2);
    EXPECT_FALSE(h->animatedHand()->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
}

// An acceleration reading and whether the prompt should take it for a tilt.
struct TiltCase {
    Vec3 reading;
    bool tilted;
};

TEST_F(HintHandsTest, TheTiltPromptReportsATiltOrFiveQuietSeconds) {
    const Vec3 level{0, 0, -1};
    // The limits differ by direction. Along y, -0.45 already counts while +0.45 does not and +0.55
    // does; along x, 0.55 counts and -0.45 does not. The level reading stands for a device that
    // never moves.
    const TiltCase cases[] = {{{0, -0.45f, -1}, true},  {{0, 0.45f, -1}, false}, {{0.55f, 0, -1}, true},
                              {{-0.45f, 0, -1}, false}, {{0, 0.55f, -1}, true},  {level, false}};
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.reading.x) + "," + std::to_string(c.reading.y));
        // The device is level for a frame and when the prompt starts; the case's reading comes
        // afterwards, so a tilt is seen as a change during the prompt.
        engine::Input::SetAcceleration(level);
        Frames(1);
        auto* go = engine::GameObject::Create("Tilt Prompt");
        auto* prompt = go->AddComponent<GyroTutorial>();
        int tilted = 0, quiet = 0;
        prompt->onDeviceTiltedEvent.AddListener([&] { ++tilted; });
        prompt->onDeviceNotTiltedEvent.AddListener([&] { ++quiet; });
        prompt->StartTutorial();
        engine::Input::SetAcceleration(c.reading);
        // Just short of the five seconds. A tilt has been reported by now, and once only although
        // the reading stays tilted; the quiet event must not have come yet.
        Seconds(4.9f);
        EXPECT_EQ(tilted, c.tilted ? 1 : 0);
        EXPECT_EQ(quiet, 0);
        // At 5.1 seconds the quiet event is due, but only where no tilt was reported.
        Seconds(0.2f);
        EXPECT_EQ(tilted, c.tilted ? 1 : 0);
        EXPECT_EQ(quiet, c.tilted ? 0 : 1);
        // The prompt hides itself after either outcome.
        EXPECT_FALSE(go->activeSelf());
        // Removed at once because its listeners hold references to this pass's counters, which end
        // with the loop body.
        engine::DestroyImmediate(go);
    }
}

TEST_F(HintHandsTest, ATapHandTakesTheRequiredScaleWhenItJoinsItsTarget) {
    struct Case {
        float scaleReq;
        float expected;
    };
    // A required scale of -1 leaves the hand at its own 0.5, while 1.5 replaces it.
    for (Case c : {Case{-1, 0.5f}, Case{1.5f, 1.5f}}) {
        auto* go = engine::GameObject::Create("Finger");
        go->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        auto* finger = go->AddComponent<FingerTapScript>();
        auto* target = Point({3, 2, 5});
        finger->SetTargetTransform(target, true, c.scaleReq);
        // The hand joins the target set just before, so the target has to be given first.
        finger->ShowTutoMethod();
        EXPECT_EQ(go->transform()->parent(), target);
        EXPECT_NEAR(go->transform()->position().x, 3.f, 1e-4f);
        // The target stands at z = 5, yet the hand must end at world z = 0 even as its child.
        EXPECT_NEAR(go->transform()->position().z, 0.f, 1e-4f);
        EXPECT_NEAR(go->transform()->localScale().y, c.expected, 1e-4f);
        finger->SetNoParent();
        EXPECT_EQ(go->transform()->parent(), nullptr);
    }
}

TEST_F(HintHandsTest, ADragHandEndingInARubShowsOneDragAndStaysAtTheEnd) {
    auto* go = engine::GameObject::Create("Drag Hand");
    auto* hand = go->AddComponent<FingerDragDropTutoScript>();
    hand->startTransform = Point({-3, 0, 0});
    hand->endTransform = Point({3, 0, 0});
    // Wait, move and pause add up to 0.2 + 0.5 + 0.2 = 0.9 seconds, which the waits below are
    // measured against.
    hand->tapWaitTime = 0.2f;
    hand->handMoveTime = 0.5f;
    hand->pauseTime = 0.2f;
    hand->animStates = {"Tap", "Move"};
    hand->doRubAtEndPos = true;
    hand->ShowTuto();
    Frames(2);
    EXPECT_NEAR(go->transform()->position().x, -3.f, 1e-4f);
    // Past the 0.9 seconds of one show, when a looping hand would be back at -3.
    Seconds(1.f);
    EXPECT_NEAR(go->transform()->position().x, 3.f, 1e-3f);
    Seconds(3.f);
    EXPECT_NEAR(go->transform()->position().x, 3.f, 1e-3f);

    // Looping: back at the start after move and pause.
    hand->doRubAtEndPos = false;
    hand->ShowTuto();
    // The sum is 1.0 second, 0.1 beyond one show, which falls within the tap wait of the next one
    // while the hand still stands at the start.
    Seconds(0.2f + 0.05f + 0.5f + 0.2f + 0.05f);
    EXPECT_NEAR(go->transform()->position().x, -3.f, 1e-3f);

    // No states: nothing starts.
    hand->ResetMethod();
    go->transform()->SetPosition({0, 0, 0});
    hand->animStates.clear();
    hand->ShowTuto();
    Seconds(1.f);
    EXPECT_NEAR(go->transform()->position().x, 0.f, 1e-4f);
}

TEST_F(HintHandsTest, AGlidingHandFadesOutAndFollowsAMovingTarget) {
    auto* target = Point({4, 0, 0});
    auto* go = Build([](engine::GameObject& g) {
        auto* sprite = g.AddComponent<engine::SpriteRenderer>();
        auto* h = g.AddComponent<HandTutorial>();
        h->spriteRenderer = sprite;
        h->tutorialTime = 1;
        // Kept inactive until it has a start and a target, since the glide begins when the object
        // is activated.
        g.SetActive(false);
    });
    auto* hand = go->GetComponent<HandTutorial>();
    hand->Initialize(Vec3{0, 0, 0}, target);
    go->SetActive(true);
    // Half of the one-second glide: the hand is on its way to x = 4 and partly faded, so its alpha
    // lies strictly between 0 and 1.
    Seconds(0.5f);
    auto* sprite = go->GetComponent<engine::SpriteRenderer>();
    EXPECT_GT(go->transform()->position().x, 0.5f);
    EXPECT_LT(sprite->color.a, 1.f);
    EXPECT_GT(sprite->color.a, 0.f);
    // Moved in the middle of a glide. At 1.5 seconds the second glide is half done, and a negative
    // x shows that it read the target's position afresh.
    target->SetPosition({-4, 0, 0});
    Seconds(1.f); // the next glide heads for the target's new place
    EXPECT_LT(go->transform()->position().x, 0.f);
    go->SetActive(false);
    // Deactivating must stop the glide, so the position noted now has to hold half a second later.
    Vec3 stopped = go->transform()->position();
    Seconds(0.5f);
    EXPECT_NEAR(go->transform()->position().x, stopped.x, 1e-5f);
}

TEST_F(HintHandsTest, EveryGlideStartsAgainFromTheStartEvenWhenTheLastOneEndsInTheSameFrame) {
    // Frames of an eighth of a second and a half-second glide: the wait and the glide's tweens end
    // in the same frame, and routines run before tweens.
    auto* target = Point({4, 0, 0});
    auto* go = Build([](engine::GameObject& g) {
        auto* sprite = g.AddComponent<engine::SpriteRenderer>();
        auto* h = g.AddComponent<HandTutorial>();
        h->spriteRenderer = sprite;
        h->tutorialTime = 0.5f;
        g.SetActive(false);
    });
    go->GetComponent<HandTutorial>()->Initialize(Vec3{0, 0, 0}, target);
    go->SetActive(true);
    auto* sprite = go->GetComponent<engine::SpriteRenderer>();
    for (int glide = 0; glide < 3; ++glide) {
        // Two frames of 0.125 reach the middle of a 0.5-second glide. If the old glide's tweens
        // wrote their end values over the new start, the hand would be near x = 4 or almost
        // transparent, outside these bounds.
        engine->RunFor(0.25f, 0.125f);
        EXPECT_GT(go->transform()->position().x, 0.5f) << "glide " << glide;
        EXPECT_LT(go->transform()->position().x, 3.5f) << "glide " << glide;
        EXPECT_GT(sprite->color.a, 0.3f) << "glide " << glide;
        // Two more frames end this glide, so the next pass begins right where one glide hands over
        // to the next.
        engine->RunFor(0.25f, 0.125f);
    }
}

} // namespace
