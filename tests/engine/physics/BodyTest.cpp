/*
 * Steps a 2D physics world and compares falling, body types, poses, constraints, mass, sleep and
 * frame interpolation with numbers worked out in advance. A test makes its objects with Ball or
 * Box, changes the Rigidbody2D or the transform, lets time pass, then reads both sides back,
 * because either one can drive the other. The numbers rest on steps of 0.02 s, so 50 steps are one
 * second. Most tests use the fixture's engine; the lifetime test builds two engines of its own,
 * one after the other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics2D.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {
// Box2D integrates velocity first, then position: after n steps the drop is g*dt^2*n(n+1)/2.
float ExpectedDrop(float g, int steps, float dt) { return g * dt * dt * steps * (steps + 1) / 2.f; }
} // namespace

// At scale 1 the drop is 9.81 * 0.0004 * 50 * 51 / 2 = 5.003, so the ball ends at about 4.997. The
// continuous formula would give 5.095, far outside the tolerance, so the check pins down the
// integration order as well as gravity.
TEST_F(PhysicsTest, BallFallsTheRightDistanceInOneSecondForEachGravityScale) {
    struct Case { float scale; };
    for (Case c : {Case{0.f}, Case{1.f}, Case{2.f}}) {
        auto* go = Ball("ball", {0, 10});
        // The nonzero depth lets the last check notice a pose update that writes z back as 0.
        go->transform()->SetPosition({0, 10, 3});
        go->transform()->SetLocalScale({1, 1, 1});
        auto* rb = go->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(c.scale);
        Steps(50);
        float drop = ExpectedDrop(9.81f * c.scale, 50, 0.02f);
        EXPECT_NEAR(go->transform()->position().y, 10 - drop, 1e-3f) << "gravity scale " << c.scale;
        EXPECT_NEAR(rb->velocity().y, -9.81f * c.scale, 1e-3f);
        EXPECT_FLOAT_EQ(go->transform()->position().z, 3.f) << "the depth is not the body's business";
        // The weightless ball of the first pass still sits at y = 10, where the next one is
        // created, so it must be gone at once or the two would collide.
        DestroyImmediate(go);
    }
}

TEST_F(PhysicsTest, SwitchingToKinematicKeepsThePositionAndStopsTheFall) {
    auto* go = Ball("ball", {1, 10});
    auto* rb = go->GetComponent<Rigidbody2D>();
    // Half a second drops it 0.003924 * 325 = 1.28 units, to about 8.72, and leaves it falling at
    // 4.9 units/s. That speed is what the switch to kinematic has to clear, since a kinematic body
    // keeps moving with whatever velocity it has.
    Steps(25);
    Vec3 held = go->transform()->position();
    ASSERT_LT(held.y, 9.f);
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(go->transform()->position(), held);
    Steps(25);
    EXPECT_NEAR(go->transform()->position().y, held.y, 1e-5f);
    EXPECT_NEAR(go->transform()->position().x, 1.f, 1e-5f);
    EXPECT_EQ(rb->velocity(), Vec2{});
    rb->SetIsKinematic(false);
    // Ten steps from rest fall 0.22 units, comfortably more than the 0.1 asked for.
    Steps(10);
    EXPECT_LT(go->transform()->position().y, held.y - 0.1f) << "dynamic again, it falls";
}

TEST_F(PhysicsTest, TransformMovedByCodeMovesTheBodyAndTheBodyTurnsTheTransform) {
    auto* go = Ball("ball", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    go->transform()->SetLocalScale({2, 3, 1});
    auto* rb = go->GetComponent<Rigidbody2D>();
    go->transform()->SetPosition({3, 4, 0});
    // The body's pose is read only after a step, so the test does not demand that a transform
    // write reaches the body sooner.
    Steps(1);
    EXPECT_NEAR(rb->position().x, 3.f, 1e-5f);
    EXPECT_NEAR(rb->position().y, 4.f, 1e-5f);
    rb->SetAngularVelocity(90);
    // 90 degrees per second over 50 steps of 0.02 s makes a quarter turn.
    Steps(50);
    EXPECT_NEAR(go->transform()->eulerAngles().z, 90.f, 0.01f);
    EXPECT_NEAR(rb->rotation(), 90.f, 0.01f);
    // Writing the body's pose back must touch position and rotation only; an uneven scale shows
    // any rebuild of the whole transform.
    EXPECT_EQ(go->transform()->localScale(), (Vec3{2, 3, 1}));
    // The body's pose setter moves the transform at once.
    rb->SetPosition({-1, -2});
    EXPECT_EQ(go->transform()->position().xy(), (Vec2{-1, -2}));
}

TEST_F(PhysicsTest, MovePositionReachesTheTargetInTheNextStep) {
    auto* go = Ball("mover", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->MovePosition({0.5f, 0.25f});
    rb->MoveRotation(30);
    Steps(1);
    EXPECT_NEAR(rb->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 0.25f, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 30.f, 1e-3f);
    // Covering 0.5 units in one step amounts to 25 units/s. If that speed outlived its step, five
    // more would carry the body another 2.5 units.
    Steps(5);
    EXPECT_NEAR(rb->position().x, 0.5f, 1e-4f) << "the move does not leave the body drifting";
    rb->MovePosition({20, 0}); // farther than one step may sweep
    Steps(1);
    EXPECT_NEAR(rb->position().x, 20.f, 1e-4f);
}

TEST_F(PhysicsTest, FrozenAxesHoldWhileTheOthersMove) {
    auto* go = Ball("ball", {0, 10});
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->SetConstraints(RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
    rb->SetVelocity({5, 0});
    rb->SetAngularVelocity(100);
    // Unfrozen, these 0.4 s would move the ball 2 units sideways and turn it 40 degrees. Gravity
    // still acts on y and takes it down 0.82 units, to about 9.18.
    Steps(20);
    EXPECT_NEAR(go->transform()->position().x, 0.f, 1e-5f);
    EXPECT_LT(go->transform()->position().y, 9.5f);
    EXPECT_NEAR(rb->rotation(), 0.f, 1e-5f);
    // The new set replaces the old one instead of adding to it, so x is free again and travels 0.2
    // units in the ten steps below.
    rb->SetConstraints(RigidbodyConstraints2D::FreezePositionY);
    Vec3 p = go->transform()->position();
    rb->SetVelocity({1, -5});
    Steps(10);
    EXPECT_NEAR(go->transform()->position().y, p.y, 1e-5f);
    EXPECT_GT(go->transform()->position().x, 0.1f);
}

TEST_F(PhysicsTest, MassIsTheBodysOwnUnlessTakenFromColliders) {
    auto* go = Ball("ball", {0, 0}, 2.f);
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    EXPECT_NEAR(rb->mass(), 1.f, 1e-5f) << "a big collider does not change a set mass";
    rb->SetMass(2);
    rb->AddForce({2, 0}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, without a step: 2 / mass 2 = 1 unit/s.
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-5f);
    rb->SetUseAutoMass(true);
    // A radius of 2 gives an area of 4 * pi, so the mass is about 12.57.
    EXPECT_NEAR(rb->mass(), kPi * 4.f, 1e-3f) << "density 1 times the area";
    // Leaving auto mass brings back the mass of 2 set earlier, which the force check below divides
    // by: 10 / 2 * 0.02 = 0.1.
    rb->SetUseAutoMass(false);
    rb->SetVelocity({});
    rb->AddForce({0, 10}); // a force over one step of 0.02 s
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, 10.f / 2.f * 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, ARigidbodyAddedLaterTakesOverTheCollidersBelowIt) {
    auto* go = Box("crate", {0, 5}, {1, 1});
    auto* child = Box("handle", {0, 6}, {0.2f, 0.2f});
    child->transform()->SetParent(go->transform());
    auto* box = go->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* rb = go->AddComponent<Rigidbody2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    // The child has no body of its own, so its collider goes to the nearest one above it.
    EXPECT_EQ(child->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
    Steps(25);
    EXPECT_LT(go->transform()->position().y, 4.f);
    // The child started one unit above the crate, and its collider has to keep that offset as the
    // shared body falls.
    EXPECT_NEAR(child->GetComponent<BoxCollider2D>()->bounds().center.y, go->transform()->position().y + 1.f, 1e-3f);
    // Only the component is destroyed. The object and its collider live on, and the collider has
    // to be rebuilt without the body.
    DestroyImmediate(rb);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    float y = go->transform()->position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(go->transform()->position().y, y) << "without its body the crate is static";
    EXPECT_TRUE(box->OverlapPoint({0, y})) << "and its collider still works";
}

TEST_F(PhysicsTest, SleepAndWakeAndSimulatedSwitch) {
    auto* go = Ball("ball", {0, 10});
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    // A sleeping body is not integrated, so its height stays exactly 10; awake it would drop 0.22
    // units.
    Steps(10);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 10.f);
    rb->WakeUp();
    EXPECT_TRUE(rb->IsAwake());
    Steps(10);
    EXPECT_LT(go->transform()->position().y, 10.f);
    rb->SetSimulated(false);
    float y = go->transform()->position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(go->transform()->position().y, y);
    EXPECT_EQ(Physics2D::OverlapPoint({0, y}), nullptr) << "an unsimulated body is invisible to queries";
}

TEST(PhysicsWorldLifetime, EachEngineGetsAFreshWorld) {
    {
        Engine first;
        // These settings are changed through static calls, so they would leak into the second
        // engine if the state behind them outlived the first.
        Physics2D::SetGravity({0, 0});
        Physics2D::IgnoreLayerCollision(0, 8, true);
        PhysicsTest::Ball("ball", {0, 0});
        first.RunFrames(5, 0.02f);
    }
    Engine second;
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 8));
    auto* ball = PhysicsTest::Ball("ball", {0, 0});
    second.RunFrames(5, 0.02f);
    EXPECT_LT(ball->transform()->position().y, 0.f);
}

TEST_F(PhysicsTest, InterpolatedBodiesMoveEveryFrameAt60HzWhileTheBodyStaysExact) {
    // Sideways at a constant 3 units/s with no gravity: at 60 frames a second and 50 steps a second, a plain
    // body stands still in one frame of six; an interpolated one moves every frame by about the same amount.
    auto* plain = Ball("plain", {0, 0});
    auto* smooth = Ball("smooth", {0, 3});
    for (auto* go : {plain, smooth}) {
        auto* rb = go->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetVelocity({3, 0});
    }
    auto* srb = smooth->GetComponent<Rigidbody2D>();
    srb->interpolation = RigidbodyInterpolation2D::Interpolate;
    float lastPlain = 0, lastSmooth = 0;
    int plainStill = 0;
    engine.Step(1.f / 60.f);
    // The first frame only provides a baseline, so the loop compares frame with frame and not with
    // the starting pose.
    lastPlain = plain->transform()->position().x;
    lastSmooth = smooth->transform()->position().x;
    for (int i = 0; i < 60; ++i) {
        engine.Step(1.f / 60.f);
        float p = plain->transform()->position().x, s = smooth->transform()->position().x;
        if (p == lastPlain) ++plainStill;
        // At 3 units/s a frame of 1/60 s should cover 0.05 units.
        EXPECT_NEAR(s - lastSmooth, 3.f / 60.f, 0.012f) << "frame " << i;
        // Drawn at most one step behind the body itself, never ahead of it.
        EXPECT_LE(s, srb->position().x + 1e-4f);
        EXPECT_GE(s, srb->position().x - 3 * 0.02f - 1e-4f);
        lastPlain = p;
        lastSmooth = s;
    }
    // Sixty frames last one second and hold about 50 steps, so some ten frames run no step at all;
    // asking for 8 leaves room for rounding.
    EXPECT_GE(plainStill, 8);
    // Moving the transform by code still teleports the body at once, interpolation or not.
    smooth->transform()->SetPosition({-5, 3, 0});
    engine.Step(1.f / 60.f);
    // The body keeps its 3 units/s through the teleport, and a frame shorter than a step runs at
    // most one, so it may be up to 0.06 past the target.
    EXPECT_NEAR(srb->position().x, -5.f, 0.07f);
    EXPECT_NEAR(smooth->transform()->position().x, -5.f, 0.07f);
    srb->SetPosition({7, 3});
    engine.Step(1.f / 60.f);
    EXPECT_NEAR(smooth->transform()->position().x, 7.f, 0.07f);
}
