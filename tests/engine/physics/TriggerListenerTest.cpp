// Kinematic and static trigger overlaps are kept only where some side handles triggers: what
// handlers hear as they come and go, and what the touching queries answer for pairs nobody hears.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using namespace physics_test;

namespace {

// Writes what it hears to a log that outlives it, so a removed handler can be seen to hear nothing.
class Recorder : public Component, public ITriggerHandler2D {
public:
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    void OnTriggerEnter2D(Collider2D* o) override { log->push_back("tenter:" + o->gameObject()->name); }
    void OnTriggerStay2D(Collider2D* o) override { log->push_back("tstay:" + o->gameObject()->name); }
    void OnTriggerExit2D(Collider2D* o) override { log->push_back("texit:" + o->gameObject()->name); }
};

struct TriggerListenerTest : PhysicsTest {
    static GameObject* Floater(const std::string& name, Vec2 at) {
        auto* go = Ball(name, at, 0.5f, RigidbodyType2D::Kinematic);
        go->GetComponent<Collider2D>()->SetIsTrigger(true);
        return go;
    }
    static std::vector<std::string> Take(const std::shared_ptr<std::vector<std::string>>& log) {
        std::vector<std::string> out;
        out.swap(*log);
        return out;
    }
    using Calls = std::vector<std::string>;
};

TEST_F(TriggerListenerTest, NoPairIsKeptThatNobodyHearsYetTheTouchingQueriesStillAnswer) {
    auto* a = Floater("A", {0, 0});
    auto* b = Floater("B", {0.6f, 0});
    auto* zone = Box("Zone", {0, 3}, {2, 2}, true);
    auto* c = Floater("C", {0, 3});
    zone->layer = 3;
    Steps(2);
    auto* physics = PhysicsWorld::Get();
    EXPECT_EQ(physics->touchingPairCount(), 0);
    auto* ca = a->GetComponent<Collider2D>();
    auto* cb = b->GetComponent<Collider2D>();
    auto* cc = c->GetComponent<Collider2D>();
    auto* cz = zone->GetComponent<Collider2D>();
    EXPECT_TRUE(ca->IsTouching(*cb));
    EXPECT_TRUE(cb->IsTouching(*ca));
    EXPECT_TRUE(cc->IsTouching(*cz));
    EXPECT_FALSE(ca->IsTouching(*cc));
    EXPECT_TRUE(cc->IsTouchingLayers(1 << 3));
    EXPECT_FALSE(cc->IsTouchingLayers(1 << 0)) << "only the zone is on layer 3";
    EXPECT_TRUE(ca->IsTouchingLayers(1 << 0));

    // Layers that ignore each other do not touch, heard or not.
    physics->IgnoreLayerCollision(0, 3, true);
    Steps(1);
    EXPECT_FALSE(cc->IsTouching(*cz));
    EXPECT_FALSE(cc->IsTouchingLayers(1 << 3));
    physics->IgnoreLayerCollision(0, 3, false);

    b->transform()->SetPosition({3, 0, 0});
    Steps(1);
    EXPECT_FALSE(ca->IsTouching(*cb));
    EXPECT_FALSE(ca->IsTouchingLayers());

    // Once one side listens, the pair is kept and counted.
    b->transform()->SetPosition({0.6f, 0, 0});
    a->AddComponent<Recorder>();
    Steps(1);
    EXPECT_EQ(physics->touchingPairCount(), 1);
    EXPECT_TRUE(ca->IsTouching(*cb));
}

TEST_F(TriggerListenerTest, AHandlerAddedLaterHearsEnterThenStayAndARemovedOneHearsNothing) {
    auto* a = Floater("A", {0, 0});
    Floater("B", {0.6f, 0});
    Steps(3);
    auto* rec = a->AddComponent<Recorder>();
    auto log = rec->log;
    Steps(1);
    EXPECT_EQ(Take(log), Calls({"tenter:B"}));
    Steps(2);
    EXPECT_EQ(Take(log), Calls({"tstay:B", "tstay:B"}));

    DestroyImmediate(rec);
    Steps(3);
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(PhysicsWorld::Get()->touchingPairCount(), 0) << "nobody hears the pair any more";

    auto* again = a->AddComponent<Recorder>();
    Steps(1);
    EXPECT_EQ(Take(again->log), Calls({"tenter:B"}));
}

TEST_F(TriggerListenerTest, ASideThatStartsListeningWhileItsPartnerListensHearsAnEnterFirst) {
    auto* a = Floater("A", {0, 0});
    auto* b = Floater("B", {0.6f, 0});
    auto bLog = b->AddComponent<Recorder>()->log;
    Steps(2);
    EXPECT_EQ(Take(bLog), Calls({"tenter:A", "tstay:A"}));

    auto* rec = a->AddComponent<Recorder>();
    auto aLog = rec->log;
    Steps(1);
    EXPECT_EQ(Take(aLog), Calls({"tenter:B"})) << "an enter, not a stay of a pair it never heard begin";
    EXPECT_EQ(Take(bLog), Calls({"tstay:A"}));

    // It stops listening while they touch: it hears no exit, its partner keeps hearing the pair.
    DestroyImmediate(rec);
    Steps(1);
    EXPECT_EQ(Take(bLog), Calls({"tstay:A"}));
    b->transform()->SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(bLog), Calls({"texit:A"}));
    EXPECT_TRUE(aLog->empty());
}

TEST_F(TriggerListenerTest, EitherSideAloneListeningHearsTheWholePair) {
    // A listening static zone and a silent mover; then a silent zone and a listening mover.
    for (bool zoneListens : {true, false}) {
        auto* zone = Box("Zone", {0, 0}, {2, 2}, true);
        auto* mover = Floater("Mover", {5, 0});
        auto* listener = zoneListens ? zone : mover;
        auto log = listener->AddComponent<Recorder>()->log;
        std::string other = zoneListens ? "Mover" : "Zone";
        Steps(1);
        mover->transform()->SetPosition({0.5f, 0, 0});
        Steps(2);
        mover->transform()->SetPosition({5, 0, 0});
        Steps(1);
        EXPECT_EQ(Take(log), Calls({"tenter:" + other, "tstay:" + other, "texit:" + other})) << zoneListens;
        DestroyImmediate(zone);
        DestroyImmediate(mover);
    }
}

TEST_F(TriggerListenerTest, AHandlerOnTheBodysObjectMakesItsChildsColliderListen) {
    auto* body = GameObject::Create("Body");
    body->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* part = GameObject::Create("Part", body->transform());
    auto* circle = part->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.5f);
    circle->SetIsTrigger(true);
    Box("Zone", {0, 0}, {2, 2});
    auto log = body->AddComponent<Recorder>()->log;
    Steps(1);
    EXPECT_EQ(Take(log), Calls({"tenter:Zone"}));
}

} // namespace
