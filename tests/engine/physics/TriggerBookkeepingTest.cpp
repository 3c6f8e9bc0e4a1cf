// Many kinematic triggers wandering among static boxes, some switched off, destroyed and made anew
// as they go: after every step the pairs the handlers were told of are exactly the pairs that overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// Keeps the set of colliders this object has been told it is inside, built purely from enter and
// exit calls. The tests compare that set with overlaps worked out from positions.
class Inside : public Component, public ITriggerHandler2D {
public:
    // A multiset keeps a repeated enter as a second entry, so a doubled pair also fails the later
    // comparison with the expected set.
    std::multiset<Collider2D*> others;
    int stays = 0;
    void OnTriggerEnter2D(Collider2D* o) override {
        EXPECT_EQ(others.count(o), 0u) << "a second enter of a pair";
        others.insert(o);
    }
    void OnTriggerStay2D(Collider2D*) override { ++stays; }
    // Switched off it hears no exits; switched on again it hears enters anew.
    void OnDisable() override { others.clear(); }
    void OnTriggerExit2D(Collider2D* o) override {
        auto it = others.find(o);
        // ASSERT_NE returns from the handler on failure, which keeps erase from being given the
        // end iterator.
        ASSERT_NE(it, others.end()) << "an exit without an enter";
        others.erase(it);
    }
};

struct Walker {
    GameObject* go;
    Vec2 velocity;
};

TEST(TriggerBookkeeping, WhatHandlersHearMatchesTheOverlapsAfterEveryStep) {
    Engine engine;
    // A fixed seed makes a failing step come up again on the next run with the same standard
    // library.
    std::mt19937 random(11);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto* physics = PhysicsWorld::Get();
    const float radius = 0.5f;
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 6; ++i) {
        auto* go = GameObject::Create("box");
        go->transform()->SetPosition({uniform(-5, 5), uniform(-5, 5), 0});
        go->AddComponent<BoxCollider2D>()->SetSize({1.5f, 1.5f});
        boxes.push_back(go);
    }
    int made = 0;
    auto spawn = [&] {
        // The running number gives each replacement a new name, so a failure message tells it
        // apart from the walker it replaced.
        auto* go = GameObject::Create("walker" + std::to_string(made++));
        go->transform()->SetPosition({uniform(-6, 6), uniform(-6, 6), 0});
        // Kinematic bodies are not moved by gravity or pushed by contacts, so the positions set by
        // the loop are the ones the overlap check can rely on.
        go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(true);
        go->AddComponent<Inside>();
        return Walker{go, {uniform(-3, 3), uniform(-3, 3)}};
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 40; ++i) walkers.push_back(spawn());

    // 1 overlapping, 0 apart, -1 too near the edge to say (box corners carry Box2D's skin).
    auto overlaps = [&](GameObject* a, GameObject* b) {
        // The first argument must be a walker, since its shape is taken to be a circle; the second
        // may be a walker or a box.
        Vec3 pa = a->transform()->position(), pb = b->transform()->position();
        float d = 0, reach = 2 * radius;
        if (b->GetComponent<BoxCollider2D>()) {
            // Distance from the circle's centre to the nearest point of the box, whose half width
            // is 0.75. An offset of (1, 0.5) gives dx = 0.25 and dy = 0, so d = 0.25, well within
            // reach.
            float dx = std::max(std::fabs(pa.x - pb.x) - 0.75f, 0.f), dy = std::max(std::fabs(pa.y - pb.y) - 0.75f, 0.f);
            d = std::sqrt(dx * dx + dy * dy);
            reach = radius + 0.01f;
        } else {
            d = std::hypot(pa.x - pb.x, pa.y - pb.y);
        }
        // Two walkers have a reach of 1: at 0.97 they overlap, at 1.03 they are apart, and at 1
        // the answer is undecided.
        return d < reach - 0.02f ? 1 : d > reach + 0.02f ? 0 : -1;
    };
    int checkedSteps = 0, pairsSeen = 0;
    for (int step = 0; step < 400; ++step) {
        for (auto& w : walkers) {
            Vec3 p = w.go->transform()->position();
            p.x += w.velocity.x * 0.02f;
            p.y += w.velocity.y * 0.02f;
            // The turn comes after the move, so a walker may stand slightly outside for one step.
            // The next move takes back the same distance, which keeps it from flipping again and
            // sticking at the edge.
            if (std::fabs(p.x) > 6) w.velocity.x = -w.velocity.x;
            if (std::fabs(p.y) > 6) w.velocity.y = -w.velocity.y;
            w.go->transform()->SetPosition(p);
        }
        // Now and then one is switched off or on, or replaced by a new one.
        if (step % 7 == 3) {
            auto& w = walkers[random() % walkers.size()];
            w.go->SetActive(!w.go->activeSelf());
        }
        if (step % 11 == 5) {
            auto& w = walkers[random() % walkers.size()];
            DestroyImmediate(w.go);
            // Assigning through the reference refills the same slot, so no walker entry is left
            // pointing at the destroyed object.
            w = spawn();
        }
        engine.Step(0.02f);

        // Borderline distances may go either way in floating point; such steps are not checked.
        bool clear = true;
        std::map<Collider2D*, std::multiset<Collider2D*>> expected;
        // Records the pair from the first object's side. Two walkers are visited in both orders
        // and so appear under both colliders, while a box never gets an entry of its own.
        auto note = [&](GameObject* w, GameObject* other) {
            int o = overlaps(w, other);
            if (o < 0) clear = false;
            if (o > 0) expected[w->GetComponent<Collider2D>()].insert(other->GetComponent<Collider2D>());
        };
        for (auto& w : walkers) {
            if (!w.go->activeSelf()) continue;
            for (auto& v : walkers)
                if (&v != &w && v.go->activeSelf()) note(w.go, v.go);
            for (auto* b : boxes) note(w.go, b);
        }
        // Only the comparison is skipped. The handlers have still processed this step, so an event
        // lost here can show up as a wrong set in a later checked step.
        if (!clear) continue;
        for (auto& w : walkers) {
            if (!w.go->activeSelf()) continue;
            auto* inside = w.go->GetComponent<Inside>();
            // Indexing creates an empty set for a walker that overlaps nothing, so a handler that
            // missed an exit is caught too.
            auto& want = expected[w.go->GetComponent<Collider2D>()];
            EXPECT_EQ(inside->others, want) << w.go->name << " at step " << step;
        }
        ++checkedSteps;
        size_t pairs = 0;
        for (auto& [c, others] : expected) pairs += others.size();
        pairsSeen += static_cast<int>(pairs);
        int walkerPairs = 0, boxPairs = 0;
        for (auto& [c, others] : expected)
            for (auto* o : others) (o->GetComponent<BoxCollider2D>() ? boxPairs : walkerPairs) += 1;
        // Walker pairs were counted from both sides and are halved; box pairs were counted once.
        // Two walkers touching each other, one of them also in a box, give 2 / 2 + 1 = 2.
        EXPECT_EQ(physics->touchingPairCount(), walkerPairs / 2 + boxPairs) << step;
    }
    // Guards against a test that passes because nearly every step was skipped as borderline.
    EXPECT_GT(checkedSteps, 100);
    EXPECT_GT(pairsSeen, 500) << "the walkers meet often enough to test something";
}

// Handlers come and go on the walkers and the boxes, and some objects never have one: every handler
// hears an enter before a stay or an exit, never two enters, and after each step it has heard of
// exactly the overlaps its object is in; only pairs somebody hears are kept.
TEST(TriggerBookkeeping, HandlersThatComeAndGoHearBalancedPairs) {
    Engine engine;
    std::mt19937 random(5);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto* physics = PhysicsWorld::Get();
    const float radius = 0.5f;
    std::vector<GameObject*> boxes, walkers;
    std::vector<Vec2> velocity;
    for (int i = 0; i < 6; ++i) {
        auto* go = GameObject::Create("box" + std::to_string(i));
        go->transform()->SetPosition({uniform(-5, 5), uniform(-5, 5), 0});
        go->AddComponent<BoxCollider2D>()->SetSize({1.5f, 1.5f});
        boxes.push_back(go);
    }
    for (int i = 0; i < 30; ++i) {
        auto* go = GameObject::Create("walker" + std::to_string(i));
        go->transform()->SetPosition({uniform(-6, 6), uniform(-6, 6), 0});
        go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(true);
        // Ten of the thirty walkers start with a handler and the boxes start with none, so pairs
        // with no listener exist from the beginning.
        if (i % 3 == 0) go->AddComponent<Inside>();
        walkers.push_back(go);
        velocity.push_back({uniform(-3, 3), uniform(-3, 3)});
    }
    std::vector<GameObject*> all = walkers;
    all.insert(all.end(), boxes.begin(), boxes.end());
    auto isBox = [](GameObject* go) { return go->GetComponent<BoxCollider2D>() != nullptr; };
    auto overlaps = [&](GameObject* a, GameObject* b) {
        // Puts the box second, whichever way the pair was given. The caller must leave out pairs
        // of two boxes, which this circle-based distance cannot judge.
        if (isBox(a)) std::swap(a, b);
        Vec3 pa = a->transform()->position(), pb = b->transform()->position();
        if (isBox(b)) {
            float dx = std::max(std::fabs(pa.x - pb.x) - 0.75f, 0.f), dy = std::max(std::fabs(pa.y - pb.y) - 0.75f, 0.f);
            float d = std::sqrt(dx * dx + dy * dy), reach = radius + 0.01f;
            return d < reach - 0.02f ? 1 : d > reach + 0.02f ? 0 : -1;
        }
        float d = std::hypot(pa.x - pb.x, pa.y - pb.y), reach = 2 * radius;
        return d < reach - 0.02f ? 1 : d > reach + 0.02f ? 0 : -1;
    };
    int checkedSteps = 0, heard = 0, toggles = 0;
    for (int step = 0; step < 400; ++step) {
        for (size_t i = 0; i < walkers.size(); ++i) {
            Vec3 p = walkers[i]->transform()->position();
            p.x += velocity[i].x * 0.02f;
            p.y += velocity[i].y * 0.02f;
            if (std::fabs(p.x) > 6) velocity[i].x = -velocity[i].x;
            if (std::fabs(p.y) > 6) velocity[i].y = -velocity[i].y;
            walkers[i]->transform()->SetPosition(p);
        }
        // A handler is added to an object without one, or taken off one that has it.
        if (step % 3 == 1) {
            GameObject* go = all[random() % all.size()];
            // The handler changes before the step, so the checks below see the same listeners as
            // the step did. A new one starts with an empty set and has to be told of overlaps
            // already under way.
            if (auto* inside = go->GetComponent<Inside>()) DestroyImmediate(inside);
            else go->AddComponent<Inside>();
            ++toggles;
        }
        engine.Step(0.02f);

        bool clear = true;
        int wanted = 0;
        std::map<GameObject*, std::multiset<Collider2D*>> expected;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                // Randomly placed boxes may overlap each other, but both are static and neither is
                // a trigger, so no event is expected.
                if (isBox(all[i]) && isBox(all[j])) continue;
                int o = overlaps(all[i], all[j]);
                if (o < 0) clear = false;
                if (o <= 0) continue;
                // Each pair is visited once and noted for both objects, as either side may have a
                // handler.
                expected[all[i]].insert(all[j]->GetComponent<Collider2D>());
                expected[all[j]].insert(all[i]->GetComponent<Collider2D>());
                // The condition adds 0 or 1, so a pair with handlers on both sides still counts as
                // one kept pair.
                wanted += all[i]->GetComponent<Inside>() || all[j]->GetComponent<Inside>();
            }
        if (!clear) continue;
        for (GameObject* go : all) {
            auto* inside = go->GetComponent<Inside>();
            if (!inside) continue;
            EXPECT_EQ(inside->others, expected[go]) << go->name << " at step " << step;
            heard += static_cast<int>(inside->others.size());
        }
        EXPECT_EQ(physics->touchingPairCount(), wanted) << step;
        ++checkedSteps;
    }
    EXPECT_GT(checkedSteps, 100);
    EXPECT_GT(heard, 300) << "the handlers hear enough to test something";
    // Steps 1, 4, 7 and so on up to 397 make 133 changes.
    EXPECT_GT(toggles, 100);
}

} // namespace
