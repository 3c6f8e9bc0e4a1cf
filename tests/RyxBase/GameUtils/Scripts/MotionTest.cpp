/*
 * Steps moving components frame by frame and checks where their objects end up: straight drift, a
 * vertical bob and steering by device tilt. The tilt runs go through one helper that injects a
 * neutral reading, gives a new handler two frames under it, then injects the tilt and reports the
 * final up direction and position. The injected acceleration and the neutral tilt are static
 * state, so the shared fixture clears both after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RyxBase/Core/Scripts/GameHostState.h"
#include "RyxBase/GameUtils/Scripts/BalloonEffect.h"
#include "RyxBase/GameUtils/Scripts/Basic/GyroInputHandler.h"
#include "RyxBase/GameUtils/Scripts/MoveObject.h"
#include "engine/input/Input.h"
#include "support/FrameworkFixture.h"

namespace {

using RyxBase::GameUtils::Scripts::Basic::GyroInputHandler;
using engine::Vec3;

struct ScreenMotionTest : frameworktest::FrameworkFixture {
    void TearDown() override {
        // Cleared ahead of the base teardown; a reading left here would be the next test's
        // starting tilt.
        engine::Input::SetAcceleration({0, 0, 0});
        GyroInputHandler::ResetBaseGyroInput();
        FrameworkFixture::TearDown();
    }
};

TEST_F(ScreenMotionTest, MoveObjectDriftsInItsOwnDirectionAtZZero) {
    struct Case {
        MoveObject::Direction direction;
        Vec3 step; // world units after one second at speed 5
    };
    const Case cases[] = {{MoveObject::Direction::Top, {0, 5, 0}},
                          {MoveObject::Direction::Bottom, {0, -5, 0}},
                          {MoveObject::Direction::Left, {-5, 0, 0}},
                          {MoveObject::Direction::Right, {5, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        auto* go = Build([&](engine::GameObject& g) {
            // Starting at z 3 makes the later z check mean something: the mover itself has to
            // bring the object to 0.
            g.transform()->SetPosition({1, 2, 3});
            g.AddComponent<MoveObject>()->_moveDirection = c.direction;
        });
        // Sixty frames are one second, so Left goes from x 1 to 1 - 5 = -4. The tolerance of 0.1
        // is a little more than one frame of travel, 5 / 60 = 0.083.
        Frames(60);
        Vec3 p = go->transform()->position();
        EXPECT_NEAR(p.x, 1 + c.step.x, 0.1f);
        EXPECT_NEAR(p.y, 2 + c.step.y, 0.1f);
        EXPECT_FLOAT_EQ(p.z, 0.f);
        engine::DestroyImmediate(go);
    }
}

TEST_F(ScreenMotionTest, BalloonBobsAroundItsStartWithinItsAmplitude) {
    auto* go = Build([](engine::GameObject& g) {
        g.transform()->SetPosition({3, 1, 4});
        auto* b = g.AddComponent<BalloonEffect>();
        b->_amplitude = 0.5f;
    });
    // The extremes start inverted, so the first sample replaces both.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        Vec3 p = go->transform()->position();
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
        EXPECT_FLOAT_EQ(p.x, 3.f);
        EXPECT_FLOAT_EQ(p.z, 4.f);
    }
    // The start height 1 less and plus the amplitude 0.5 gives the bounds 0.5 and 1.5.
    EXPECT_GE(lo, 0.5f - 1e-4f);
    EXPECT_LE(hi, 1.5f + 1e-4f);
    EXPECT_GT(hi - lo, 0.9f); // a full cycle (pi seconds at speed 2) fits in four seconds
}

struct Flight {
    Vec3 up;
    Vec3 position;
};

// Runs one handler from creation to destruction. The neutral reading has to be in place before the
// object is built, or the handler could take the tilt itself as its neutral.
Flight Fly(ScreenMotionTest& t, Vec3 neutral, Vec3 tilt, float speed, float seconds) {
    engine::Input::SetAcceleration(neutral);
    auto* go = t.Build([speed](engine::GameObject& g) {
        auto* h = g.AddComponent<GyroInputHandler>();
        h->toMove = true;
        h->movementSpeed = speed;
    });
    t.Frames(2); // the neutral tilt is taken from the first reading
    engine::Input::SetAcceleration(tilt);
    t.Seconds(seconds);
    // Copied out by value, because the transform goes away with the object on the next line.
    Flight f{go->transform()->up(), go->transform()->position()};
    engine::DestroyImmediate(go);
    return f;
}

TEST_F(ScreenMotionTest, TiltTurnsTheObjectTowardTheLeanWhileItFliesForward) {
    const Vec3 flat{0, 0, -1};
    Flight level = Fly(*this, flat, flat, 1, 1);
    EXPECT_NEAR(level.up.x, 0.f, 1e-4f); // no turn at the neutral tilt
    EXPECT_NEAR(level.up.y, 1.f, 1e-4f);
    EXPECT_GT(level.position.y, 0.9f);

    Flight right = Fly(*this, flat, {0.3f, 0, -1}, 1, 3);
    // An up.x above 0.95 puts the heading within about 18 degrees of straight right.
    EXPECT_GT(right.up.x, 0.95f);

    // Screen facing down: the same lean turns the other way.
    Flight faceDown = Fly(*this, {0, 0, 1}, {0.3f, 0, 1}, 1, 3);
    EXPECT_LT(faceDown.up.x, -0.95f);

    // Stopped: turns in place.
    Flight parked = Fly(*this, flat, {0.3f, 0, -1}, 0, 3);
    EXPECT_GT(parked.up.x, 0.95f);
    EXPECT_NEAR(parked.position.x, 0.f, 1e-4f);
    EXPECT_NEAR(parked.position.y, 0.f, 1e-4f);
}

TEST_F(ScreenMotionTest, TheNeutralTiltWaitsForAFirstReadingAndIsShared) {
    // An all-zero reading counts as no reading yet: five frames leave the neutral tilt at zero,
    // and the first real one is then taken.
    engine::Input::SetAcceleration({0, 0, 0});
    auto* go = Build([](engine::GameObject& g) { g.AddComponent<GyroInputHandler>(); });
    Frames(5);
    EXPECT_FLOAT_EQ(GyroInputHandler::GetBaseGyroInput().z, 0.f);
    engine::Input::SetAcceleration({0.1f, 0.2f, -0.9f});
    Frames(2);
    EXPECT_FLOAT_EQ(GyroInputHandler::GetBaseGyroInput().y, 0.2f);
    // A handler that never moves leaves its object where it is.
    EXPECT_FLOAT_EQ(go->transform()->position().y, 0.f);
}

} // namespace

namespace {

TEST_F(ScreenMotionTest, TiltSteeringPausesWhileTheGameScreensExitPopupShows) {
    // The game screen's pause, as its exit popup sets it.
    engine::Input::SetPointersPaused(true);
    ASSERT_TRUE(RyxBase::Core::Scripts::GameHostState::IsExitPopupShowing());
    // The same lean that turns the object in the test above must neither turn nor move it here,
    // although the handler has a speed of 1.
    Flight paused = Fly(*this, {0, 0, -1}, {0.3f, 0, -1}, 1, 1);
    EXPECT_NEAR(paused.position.y, 0.f, 1e-4f);
    EXPECT_NEAR(paused.up.y, 1.f, 1e-4f);
    engine::Input::SetPointersPaused(false);
    Flight flying = Fly(*this, {0, 0, -1}, {0, 0, -1}, 1, 1);
    EXPECT_GT(flying.position.y, 0.9f);
}

} // namespace
