#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

// One engine per test; systems made here do not play on their own and emit nothing unless told, so each
// test sets exactly the behaviour it checks.
struct ParticleFixture : ::testing::Test {
    engine::Engine engine;
    static constexpr float kDt = 1.f / 60.f;

    engine::ParticleSystem* MakeSystem(const char* name = "ps", engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.startSpeed = 0.f;
        ps->main.startLifetime = 100.f;
        ps->emission.rateOverTime = 0.f;
        ps->shape.enabled = false;
        // AddComponent already played it on awake.
        ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        return ps;
    }

    // Steps whole frames until the scaled clock has moved `seconds`.
    void Run(float seconds, float dt = kDt) {
        int frames = static_cast<int>(seconds / dt + 0.5f);
        engine.RunFrames(frames, dt);
    }
};
