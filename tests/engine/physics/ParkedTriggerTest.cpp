// Trigger-only bodies that are not dynamic are kept out of Box2D's broadphase in a tree of the
// physics world's own. Everything that found them through Box2D must still find them: dynamic
// bodies passing through, the overlap pass, queries and ray casts, and the touching queries; and a
// body that gains a solid collider, a joint or a dynamic type goes back into Box2D.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::PhysicsTest;

namespace {

// Adds trigger helpers to the common fixture. Here "parked" means kept in the physics world's own
// tree, and parkedProxyCount() is how the tests see which side a body is on.
struct ParkedTriggerTest : PhysicsTest {
    // The base class, and the engine in it, is constructed before this member, so Get() runs with
    // an engine already up.
    PhysicsWorld* physics = PhysicsWorld::Get();

    static GameObject* Zone(const std::string& name, Vec2 at, float radius, RigidbodyType2D type) {
        GameObject* go = Ball(name, at, radius, type);
        go->GetComponent<Collider2D>()->SetIsTrigger(true);
        return go;
    }
    // Looks up the base class, so the same helper serves circles and boxes.
    static Collider2D* C(GameObject* go) { return go->GetComponent<Collider2D>(); }
    static Rigidbody2D* R(GameObject* go) { return go->GetComponent<Rigidbody2D>(); }
};

TEST_F(ParkedTriggerTest, ADynamicBallFallsThroughKinematicAndStaticTriggersAndBothSidesHearIt) {
    GameObject* kinematic = Zone("Kinematic", {0, 0}, 0.6f, RigidbodyType2D::Kinematic);
    GameObject* fixed = Box("Static", {0, -3}, {2, 0.6f}, true);
    GameObject* ball = Ball("Ball", {0, 2}, 0.25f);
    auto* kLog = kinematic->AddComponent<ContactLog>();
    auto* sLog = fixed->AddComponent<ContactLog>();
    auto* bLog = ball->AddComponent<ContactLog>();
    Steps(1);
    EXPECT_EQ(physics->parkedProxyCount(), 2) << "both triggers live in the physics world's own tree";

    // Collected over all steps, because each touch lasts only while the ball passes. The question
    // is asked once from the ball and once from the trigger, so both directions are covered.
    bool touchedKinematic = false, touchedStatic = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        touchedKinematic = touchedKinematic || C(ball)->IsTouching(*C(kinematic));
        touchedStatic = touchedStatic || C(fixed)->IsTouching(*C(ball));
    }
    EXPECT_TRUE(touchedKinematic);
    EXPECT_TRUE(touchedStatic);
    // The ball leaves the lower box at y = -3 - 0.3 - 0.25 = -3.55, so below -4 it is clear of
    // both triggers and the exits must have been heard.
    EXPECT_LT(ball->transform()->position().y, -4.f) << "triggers never stop the ball";
    for (ContactLog* log : {kLog, sLog}) {
        ASSERT_FALSE(log->calls.empty());
        EXPECT_EQ(log->calls.front(), "tenter:Ball");
        EXPECT_EQ(log->calls.back(), "texit:Ball");
        EXPECT_EQ(log->Count("tenter:Ball"), 1);
        EXPECT_EQ(log->Count("texit:Ball"), 1);
        EXPECT_GT(log->Count("tstay:Ball"), 0);
        EXPECT_EQ(log->Count("enter:Ball"), 0) << "no collision callbacks for a trigger";
    }
    EXPECT_EQ(bLog->Count("tenter:Kinematic"), 1);
    EXPECT_EQ(bLog->Count("texit:Kinematic"), 1);
    EXPECT_EQ(bLog->Count("tenter:Static"), 1);
    EXPECT_EQ(bLog->Count("texit:Static"), 1);
    // The ball touches the circle down to y = -0.85 and the box only from -2.45, so the two visits
    // cannot overlap and their order is fixed.
    EXPECT_LT(bLog->IndexOf("texit:Kinematic"), bLog->IndexOf("tenter:Static"));
    EXPECT_FALSE(C(ball)->IsTouchingLayers());
}

// The ball is asleep and without gravity, so the only thing that moves is the trigger; the meeting
// has to be found from the trigger's side.
TEST_F(ParkedTriggerTest, AMovingKinematicTriggerPassesOverABallAtRestBothWays) {
    GameObject* ball = Ball("Ball", {0, 0}, 0.3f);
    R(ball)->SetGravityScale(0);
    GameObject* zone = Zone("Zone", {-3, 0}, 0.5f, RigidbodyType2D::Kinematic);
    auto* zLog = zone->AddComponent<ContactLog>();
    auto* bLog = ball->AddComponent<ContactLog>();
    Steps(40); // the ball falls asleep
    ASSERT_TRUE(R(ball)->IsSleeping());

    // First from x = -3 to 3, then back. Multiplying x by dir lets one loop condition end both
    // passes.
    for (float dir : {1.f, -1.f}) {
        // Emptied for each pass, so the counts of 1 below belong to that pass alone.
        zLog->calls.clear();
        bLog->calls.clear();
        // Moved by its velocity, as Box2D moves a kinematic body.
        R(zone)->SetVelocity({dir * 3.f, 0});
        bool inside = false;
        for (int i = 0; i < 120 && dir * zone->transform()->position().x < 3.f; ++i) {
            Steps(1);
            inside = inside || C(zone)->IsTouching(*C(ball));
        }
        EXPECT_TRUE(inside) << dir;
        EXPECT_EQ(zLog->Count("tenter:Ball"), 1) << dir;
        EXPECT_EQ(zLog->Count("texit:Ball"), 1) << dir;
        EXPECT_EQ(bLog->Count("tenter:Zone"), 1) << dir;
        EXPECT_EQ(bLog->Count("texit:Zone"), 1) << dir;
        EXPECT_NEAR(ball->transform()->position().x, 0.f, 1e-4f) << "a trigger pushes nothing";
        R(zone)->SetVelocity({});
    }
}

// Two kinematic bodies start in the same place and get the same orders. The solid one is moved by
// Box2D and serves as the reference; the comparisons use EXPECT_EQ with no tolerance, so the
// parked body's motion must follow Box2D's arithmetic, not just come close.
TEST_F(ParkedTriggerTest, AKinematicBodyKeptOutOfBox2DMovesAndSleepsAsOneInsideIt) {
    // The same motion for a trigger-only body and one with a solid collider.
    GameObject* parked = Zone("Parked", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    GameObject* inside = Ball("Inside", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    Steps(1);
    // Just one: the solid collider on "Inside" keeps that body in Box2D.
    ASSERT_EQ(physics->parkedProxyCount(), 1);
    for (GameObject* go : {parked, inside}) {
        R(go)->SetVelocity({1.5f, -0.25f});
        R(go)->SetAngularVelocity(90);
    }
    Steps(37);
    // Issued while both still have a velocity, so the mix of a one-off move and steady motion is
    // compared too.
    for (GameObject* go : {parked, inside}) R(go)->MovePosition(R(go)->position() + Vec2{0.3f, 0.1f});
    Steps(13);
    EXPECT_EQ(R(parked)->position(), R(inside)->position());
    EXPECT_EQ(R(parked)->rotation(), R(inside)->rotation());
    EXPECT_EQ(parked->transform()->position().x, inside->transform()->position().x);
    // A frozen axis holds alike, and the tree follows the body where it is held.
    for (GameObject* go : {parked, inside}) {
        // With y frozen, the upward part of the velocity set next must have no effect on either
        // body.
        R(go)->SetConstraints(RigidbodyConstraints2D::FreezePositionY);
        R(go)->SetVelocity({-1, 2});
    }
    Steps(5);
    EXPECT_EQ(R(parked)->position(), R(inside)->position());
    EXPECT_EQ(Physics2D::OverlapPoint(R(parked)->position() + Vec2{0.1f, 0}), C(parked)) << "the older of the two at one depth";
    // One collider comes from the physics world's tree and the other from Box2D, so the result has
    // to join both sources.
    std::vector<Collider2D*> both = Physics2D::OverlapPointAll(R(parked)->position());
    EXPECT_EQ(both.size(), 2u);
    for (GameObject* go : {parked, inside}) R(go)->SetConstraints(RigidbodyConstraints2D::None);
    // A huge speed is capped per step alike.
    for (GameObject* go : {parked, inside}) R(go)->SetVelocity({400, 0});
    // At a step of 0.02 s, 400 units per second would cover 8 units. Velocity and position are
    // both compared, since a cap can show in either.
    Steps(1);
    EXPECT_EQ(R(parked)->velocity(), R(inside)->velocity());
    EXPECT_EQ(R(parked)->position().x, R(inside)->position().x);
    // Stopped, both fall asleep after the same quiet time.
    for (GameObject* go : {parked, inside}) {
        R(go)->SetVelocity({});
        R(go)->SetAngularVelocity(0);
    }
    // Compared on each step, so a body that dozes off one step before the other fails the test
    // even though both end up asleep.
    bool same = true;
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        same = same && R(parked)->IsSleeping() == R(inside)->IsSleeping();
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(R(parked)->IsSleeping());
}

// Three shapes stand in a row on the x axis: a parked circle at 3, a parked box at 6 and a solid
// box at 9 that stays in Box2D. Queries must give one merged answer, with the exact shapes, layers
// and trigger switch respected for the parked ones as well.
TEST_F(ParkedTriggerTest, QueriesAndRaysFindTriggersKeptOutOfBox2DWithTheSameFilters) {
    GameObject* kinematic = Zone("Kinematic", {3, 0}, 0.5f, RigidbodyType2D::Kinematic);
    GameObject* fixed = Box("Static", {6, 0}, {1, 1}, true);
    Box("Solid", {9, 0}, {1, 1});
    Steps(1);
    ASSERT_EQ(physics->parkedProxyCount(), 2);

    EXPECT_EQ(Physics2D::OverlapPoint({3.2f, 0.1f}), C(kinematic));
    EXPECT_EQ(Physics2D::OverlapPoint({6.4f, -0.4f}), C(fixed));
    // The tree may offer the circle by its bounding box, but the point is sqrt(0.45² + 0.45²) =
    // 0.64 from the centre, beyond the radius of 0.5, so an exact shape test must turn it down.
    EXPECT_EQ(Physics2D::OverlapPoint({3.45f, 0.45f}), nullptr) << "inside the box, outside the circle";
    EXPECT_EQ(Physics2D::OverlapCircle({4.f, 0}, 0.6f), C(kinematic));
    // This box reaches down to y = 1 - 0.6 = 0.4, and the trigger's top is at 0.5, so they overlap
    // by 0.1.
    EXPECT_EQ(Physics2D::OverlapBox({6, 1}, {1, 1.2f}, 0), C(fixed));
    EXPECT_EQ(Physics2D::OverlapArea({2, -1}, {10, 1}) != nullptr, true);
    EXPECT_EQ(Physics2D::OverlapAreaAll({2, -1}, {10, 1}).size(), 3u);

    auto names = [](const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.collider->gameObject()->name);
        return out;
    };
    // Hits from the two sources must come out in order of distance: the near sides are at 2.5, 5.5
    // and 8.5.
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    EXPECT_EQ(names(hits), (std::vector<std::string>{"Kinematic", "Static", "Solid"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1.f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-2f);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, C(kinematic));
    // Ends at x = 2, half a unit short of the circle, so a hit here would mean the segment's
    // length is ignored.
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {2, 0}).collider, nullptr);
    EXPECT_EQ(Physics2D::Raycast({3, 3}, {0, -1}).collider, C(kinematic));

    // Layers, and the switch that makes queries pass through triggers.
    kinematic->layer = 4;
    // The mask holds every layer except 4, so the circle just moved there drops out, with no step
    // needed for the new layer to count.
    EXPECT_EQ(names(Physics2D::RaycastAll({0, 0}, {1, 0}, Physics2D::kInfinity, ~(1 << 4))),
              (std::vector<std::string>{"Static", "Solid"}));
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, 1 << 4), C(kinematic));
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, 1 << 0), nullptr);
    physics->queriesHitTriggers = false;
    EXPECT_EQ(names(Physics2D::RaycastAll({0, 0}, {1, 0})), (std::vector<std::string>{"Solid"}));
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapAreaAll({2, -1}, {10, 1}).size(), 1u);
    // Used while queriesHitTriggers is off: a query that brings its own filter goes by the filter,
    // not by the global switch.
    ContactFilter2D withTriggers = ContactFilter2D::NoFilter();
    std::vector<Collider2D*> found;
    EXPECT_EQ(Physics2D::OverlapPoint({6, 0}, withTriggers, found), 1) << "a filter's own choice holds";
    // Turned back on because the queries below look for triggers again.
    physics->queriesHitTriggers = true;

    // Moved by code, found where it went; switched off, found nowhere.
    kinematic->transform()->SetPosition({3, 4, 0});
    // No step has run since the move, so the query itself must see the new transform, both where
    // the circle is now and where it no longer is.
    EXPECT_EQ(Physics2D::OverlapPoint({3, 4}), C(kinematic));
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
    R(kinematic)->SetSimulated(false);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 4}), nullptr);
    // Only the static box is left; a body that is not simulated gives up its place in the tree
    // until it is switched on again.
    EXPECT_EQ(physics->parkedProxyCount(), 1);
    R(kinematic)->SetSimulated(true);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 4}), C(kinematic));
    fixed->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({6, 0}), nullptr);
    EXPECT_EQ(physics->parkedProxyCount(), 1);
    fixed->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({6, 0}), C(fixed));
    // Asked again after a step, to show that the entry made on activation also outlasts the
    // regular update.
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({6, 0}), C(fixed));
}

TEST_F(ParkedTriggerTest, AColliderSwitchedFromTriggerToSolidAndBackStopsTheBallOnlyWhileSolid) {
    GameObject* floor = Box("Floor", {0, -1}, {6, 0.5f}, true);
    // Box adds only a collider, so the body comes second here and takes over a collider that
    // already exists.
    auto* rb = floor->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* ball = Ball("Ball", {0, 2}, 0.25f);
    auto* log = ball->AddComponent<ContactLog>();
    Steps(1);
    EXPECT_EQ(physics->parkedProxyCount(), 1);

    // The count below is read without a step, so the change of side must happen inside the setter.
    C(floor)->SetIsTrigger(false);
    EXPECT_EQ(physics->parkedProxyCount(), 0) << "a solid collider puts the body back into Box2D";
    Steps(100);
    // The floor's top is at -1 + 0.25 = -0.75, and the ball's radius of 0.25 puts its centre at
    // -0.5.
    EXPECT_NEAR(ball->transform()->position().y, -0.5f, 0.05f) << "it lands on the solid floor";
    EXPECT_EQ(log->Count("enter:Floor"), 1);
    EXPECT_TRUE(C(ball)->IsTouching(*C(floor)));

    // The pair lasts through the switch, as it does while Box2D keeps the contact.
    C(floor)->SetIsTrigger(true);
    EXPECT_EQ(physics->parkedProxyCount(), 1);
    R(ball)->WakeUp(); // nothing wakes a body resting on what turned into a trigger
    Steps(1);
    EXPECT_TRUE(C(ball)->IsTouching(*C(floor)));
    // The pair changes kind midway without ending: it began with one "enter:Floor", gets no
    // "exit:Floor" now, and closes with one "texit:Floor" once the ball has dropped through.
    EXPECT_EQ(log->Count("exit:Floor"), 0);
    Steps(100);
    EXPECT_LT(ball->transform()->position().y, -3.f) << "and then it falls through";
    EXPECT_EQ(log->Count("texit:Floor"), 1);

    // A second, solid collider on the same body brings it back as well.
    auto* extra = floor->AddComponent<CircleCollider2D>();
    EXPECT_EQ(physics->parkedProxyCount(), 0);
    // Removed at once rather than at the end of a frame, so the count on the next line already
    // reflects it.
    DestroyImmediate(extra);
    EXPECT_EQ(physics->parkedProxyCount(), 1);
}

// Walks one trigger through the body types and then through a joint. After each change the count
// tells where the body lives, and a query or a position shows that it still works there.
TEST_F(ParkedTriggerTest, BodyTypesAndJointsDecideWhoIsKeptOutOfBox2D) {
    GameObject* zone = Zone("Zone", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    Steps(1);
    ASSERT_EQ(physics->parkedProxyCount(), 1);

    // Dynamic, it falls in Box2D's hands; kinematic again, it stops and is kept out once more.
    R(zone)->SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_EQ(physics->parkedProxyCount(), 0);
    Steps(30);
    // The zone stays at this height from here on, so the later positions and queries are given
    // relative to it.
    float fallen = zone->transform()->position().y;
    EXPECT_LT(fallen, -0.5f);
    R(zone)->SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_EQ(physics->parkedProxyCount(), 1);
    Steps(10);
    // Exact on purpose: the speed gained while falling must not carry over into the kinematic
    // body.
    EXPECT_EQ(zone->transform()->position().y, fallen);
    R(zone)->SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(physics->parkedProxyCount(), 1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, fallen}), C(zone));

    // A joint needs the body in Box2D: a ball hung from the zone swings on it, until the joint goes.
    R(zone)->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* ball = Ball("Ball", {1.5f, fallen}, 0.2f);
    auto* hinge = ball->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(R(zone));
    // The ball is 1.5 to the right of the zone, so this anchor puts the hinge at the zone's
    // centre, and the arm length checked below is 1.5.
    hinge->SetAnchor({-1.5f, 0});
    Steps(1);
    // The zone has no joint component of its own; being the connected body is enough to bring it
    // back into Box2D.
    EXPECT_EQ(physics->parkedProxyCount(), 0);
    float lowest = fallen;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        Vec3 b = ball->transform()->position();
        EXPECT_NEAR(std::hypot(b.x, b.y - fallen), 1.5f, 0.05f) << "held at the hinge's length";
        lowest = std::min(lowest, b.y);
    }
    EXPECT_LT(lowest, fallen - 1.f);
    // With the joint gone the zone must be parked again immediately, and the last query checks
    // that it is back at its old place.
    DestroyImmediate(hinge);
    EXPECT_EQ(physics->parkedProxyCount(), 1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, fallen}), C(zone));
}

// No dynamic body takes part, so all three stay parked and their meetings have to be found within
// the physics world's own tree.
TEST_F(ParkedTriggerTest, KinematicTriggersHearStaticTriggersAndEachOtherKeptOutOfBox2D) {
    GameObject* walker = Zone("Walker", {-3, 0}, 0.5f, RigidbodyType2D::Kinematic);
    GameObject* post = Box("Post", {0, 0}, {1, 1}, true);
    GameObject* other = Zone("Other", {0, 0.4f}, 0.3f, RigidbodyType2D::Kinematic);
    auto* log = walker->AddComponent<ContactLog>();
    Steps(1);
    EXPECT_EQ(physics->parkedProxyCount(), 3);
    for (int i = 0; i < 60; ++i) {
        // Runs from x = -3 to 2.9 in steps of 0.1. The walker reaches the post between -1 and 1,
        // so it enters and leaves both triggers within the loop.
        walker->transform()->SetPosition({-3.f + 0.1f * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    EXPECT_EQ(log->Count("tenter:Post"), 1);
    EXPECT_EQ(log->Count("texit:Post"), 1);
    EXPECT_EQ(log->Count("tenter:Other"), 1);
    EXPECT_EQ(log->Count("texit:Other"), 1);
    EXPECT_FALSE(C(walker)->IsTouching(*C(post)));
    // Neither of these two has a ContactLog, so no callback depends on the pair; IsTouching must
    // still give the right answer.
    EXPECT_TRUE(C(other)->IsTouching(*C(post))) << "answered for a pair nobody hears";
}

// Dynamic balls bounce about a closed room among wandering kinematic and fixed static triggers:
// after every step each ball's handler has heard of exactly the triggers its circle overlaps.
TEST_F(ParkedTriggerTest, BallsAmongWanderingTriggersHearExactlyTheirOverlaps) {
    // A fixed seed repeats the same layout and motion on each run with the same standard library,
    // so a failure can be reproduced.
    std::mt19937 random(5);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    Physics2D::SetGravity({0, 0});
    for (Vec2 wall : {Vec2{0, 7}, Vec2{0, -7}}) Box("wall", wall, {16, 1});
    for (Vec2 wall : {Vec2{7, 0}, Vec2{-7, 0}}) Box("wall", wall, {1, 16});

    // Holds the triggers a ball is in right now, built from callbacks alone. The handlers check
    // themselves: a second enter without an exit fails on insert, and an exit without an enter
    // fails on erase.
    class Inside : public Component, public ITriggerHandler2D {
    public:
        std::set<Collider2D*> others;
        void OnTriggerEnter2D(Collider2D* o) override { EXPECT_TRUE(others.insert(o).second); }
        void OnTriggerExit2D(Collider2D* o) override { EXPECT_EQ(others.erase(o), 1u); }
    };
    // The velocity is used for the zones only, which the test steers itself; for balls it stays
    // zero, as Box2D moves them.
    struct Thing {
        GameObject* go;
        float radius;
        Vec2 velocity;
    };
    std::vector<Thing> balls, zones;
    for (int i = 0; i < 8; ++i) {
        float r = uniform(0.2f, 0.5f);
        GameObject* go = Ball("ball" + std::to_string(i), {uniform(-5, 5), uniform(-5, 5)}, r);
        // A ball that slows down stays awake, so it remains an active body through all 300 steps.
        R(go)->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
        R(go)->SetVelocity({uniform(-4, 4), uniform(-4, 4)});
        go->AddComponent<Inside>();
        balls.push_back({go, r, {}});
    }
    for (int i = 0; i < 30; ++i) {
        float r = uniform(0.3f, 1.f);
        // Every third zone is fixed, 10 of the 30. Those get a collider but no Rigidbody2D, which
        // makes them static triggers, while the other 20 are kinematic.
        bool moving = i % 3 != 0;
        GameObject* go = moving ? Zone("zone" + std::to_string(i), {uniform(-5, 5), uniform(-5, 5)}, r, RigidbodyType2D::Kinematic)
                                : GameObject::Create("zone" + std::to_string(i));
        if (!moving) {
            go->transform()->SetPosition({uniform(-5, 5), uniform(-5, 5), 0});
            auto* c = go->AddComponent<CircleCollider2D>();
            c->SetRadius(r);
            c->SetIsTrigger(true);
        }
        zones.push_back({go, r, moving ? Vec2{uniform(-2, 2), uniform(-2, 2)} : Vec2{}});
    }
    // Guards against an empty success: the totals at the end prove that enough steps were compared
    // and that enough overlaps occurred.
    int checked = 0, overlaps = 0;
    for (int step = 0; step < 300; ++step) {
        for (Thing& z : zones) {
            if (z.velocity == Vec2{}) continue;
            Vec3 p = z.go->transform()->position();
            if (step % 3 == 0) { // some by their transform, the rest by their velocity
                p.x += z.velocity.x * 0.02f;
                p.y += z.velocity.y * 0.02f;
                z.go->transform()->SetPosition(p);
            } else {
                R(z.go)->SetVelocity(z.velocity);
            }
            // Points the velocity back to the middle instead of flipping its sign. At x = 5.03 a
            // speed of 1.5 becomes -1.5 and stays so if the zone is still outside on the next
            // step, where a plain flip would send it out again.
            if (std::fabs(p.x) > 5) z.velocity.x = -std::copysign(std::fabs(z.velocity.x), p.x);
            if (std::fabs(p.y) > 5) z.velocity.y = -std::copysign(std::fabs(z.velocity.y), p.y);
        }
        Steps(1);
        bool clear = true;
        // The expected sets come from the positions read back after the step, so the test does not
        // have to predict any motion.
        std::vector<std::set<Collider2D*>> want(balls.size());
        for (size_t i = 0; i < balls.size(); ++i) {
            Vec3 b = balls[i].go->transform()->position();
            for (Thing& z : zones) {
                Vec3 p = z.go->transform()->position();
                float d = std::hypot(b.x - p.x, b.y - p.y), reach = balls[i].radius + z.radius;
                // Within 0.01 of just touching, rounding could decide either way, so the whole
                // step is left out of the comparison. The handlers keep their sets up to date
                // meanwhile, so the next clear step still checks what happened here.
                if (std::fabs(d - reach) < 0.01f) clear = false;
                if (d < reach) want[i].insert(C(z.go));
            }
        }
        if (!clear) continue;
        ++checked;
        for (size_t i = 0; i < balls.size(); ++i) {
            EXPECT_EQ(balls[i].go->GetComponent<Inside>()->others, want[i]) << balls[i].go->name << " at step " << step;
            overlaps += static_cast<int>(want[i].size());
        }
    }
    EXPECT_GT(checked, 200);
    EXPECT_GT(overlaps, 300) << "the balls meet the triggers often enough to test something";
}

// A trigger kept out of Box2D that grows and shrinks with its object (a balloon's scale-in) has its
// shapes rewritten where they are: it meets what its size reaches on the step it reaches it, and
// queries, balls passing through and the touching queries see its size of the moment.
TEST_F(ParkedTriggerTest, ATriggerGrowingAndShrinkingWithItsObjectMeetsWhatItsSizeReaches) {
    GameObject* zone = Zone("Zone", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    GameObject* slab = GameObject::Create("Slab"); // a box trigger that grows along x only
    slab->transform()->SetPosition({0, -4, 0});
    slab->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* slabBox = slab->AddComponent<BoxCollider2D>();
    slabBox->SetSize({1, 0.5f});
    slabBox->SetIsTrigger(true);
    GameObject* post = Box("Post", {2.05f, 0}, {0.5f, 0.5f}); // its near side at x = 1.8
    // Lies inside the slab from the start. Its single enter, checked after the growth, shows that
    // resizing the slab does not end the pair and begin it anew.
    GameObject* stone = Ball("Stone", {0, -4}, 0.1f, RigidbodyType2D::Static);
    auto* log = zone->AddComponent<ContactLog>();
    auto* slabLog = slab->AddComponent<ContactLog>();
    Steps(1);
    ASSERT_EQ(physics->parkedProxyCount(), 2);
    std::vector<int> touching;
    for (int i = 1; i <= 12; ++i) { // radius 0.5 * (1 + 0.25 i): 1.75 at i = 10, 1.875 at 11
        float s = 1 + 0.25f * static_cast<float>(i);
        zone->transform()->SetLocalScale({s, s, 1});
        slab->transform()->SetLocalScale({s, 1, 1});
        Steps(1);
        if (C(zone)->IsTouching(*C(post))) touching.push_back(i);
        // Probes 0.05 inside and 0.05 outside the edge. At i = 1 the scale is 1.25 and the edge is
        // at -0.625, so the points are -0.575 and -0.675. The left side is used because the post
        // stands on the right.
        EXPECT_EQ(Physics2D::OverlapPoint({-0.5f * s + 0.05f, 0}), C(zone)) << i;
        EXPECT_EQ(Physics2D::OverlapPoint({-0.5f * s - 0.05f, 0}), nullptr) << i;
        EXPECT_EQ(Physics2D::OverlapPoint({0.5f * s - 0.05f, -4}), slabBox) << i;
        EXPECT_EQ(Physics2D::OverlapPoint({0.5f * s + 0.05f, -4}), nullptr) << i;
        EXPECT_EQ(physics->parkedProxyCount(), 2) << "the same entries, refitted";
    }
    EXPECT_EQ(touching, (std::vector<int>{11, 12}));
    EXPECT_EQ(log->Count("tenter:Post"), 1);
    EXPECT_EQ(log->Count("tstay:Post"), 1);
    EXPECT_EQ(slabLog->Count("tenter:Stone"), 1);
    // Only the zone shrinks here. The slab keeps its last scale of 4, which the falling ball
    // relies on further down.
    for (int i = 11; i >= 0; --i) {
        float s = 1 + 0.25f * static_cast<float>(i);
        zone->transform()->SetLocalScale({s, s, 1});
        Steps(1);
        EXPECT_EQ(C(zone)->IsTouching(*C(post)), i >= 11) << i;
    }
    // Step by step: enter at i = 11 while growing, stay at 12, stay at 11 on the way back, exit at
    // 10, where the radius of 1.75 no longer reaches 1.8.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"tenter:Post", "tstay:Post", "tstay:Post", "texit:Post"}));
    // Shrunk to nothing the circle leaves the tree (no shape), and comes back when it grows again.
    zone->transform()->SetLocalScale({0, 0, 1});
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // Straight from nothing to radius 2, which reaches past the post's near side at 1.8 and so
    // gives the second enter.
    zone->transform()->SetLocalScale({4, 4, 1});
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({-1.9f, 0}), C(zone));
    EXPECT_EQ(log->Count("tenter:Post"), 2);
    // A ball falling through the grown slab hears it at its grown width.
    GameObject* ball = Ball("Ball", {2.3f, -2}, 0.1f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Steps(60);
    // The slab now ends at x = 2 and the ball's left side is at 2.2, so it passes by. From x = 1.8
    // the same fall goes through it.
    EXPECT_EQ(ballLog->Count("tenter:Slab"), 0) << "beside the slab, 4 wide now";
    ball->transform()->SetPosition({1.8f, -2, 0});
    // Moving the transform does not count on clearing the speed from the first fall, so it is
    // zeroed for a fresh drop.
    R(ball)->SetVelocity({});
    Steps(60);
    EXPECT_EQ(ballLog->Count("tenter:Slab"), 1);
    EXPECT_EQ(ballLog->Count("texit:Slab"), 1);
}

// While every body is kept out of Box2D its own step is left out. A ball and a floor that come later
// fall, land and meet a wandering trigger exactly as in a world where Box2D stepped all along (a
// solid wall far away keeps it stepping there).
TEST(ParkedTriggerWorld, BodiesThatComeAfterStepsWithNothingInBox2DMoveAsIfBox2DHadSteppedAllAlong) {
    // What one run leaves behind, copied out so that it can be compared after that run's engine is
    // gone.
    struct Run {
        std::vector<std::string> zoneCalls, ballCalls;
        std::vector<Vec2> path;
    };
    // Plays the whole scene in an engine of its own. The two calls differ only in the far wall, so
    // a difference in the results can come only from whether Box2D had something to step.
    auto run = [](bool wallFarAway) {
        Engine engine;
        auto steps = [&](int n) { engine.RunFrames(n, Time::fixedDeltaTime()); };
        if (wallFarAway) PhysicsTest::Box("Wall", {80, 80}, {1, 1});
        GameObject* zone = ParkedTriggerTest::Zone("Zone", {-5, 0.2f}, 0.5f, RigidbodyType2D::Kinematic);
        zone->GetComponent<Rigidbody2D>()->SetVelocity({2, 0});
        auto* zoneLog = zone->AddComponent<ContactLog>();
        // In the run without the wall these steps pass with nothing in Box2D; the floor and ball
        // that follow must not be able to tell.
        steps(30);
        PhysicsTest::Box("Floor", {0, -1}, {10, 1});
        GameObject* ball = PhysicsTest::Ball("Ball", {0, 2}, 0.3f);
        auto* ballLog = ball->AddComponent<ContactLog>();
        Run out;
        for (int i = 0; i < 150; ++i) {
            steps(1);
            Vec3 p = ball->transform()->position();
            out.path.push_back({p.x, p.y});
        }
        // Copied before returning, because the logs belong to objects of the local engine.
        out.zoneCalls = zoneLog->calls;
        out.ballCalls = ballLog->calls;
        return out;
    };
    Run idle = run(false), stepping = run(true);
    EXPECT_EQ(idle.path, stepping.path);
    EXPECT_EQ(idle.zoneCalls, stepping.zoneCalls);
    EXPECT_EQ(idle.ballCalls, stepping.ballCalls);
    // The floor's top is at -0.5 and the ball's radius is 0.3, hence -0.2.
    EXPECT_NEAR(idle.path.back().y, -0.2f, 0.02f) << "the ball rests on the floor";
    ASSERT_FALSE(idle.ballCalls.empty());
    // The ball lands well before the zone, coming from x = -5 at speed 2, gets to it, so the floor
    // is the first thing it hears.
    EXPECT_EQ(idle.ballCalls.front(), "enter:Floor");
    EXPECT_EQ(std::count(idle.ballCalls.begin(), idle.ballCalls.end(), "tenter:Zone"), 1);
    EXPECT_EQ(std::count(idle.zoneCalls.begin(), idle.zoneCalls.end(), "texit:Ball"), 1);
}

} // namespace
