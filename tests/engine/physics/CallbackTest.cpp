/*
 * Checks which contact callbacks the physics world sends, to which objects and in what order, also
 * when a callback destroys objects or changes bodies and colliders. ContactLog components record
 * each call as text made of the event and the other object's name, such as "enter:Ground", with a
 * leading t for triggers, and the tests count these entries or look at the last one after some
 * steps. The object names are therefore part of the expected results. Crusher and Freezer change
 * the world from inside the enter callback instead of only recording it.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::PhysicsTest;

namespace {
// Destroys whatever it first bumps into, right inside the callback.
class Crusher : public Component, public ICollisionHandler2D {
public:
    // Chooses between removing the other object while the contact is still being reported and
    // leaving it to the deferred destroy.
    bool immediate = false;
    // Counting exits shows that the survivor still hears the contact end although its partner is
    // gone.
    int enters = 0, exits = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++enters;
        if (immediate) DestroyImmediate(c.gameObject);
        else Destroy(c.gameObject);
    }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
};

// Turns its own body kinematic and switches the other's collider off on the first touch.
class Freezer : public Component, public ICollisionHandler2D {
public:
    void OnCollisionEnter2D(const Collision2D& c) override {
        // The body is optional, so on an object without one only the collider switch below takes
        // effect.
        if (auto* rb = GetComponent<Rigidbody2D>()) rb->SetBodyType(RigidbodyType2D::Kinematic);
        // This ends the very contact being reported, so the code that sent the enter must cope
        // with a pair that is gone when the call returns.
        c.collider->SetEnabled(false);
    }
};
} // namespace

TEST_F(PhysicsTest, CollisionCallbacksReachBothSidesInEnterStayExitOrder) {
    auto* ground = Box("Ground", {0, 0}, {10, 1});
    auto* ball = Ball("Ball", {0, 2});
    auto* ballLog = ball->AddComponent<ContactLog>();
    auto* groundLog = ground->AddComponent<ContactLog>();
    // The ball falls one unit before it touches, about 0.45 s or 23 steps, which leaves more than
    // 30 steps of resting contact for the stays.
    Steps(60);
    // The count has to hold before going on, since the first recorded enter is read below.
    ASSERT_EQ(ballLog->Count("enter:Ground"), 1);
    EXPECT_EQ(groundLog->Count("enter:Ball"), 1);
    EXPECT_GT(ballLog->Count("stay:Ground"), 5);
    EXPECT_LT(ballLog->IndexOf("enter:Ground"), ballLog->IndexOf("stay:Ground"));

    const Collision2D& hit = ballLog->enters.front();
    // In a collision the "other" members belong to the object receiving the call, and the plain
    // ones to what it hit.
    EXPECT_EQ(hit.otherCollider, ball->GetComponent<Collider2D>());
    EXPECT_EQ(hit.collider, ground->GetComponent<Collider2D>());
    EXPECT_EQ(hit.rigidbody, nullptr) << "the ground has no body";
    EXPECT_EQ(hit.otherRigidbody, ball->GetComponent<Rigidbody2D>());
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_GT(hit.GetContact(0).normal.y, 0.99f) << "the normal points from the ground to the ball";
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.5f, 0.05f);
    // One unit of fall gives sqrt(2 * 9.81) = 4.4 units/s, while a velocity read after solving
    // would be close to zero.
    EXPECT_LT(hit.relativeVelocity.y, -3.f) << "the impact speed, before the bounce was solved";
    EXPECT_LT(groundLog->enters.front().GetContact(0).normal.y, -0.99f);

    // The jump breaks the contact without any bounce, and the exit is expected in the very next
    // step.
    ball->GetComponent<Rigidbody2D>()->SetPosition({0, 5});
    Steps(1);
    EXPECT_EQ(ballLog->calls.back(), "exit:Ground");
    EXPECT_EQ(groundLog->calls.back(), "exit:Ball");
    EXPECT_EQ(ballLog->Count("exit:Ground"), 1);
}

TEST_F(PhysicsTest, TriggerBetweenKinematicAndStaticObjectsFiresEnterStayExit) {
    auto* zone = Box("Zone", {5, 0}, {2, 2}, true);
    auto* mover = Ball("Mover", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* moverLog = mover->AddComponent<ContactLog>();
    Steps(3);
    EXPECT_TRUE(zoneLog->calls.empty());
    // The zone covers x from 4 to 6, so a ball centred at 4.5 lies inside it.
    mover->transform()->SetPosition({4.5f, 0, 0}); // dragged by a finger
    Steps(3);
    EXPECT_EQ(zoneLog->Count("tenter:Mover"), 1);
    EXPECT_EQ(moverLog->Count("tenter:Zone"), 1);
    // Three steps give one enter and two stays: the step that sends the enter sends no stay.
    EXPECT_EQ(zoneLog->Count("tstay:Mover"), 2);
    EXPECT_TRUE(zone->GetComponent<Collider2D>()->IsTouching(*mover->GetComponent<Collider2D>()));
    mover->transform()->SetPosition({9, 0, 0});
    Steps(2);
    EXPECT_EQ(zoneLog->calls.back(), "texit:Mover");
    EXPECT_EQ(moverLog->calls.back(), "texit:Zone");
    EXPECT_EQ(zoneLog->Count("texit:Mover"), 1);
    EXPECT_FALSE(zone->GetComponent<Collider2D>()->IsTouching(*mover->GetComponent<Collider2D>()));

    // Kinematic against kinematic, and a dynamic body against the static trigger.
    auto* other = Ball("Other", {9, 0.5f}, 0.5f, RigidbodyType2D::Kinematic);
    other->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto* faller = Ball("Faller", {5, 3});
    // In 60 steps the faller drops 7.2 units, from 3 to about -4.2, well below the zone's lower
    // edge at -1, so both enter and exit must have come.
    Steps(60);
    EXPECT_EQ(moverLog->Count("tenter:Other"), 1);
    EXPECT_EQ(zoneLog->Count("tenter:Faller"), 1);
    EXPECT_EQ(zoneLog->Count("texit:Faller"), 1) << "it fell through";
    (void)faller;
}

TEST_F(PhysicsTest, SwitchingAColliderOffWhileTouchingSendsTheExitOnce) {
    auto* zone = Box("Zone", {0, 0}, {2, 2}, true);
    auto* mover = Ball("Mover", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* moverLog = mover->AddComponent<ContactLog>();
    // The first step sends the enter and the second the only stay, which is why the stay count
    // below remains 1.
    Steps(2);
    ASSERT_EQ(zoneLog->Count("tenter:Mover"), 1);
    mover->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(zoneLog->calls.back(), "texit:Mover") << "right away, not a step later";
    EXPECT_EQ(moverLog->calls.back(), "texit:Zone");
    Steps(3);
    EXPECT_EQ(zoneLog->Count("texit:Mover"), 1);
    EXPECT_EQ(zoneLog->Count("tstay:Mover"), 1);
    // Switching the collider on again while it still overlaps counts as a new contact, with an
    // enter of its own.
    mover->GetComponent<Collider2D>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(zoneLog->Count("tenter:Mover"), 2);
    // Destroy is deferred, so a step has to pass before the exit can be expected.
    Destroy(mover);
    Steps(1);
    EXPECT_EQ(zoneLog->Count("texit:Mover"), 2) << "destroying a touching object ends the contact";
    Steps(2);
    EXPECT_EQ(zoneLog->calls.back(), "texit:Mover");
}

TEST_F(PhysicsTest, ACallbackMayDestroyTheOtherObject) {
    for (bool immediate : {false, true}) {
        auto* ground = Box("Ground", {0, 0}, {10, 1});
        auto* crusher = ground->AddComponent<Crusher>();
        crusher->immediate = immediate;
        auto* ball = Ball("Ball", {0, 1.5f});
        auto* log = ball->AddComponent<ContactLog>();
        // A raw pointer would dangle once the ball is destroyed, whereas the Ref turns false and
        // can still be tested.
        Ref<GameObject> ballRef(ball);
        // The ball has half a unit to fall, about 16 steps, so the hit comes well within these 30.
        Steps(30);
        EXPECT_FALSE(ballRef) << (immediate ? "immediate" : "deferred");
        EXPECT_EQ(crusher->enters, 1);
        EXPECT_EQ(crusher->exits, 1) << "the survivor hears the contact end";
        if (!immediate) (void)log;
        // The second pass builds its own ground in the same place, so the old one must not be left
        // to take the hit.
        DestroyImmediate(ground);
    }
}

TEST_F(PhysicsTest, ACallbackMayChangeBodyTypesAndSwitchCollidersOff) {
    auto* ground = Box("Ground", {0, 0}, {10, 1});
    auto* ball = Ball("Ball", {0, 1.5f});
    ball->AddComponent<Freezer>();
    auto* groundLog = ground->AddComponent<ContactLog>();
    // After the hit the ball is kinematic and the ground's collider is off, so nothing can start
    // the pair again and the counts below are final.
    Steps(30);
    EXPECT_TRUE(ball->GetComponent<Rigidbody2D>()->isKinematic());
    EXPECT_FALSE(ground->GetComponent<Collider2D>()->enabled());
    EXPECT_EQ(groundLog->Count("enter:Ball"), 1);
    EXPECT_EQ(groundLog->Count("exit:Ball"), 1);
    EXPECT_EQ(groundLog->Count("stay:Ball"), 0) << "nothing stale after the pair ended";
}

TEST_F(PhysicsTest, TheBodysObjectHearsContactsOfChildColliders) {
    auto* ground = Box("Ground", {0, 0}, {10, 1});
    auto* cart = GameObject::Create("Cart");
    cart->transform()->SetPosition({0, 3, 0});
    cart->AddComponent<Rigidbody2D>();
    // The wheel gets a collider but no body, so its shape belongs to the cart's body. Contacts are
    // then due to both objects, the wheel as owner of the collider and the cart as owner of the
    // body.
    auto* wheel = GameObject::Create("Wheel", cart->transform());
    wheel->transform()->SetLocalPosition({0, -1, 0});
    wheel->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* cartLog = cart->AddComponent<ContactLog>();
    auto* wheelLog = wheel->AddComponent<ContactLog>();
    Steps(60);
    EXPECT_EQ(cartLog->Count("enter:Ground"), 1);
    EXPECT_EQ(wheelLog->Count("enter:Ground"), 1);
    // The ground's top at 0.5, the wheel's radius of 0.5 and its offset of 1 below the cart add up
    // to 2.
    EXPECT_NEAR(cart->transform()->position().y, 2.f, 0.05f) << "the wheel rests on the ground";
    (void)ground;
}

TEST_F(PhysicsTest, DeactivatingAnObjectEndsItsContactsForTheOtherSideOnly) {
    auto* ground = Box("Ground", {0, 0}, {10, 1});
    // Ground top 0.5 plus radius 0.5 puts the ball exactly at touching height, so the contact
    // starts within the few steps below.
    auto* ball = Ball("Ball", {0, 1.f});
    auto* log = ball->AddComponent<ContactLog>();
    auto* groundLog = ground->AddComponent<ContactLog>();
    Steps(5);
    ASSERT_EQ(log->Count("enter:Ground"), 1);
    ball->SetActive(false);
    EXPECT_EQ(log->Count("exit:Ground"), 0) << "an object switched off hears nothing";
    EXPECT_EQ(groundLog->Count("exit:Ball"), 1);
    // Further steps must add nothing after the exit, neither a late stay nor a second exit.
    Steps(5);
    EXPECT_EQ(groundLog->calls.back(), "exit:Ball");
}
