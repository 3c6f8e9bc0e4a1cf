#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {
struct InputTest : ::testing::Test {
    Engine engine;
    void Frame() { engine.Step(1.f / 60.f); }
};

// Records what a component sees of finger 0 and the left button in its Update.
struct Probe : Component {
    std::vector<TouchPhase> phases;
    std::vector<int> counts;
    void Update() override {
        counts.push_back(Input::touchCount());
        if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
    }
};
} // namespace

TEST_F(InputTest, InjectedPointerShowsNextFrameWithOneFrameEdges) {
    Input::InjectPointer(0, TouchPhase::Began, {10, 20});
    EXPECT_EQ(Input::touchCount(), 0); // not before the next frame
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(10, 20));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::InjectPointer(0, TouchPhase::Moved, {15, 20});
    Input::InjectPointer(0, TouchPhase::Moved, {30, 25});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, 5));
    EXPECT_EQ(Input::mousePosition(), Vec3(30, 25, 0));
    Input::InjectPointer(0, TouchPhase::Ended, {30, 25});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TapWithinOneFrameStillBeginsThenEnds) {
    auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
    Frame();
    Input::InjectPointer(3, TouchPhase::Began, {5, 5});
    Input::InjectPointer(3, TouchPhase::Moved, {6, 5});
    Input::InjectPointer(3, TouchPhase::Ended, {7, 5});
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(probe->phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    EXPECT_EQ(probe->counts, (std::vector<int>{0, 1, 1, 0}));
}

TEST_F(InputTest, KeysHaveDownHeldAndUpEdges) {
    Input::InjectKey(KeyCode::Escape, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    Input::InjectKey(KeyCode::Escape, true); // a repeat is not a new press
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::InjectKey(KeyCode::Escape, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // Down and up in one frame: down now, up on the next frame.
    Input::InjectKey(KeyCode::LeftArrow, true);
    Input::InjectKey(KeyCode::LeftArrow, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::LeftArrow));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::LeftArrow));
}

TEST_F(InputTest, MultiTouchOffSeesOnlyTheFirstFinger) {
    Input::SetMultiTouchEnabled(false);
    Input::InjectPointer(0, TouchPhase::Began, {1, 1});
    Input::InjectPointer(1, TouchPhase::Began, {50, 50});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // The second finger stays ignored even after the first lifts, until it lifts too.
    Input::InjectPointer(0, TouchPhase::Ended, {1, 1});
    Input::InjectPointer(1, TouchPhase::Moved, {60, 50});
    Frame();
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    Input::InjectPointer(1, TouchPhase::Ended, {60, 50});
    Input::InjectPointer(2, TouchPhase::Began, {70, 70});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);

    Input::SetMultiTouchEnabled(true);
    Input::InjectPointer(4, TouchPhase::Began, {80, 80});
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(InputTest, MouseIsFingerZeroAndOtherButtonsStandAlone) {
    Input::InjectMouseMove({40, 40});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vec3(40, 40, 0));
    EXPECT_EQ(Input::touchCount(), 0);
    Input::InjectMouseButton(0, true, {42, 41});
    Input::InjectMouseButton(1, true, {42, 41});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    Input::InjectMouseButton(0, false, {42, 41});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(1));

    // The first real touch is mirrored as the mouse, a second one is not.
    Input::InjectPointer(7, TouchPhase::Began, {100, 100});
    Frame();
    Input::InjectPointer(8, TouchPhase::Began, {200, 200});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vec3(100, 100, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, PausedPointersLiftForPlayAndStayHiddenUntilTheyLift) {
    // A stroke is under way when the pause starts.
    Input::InjectPointer(0, TouchPhase::Began, {10, 10});
    Frame();
    ASSERT_TRUE(Input::GetMouseButton(0));
    Input::SetPointersPaused(true);
    // The finger vanishes for play at once and reads as lifted in the next frame, for play and the UI.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    ASSERT_EQ(Input::uiTouches().size(), 1u);
    EXPECT_EQ(Input::uiTouches()[0].phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::uiTouches().empty());

    // A press during the pause reaches the UI (the popup) and not play, even once the pause has ended.
    Input::InjectPointer(0, TouchPhase::Ended, {10, 10});
    Frame();
    Input::InjectPointer(1, TouchPhase::Began, {50, 50});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::uiTouches().size(), 1u);
    EXPECT_EQ(Input::uiTouches()[0].phase, TouchPhase::Began);
    Input::SetPointersPaused(false);
    Input::InjectPointer(1, TouchPhase::Moved, {60, 50});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::InjectPointer(1, TouchPhase::Ended, {60, 50});
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    // A new finger after the pause is play's again.
    Input::InjectPointer(2, TouchPhase::Began, {70, 70});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::pointersPaused());
}

TEST_F(InputTest, AccelerationIsZeroUntilTheFirstReading) {
    EXPECT_EQ(Input::acceleration(), Vec3{});
    Input::SetAcceleration({0.5f, 0, -1});
    EXPECT_EQ(Input::acceleration(), Vec3{});
    Frame();
    EXPECT_EQ(Input::acceleration(), Vec3(0.5f, 0, -1));
}

TEST(InputEngineTest, StateDoesNotLeakIntoTheNextEngine) {
    {
        Engine first;
        Input::InjectKey(KeyCode::Space, true);
        Input::InjectPointer(0, TouchPhase::Began, {1, 1});
        first.Step(0.02f);
        EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    }
    Engine second;
    second.Step(0.02f);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::multiTouchEnabled());
}

TEST_F(InputTest, TheMouseAxesGiveThisFramesMovementButNotTheJumpToAPress) {
    Input::InjectMouseMove({100, 100});
    Frame();
    Input::InjectPointer(0, TouchPhase::Began, {300, 50}); // a finger lands far from the hover point
    Frame();
    EXPECT_EQ(Input::mousePositionDelta(), Vec2(0, 0));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f);
    Input::InjectPointer(0, TouchPhase::Moved, {280, 60});
    Frame();
    EXPECT_EQ(Input::mousePositionDelta(), Vec2(-20, 10));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -2.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 1.f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    Frame(); // held still
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f);
    Input::SetPointersPaused(true);
    Input::InjectPointer(0, TouchPhase::Moved, {200, 60});
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f);
    Input::SetPointersPaused(false);
    Input::InjectPointer(0, TouchPhase::Ended, {200, 60});
    Frame();
}

// A shake reads kShakeG, swinging from side to side, for its length of unscaled time, then the held
// tilt again; a tilt that arrives during the shake is what it comes back to.
TEST_F(InputTest, ShakeReadsItsBurstForItsLengthThenTheHeldTilt) {
    Input::SetAcceleration({0.2f, 0, -0.98f});
    Input::Shake(0.5f);
    Input::Shake(0.2f); // the longer of two shakes holds
    Input::Shake(-1.f); // ignored
    int shaken = 0;
    bool swungBothWays[2] = {false, false};
    for (int i = 0; i < 60; ++i) {
        if (i == 10) Input::SetAcceleration({0, 0.5f, -0.87f});
        Frame();
        Vec3 a = Input::acceleration();
        if (a.Length() > 2.f) {
            ++shaken;
            EXPECT_NEAR(a.Length(), Input::kShakeG, 1e-4f);
            swungBothWays[a.x > 0 ? 0 : 1] = true;
        }
    }
    EXPECT_EQ(shaken, 30); // 0.5 s of 60 frames a second
    EXPECT_TRUE(swungBothWays[0] && swungBothWays[1]);
    EXPECT_FALSE(Input::shaking());
    EXPECT_EQ(Input::acceleration(), Vec3(0, 0.5f, -0.87f));
}
