#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {
void Wall(Vec2 at, Vec2 size) {
    auto* go = GameObject::Create("wall");
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<BoxCollider2D>()->SetSize(size);
}
} // namespace

// 500 balls tumbling in a closed box: the cost of one fixed step, sync and callbacks included.
static void BM_FixedStep500Circles(benchmark::State& state) {
    Engine engine;
    Wall({0, -10}, {22, 1});
    Wall({0, 10}, {22, 1});
    Wall({-11, 0}, {1, 21});
    Wall({11, 0}, {1, 21});
    for (int i = 0; i < 500; ++i) {
        auto* go = GameObject::Create("ball");
        go->transform()->SetPosition({-9.5f + static_cast<float>(i % 25) * 0.8f, -8.f + static_cast<float>(i / 25) * 0.85f, 0});
        // Never sleeping: the worst case, every body solved and synced each step.
        go->AddComponent<Rigidbody2D>()->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
        go->AddComponent<CircleCollider2D>()->SetRadius(0.35f);
    }
    PhysicsWorld* physics = PhysicsWorld::Get();
    // Let the pile settle a little so the numbers are about a busy, touching scene.
    for (int i = 0; i < 50; ++i) physics->FixedStep(0.02f);
    for (auto _ : state) physics->FixedStep(0.02f);
    state.counters["contacts"] = physics->touchingPairCount();
}
BENCHMARK(BM_FixedStep500Circles)->Unit(benchmark::kMillisecond);
