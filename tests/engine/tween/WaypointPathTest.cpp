/*
 * Flies an object along a waypoint component and tweens a camera's size, checking positions at
 * chosen times. The path tests share a fixture that sets up the component before the first frame,
 * then run the engine in 1/60 s steps and steer the path through its own calls. The camera test
 * builds its own engine and also covers a missing and a destroyed camera.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/CameraTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WaypointPath.h"

using namespace engine;

namespace {
struct WaypointPathTest : ::testing::Test {
    Engine engine;
    WaypointPath* path = nullptr;
    void SetUp() override {
        auto* go = GameObject::Create("rocket");
        // Placed away from the path, so the tests can tell that the flight begins at the first
        // waypoint and not here.
        go->transform()->SetPosition({9, 9, 0});
        path = go->AddComponent<WaypointPath>();
        path->waypoints = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
        path->pathType = PathType::Linear;
        // Two legs of 4 units in 2 s make 4 units a second.
        path->duration = 2;
    }
    Vec3 Pos() const { return path->transform()->position(); }
    void Run(float s) { engine.RunFor(s, 1.f / 60.f); }
};

TEST_F(WaypointPathTest, StartsOnTheFirstPointAndTravelsThePathAtEvenSpeed) {
    Run(1.f / 60.f);
    Run(1.f - 1.f / 60.f);
    EXPECT_NEAR(Pos().x, 4, 0.1f);
    EXPECT_NEAR(Pos().y, 0, 0.1f);
    // At 1.5 s it has covered 6 units: the whole first leg and 2 up the second.
    Run(0.5f);
    EXPECT_NEAR(Pos().y, 2, 0.1f);
}

TEST_F(WaypointPathTest, PauseHoldsRewindGoesBackAndRestartFliesAgain) {
    Run(0.5f);
    path->Pause();
    Vec3 held = Pos();
    Run(0.5f);
    EXPECT_EQ(Pos(), held);
    path->Rewind();
    // Rewind moves the object at once, without waiting for a frame.
    EXPECT_EQ(Pos(), (Vec3{0, 0, 0}));
    Run(0.5f);
    EXPECT_EQ(Pos(), (Vec3{0, 0, 0})) << "rewound paths wait";
    path->Restart();
    Run(0.5f);
    EXPECT_NEAR(Pos().x, 2, 0.15f);
    EXPECT_TRUE(path->IsPlaying());
}

TEST_F(WaypointPathTest, EndlessPathsLoopBackToTheStart) {
    // One lap takes 2 s, so 2.5 s is 0.5 s into the second, at x = 2. The fixture sets no looping,
    // so this is the component's default.
    Run(2.5f);
    EXPECT_NEAR(Pos().x, 2, 0.15f);
    EXPECT_NEAR(Pos().y, 0, 0.15f);
}

TEST(CameraTweens, OrthographicSizeTweensAndDiesWithTheCamera) {
    Engine engine;
    auto* go = GameObject::Create("cam");
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 5;
    auto t = DoOrthoSize(cam, 40, 2).SetEase(Ease::Linear);
    DoMoveY(go->transform(), 30, 2).SetEase(Ease::Linear);
    engine.RunFor(1.f, 1.f / 60.f);
    EXPECT_NEAR(cam->orthographicSize, 22.5f, 0.5f);
    EXPECT_NEAR(go->transform()->position().y, 15, 0.5f);
    engine.RunFor(1.1f, 1.f / 60.f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 40);
    EXPECT_FALSE(DoOrthoSize(nullptr, 1, 1));
    auto again = DoOrthoSize(cam, 5, 1);
    Destroy(go);
    // Half of the tween's 1 s, so it can be inactive only because its camera was destroyed.
    engine.RunFor(0.5f, 1.f / 60.f);
    EXPECT_FALSE(again.IsActive());
}
} // namespace
