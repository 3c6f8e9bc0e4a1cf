/*
 * Checks how a FollowCamera moves towards its goal, the target's position plus offset, as the
 * engine is stepped. The fixture makes a walker to follow and a camera with offset (1, 2, -10); a
 * test then sets the damping, calls Follow, moves the walker and runs frames before it reads the
 * camera's position. Snapping, smoothing, driving another transform and losing the rig or the
 * target are covered.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

namespace {

struct FollowCameraTest : ::testing::Test {
    Engine engine;
    GameObject* walker = nullptr;
    FollowCamera* follow = nullptr;
    void SetUp() override {
        walker = GameObject::Create("Walker");
        auto* cam = GameObject::Create("Camera");
        cam->AddComponent<Camera>();
        follow = cam->AddComponent<FollowCamera>();
        follow->offset = {1, 2, -10};
    }
    Vec3 Pos() const { return follow->transform()->position(); }
    void Run(float s, float step = 1.f / 60.f) { engine.RunFor(s, step); }
};

TEST_F(FollowCameraTest, ZeroDampingSnapsToTheTargetPlusItsOffset) {
    follow->damping = {0, 0, 0};
    follow->Follow(walker->transform());
    walker->transform()->SetPosition({5, -1, 0});
    Run(1.f / 60.f);
    EXPECT_NEAR(Pos().x, 6, 1e-4f);
    EXPECT_NEAR(Pos().y, 1, 1e-4f);
    EXPECT_NEAR(Pos().z, -10, 1e-4f);
}

TEST_F(FollowCameraTest, DampingClosesTheGapAtTheSameRateWhateverTheFrameStep) {
    follow->damping = {0.5f, 0.5f, 0};
    for (float step : {1.f / 60.f, 1.f / 20.f}) {
        follow->transform()->SetPosition({0, 0, -10});
        walker->transform()->SetPosition({-1, -2, 0}); // goal (0, 0, -10): no gap yet
        follow->Follow(walker->transform());
        // One frame with no gap to close, so the timing starts from rest at the goal.
        Run(step, step);
        walker->transform()->SetPosition({9, -2, 0}); // the goal jumps 10 units right
        Run(0.5f, step);
        // One damping time leaves 1/e of the gap.
        EXPECT_NEAR(Pos().x, 10 * (1 - std::exp(-1.f)), 0.15f) << "step " << step;
        EXPECT_NEAR(Pos().y, 0, 1e-4f);
        // 4.5 seconds in all are nine damping times, which leaves 10 * e^-9, about 0.001.
        Run(4.f, step);
        EXPECT_NEAR(Pos().x, 10, 0.01f);
    }
}

TEST_F(FollowCameraTest, FollowsAWalkInTheSameFrameAndNeverOvershoots) {
    follow->damping = {0.2f, 0, 0};
    // The second argument places the camera at once: x is already 0 + 1 before a frame has run.
    follow->Follow(walker->transform(), true);
    EXPECT_NEAR(Pos().x, 1, 1e-4f);
    DoMove(walker->transform(), {8, 0, 0}, 1.f).SetEase(Ease::Linear);
    float last = Pos().x;
    for (int i = 0; i < 120; ++i) {
        Run(1.f / 60.f);
        EXPECT_GE(Pos().x, last - 1e-4f);
        // The walker's position is read after the step, so the bound is this frame's goal, not the
        // last one's.
        EXPECT_LE(Pos().x, walker->transform()->position().x + 1 + 1e-4f);
        last = Pos().x;
    }
    // By the end of this run the walk has been over for 1.5 seconds, 7.5 damping times, so the lag
    // left is well under 0.01.
    Run(0.5f);
    EXPECT_NEAR(Pos().x, 9, 0.01f);
}

TEST_F(FollowCameraTest, ARigDrivesAnotherCameraAndLeavesItWhenItGoes) {
    auto* rig = GameObject::Create("Rig");
    auto* other = rig->AddComponent<FollowCamera>();
    auto* screenCamera = GameObject::Create("Screen Camera");
    other->driven = Ref<Transform>(screenCamera->transform());
    other->damping = {0, 0, 0};
    other->offset = {0, 0, -10};
    other->Follow(walker->transform());
    walker->transform()->SetPosition({7, 0, 0});
    Run(1.f / 60.f);
    EXPECT_NEAR(screenCamera->transform()->position().x, 7, 1e-4f);
    EXPECT_NEAR(rig->transform()->position().x, 0, 1e-4f);
    Destroy(rig);
    // This frame lets the removal finish before the walker moves; the camera must then stay at 7
    // and not go on to 9.
    Run(1.f / 60.f);
    walker->transform()->SetPosition({9, 0, 0});
    Run(0.2f);
    EXPECT_NEAR(screenCamera->transform()->position().x, 7, 1e-4f);
}

TEST_F(FollowCameraTest, AGoneTargetLeavesTheCameraWhereItIs) {
    follow->damping = {0, 0, 0};
    follow->Follow(walker->transform());
    walker->transform()->SetPosition({3, 3, 0});
    Run(1.f / 60.f);
    Destroy(walker);
    Run(0.5f);
    EXPECT_NEAR(Pos().x, 4, 1e-4f);
    EXPECT_NEAR(Pos().y, 5, 1e-4f);
}

} // namespace
