/*
 * Gives physics tests a running engine, ready-made balls and boxes, and a component that logs
 * contact callbacks as text. A test builds its scene with Ball and Box, adds a ContactLog where it
 * wants to listen, advances with Steps and then reads the log in order of arrival. The two
 * builders are static, so a test that runs its own Engine can use them without the fixture.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

// Records every contact callback it receives as "<kind>:<other object's name>".
class ContactLog : public engine::Component, public engine::ICollisionHandler2D, public engine::ITriggerHandler2D {
public:
    std::vector<std::string> calls;
    std::vector<engine::Collision2D> enters;
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        calls.push_back("enter:" + c.gameObject->name);
        enters.push_back(c);
    }
    void OnCollisionStay2D(const engine::Collision2D& c) override { calls.push_back("stay:" + c.gameObject->name); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { calls.push_back("exit:" + c.gameObject->name); }
    void OnTriggerEnter2D(engine::Collider2D* o) override { calls.push_back("tenter:" + o->gameObject()->name); }
    void OnTriggerStay2D(engine::Collider2D* o) override { calls.push_back("tstay:" + o->gameObject()->name); }
    void OnTriggerExit2D(engine::Collider2D* o) override { calls.push_back("texit:" + o->gameObject()->name); }

    // Counts whole-string matches, so "enter:Ball" does not count "tenter:Ball".
    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls) n += c == call;
        return n;
    }
    // Gives the first match, or -1 if there is none. Since -1 sorts before every real index, a
    // test of order should check the counts as well.
    int IndexOf(const std::string& call) const {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == call) return static_cast<int>(i);
        return -1;
    }
};

// GoogleTest constructs a new fixture for each test, so each one starts with its own engine.
struct PhysicsTest : ::testing::Test {
    engine::Engine engine;

    static engine::GameObject* Ball(const std::string& name, engine::Vec2 at, float radius = 0.5f,
                                    engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({at.x, at.y, 0});
        auto* rb = go->AddComponent<engine::Rigidbody2D>();
        rb->SetBodyType(type);
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        return go;
    }
    // Adds no Rigidbody2D. The size is the full width and height: 0.5 wide at x = 2.05 spans 1.8
    // to 2.3.
    static engine::GameObject* Box(const std::string& name, engine::Vec2 at, engine::Vec2 size, bool trigger = false) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({at.x, at.y, 0});
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }
    // Runs whole fixed steps.
    void Steps(int n) { engine.RunFrames(n, engine::Time::fixedDeltaTime()); }
};

} // namespace physics_test
