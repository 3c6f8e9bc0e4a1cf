// The balloon scene measured side by side with the peer engine (../shared/peers/love-balloons): N
// balloons, each a sprite with a kinematic body and a circle trigger, a 0.3 s out-quad scale-in, a
// per-frame rise and wobble; every 10 frames an area query at a random point and one balloon made
// anew. 600 frames at 1280x720 headless; per frame: update (everything but drawing), the physics
// steps within it, and the draw submit (sorting, batching, GL calls; no wait for the rasteriser).
// The heap counter says how many allocations a frame without a tap makes once the scene runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/common/CountingAllocator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WindowLoop.h"
#include "engine/tween/TransformTweens.h"


using namespace engine;

namespace {
using Clock = std::chrono::steady_clock;

// Marks the start and end of one engine phase for the clock: physics runs at order 0, drawing at 1000.
struct PhaseClock {
    double total = 0;
    Clock::time_point started;
};
class PhaseMark : public EngineSystem {
public:
    PhaseMark(PhaseClock& clock, bool start, bool physics) : clock_(clock), start_(start), physics_(physics) {}
    void FixedStep(float) override {
        if (physics_) Mark();
    }
    void Render() override {
        if (!physics_) Mark();
    }

private:
    void Mark() {
        if (start_) clock_.started = Clock::now();
        else clock_.total += std::chrono::duration<double, std::milli>(Clock::now() - clock_.started).count();
    }
    PhaseClock& clock_;
    bool start_, physics_;
};

// A white ellipse 0.9 x 1.1 units, tinted per balloon.
std::shared_ptr<Sprite> BalloonSprite() {
    const int w = 36, h = 44;
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = (x + 0.5f - w / 2.f) / (w / 2.f), dy = (y + 0.5f - h / 2.f) / (h / 2.f);
            float d = std::sqrt(dx * dx + dy * dy);
            float a = d < 0.92f ? 1.f : d < 1.f ? (1.f - d) / 0.08f : 0.f;
            uint8_t* p = img.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255);
        }
    return Sprite::FromTexture(Texture2D::FromImage(std::move(img)), w / 0.9f);
}

class RisingBalloon : public Component {
public:
    float speed = 1, phase = 0, anchorX = 0;
    void Launch() {
        anchorX = static_cast<float>(Random::Range(-9, 10));
        speed = 1 + Random::value() * 2;
        phase = Random::value() * 6.28f;
        transform()->SetPosition({anchorX, -6 - Random::value() * 12, 0});
        transform()->SetLocalScale({0, 0, 1});
        DoScale(transform(), 1.f, 0.3f).SetEase(Ease::OutQuad).SetTarget(this);
    }
    void Update() override {
        Vec3 p = transform()->position();
        float y = p.y + speed * Time::deltaTime();
        if (y > 7) {
            Launch();
            return;
        }
        transform()->SetPosition({anchorX + 0.4f * std::sin(2 * (Time::time() + phase)), y, 0});
    }
};

struct Scene {
    std::shared_ptr<Sprite> sprite = BalloonSprite();
    std::vector<GameObject*> balloons;

    GameObject* Spawn() {
        auto* go = GameObject::Create("Balloon");
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->color = Color(Random::value(), Random::value(), Random::value(), 1);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(0.5f);
        c->SetIsTrigger(true);
        go->AddComponent<RisingBalloon>()->Launch();
        return go;
    }
};

// A tap every 10 frames: what is under it, and one balloon replaced by a new one.
class Tapper : public Component {
public:
    Scene* scene = nullptr;
    int found = 0;
    void Update() override {
        if (Time::frameCount() % 10 != 0) return;
        Vec2 at{static_cast<float>(Random::Range(-9, 10)), static_cast<float>(Random::Range(-5, 6))};
        Collider2D* hit = Physics2D::OverlapArea(at - Vec2{0.5f, 0.5f}, at + Vec2{0.5f, 0.5f});
        found += hit != nullptr;
        size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(scene->balloons.size())));
        Destroy(scene->balloons[i]);
        scene->balloons[i] = scene->Spawn();
    }
};

void BalloonScene(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    OpenHeadless(1280, 720);
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    PhaseClock physics, draw;
    engine.AddSystem(std::make_shared<PhaseMark>(physics, true, true), PhysicsWorld::kSystemOrder - 1);
    engine.AddSystem(std::make_shared<PhaseMark>(physics, false, true), PhysicsWorld::kSystemOrder + 1);
    engine.AddSystem(std::make_shared<PhaseMark>(draw, true, false), RenderSystem::kOrder - 1);
    engine.AddSystem(std::make_shared<PhaseMark>(draw, false, false), RenderSystem::kOrder + 1);
    Scene scene;
    for (int i = 0; i < n; ++i) scene.balloons.push_back(scene.Spawn());
    GameObject::Create("Tapper")->AddComponent<Tapper>()->scene = &scene;
    // A second of frames first: uploads, the pair set filled, every pool at its working size.
    for (int i = 0; i < 60; ++i) engine.Step(1.f / 60.f);
    glFinish();
    physics.total = draw.total = 0;
    double frameMs = 0;
    long long allocations = 0, quietFrames = 0;
    double driverMs = 0;
    for (auto _ : state) {
        // Frames with a tap make a balloon, which allocates; the others should not.
        bool tap = (Time::frameCount() + 1) % 10 == 0;
        long long before = bench::HeapNow().allocations;
        auto t0 = Clock::now();
        engine.Step(1.f / 60.f);
        frameMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (!tap) {
            allocations += bench::HeapNow().allocations - before;
            ++quietFrames;
        }
        driverMs += RenderSystem::Current()->frameStats().driverSeconds * 1000.0;
        // The rasteriser's own time is not the submit's; it finishes outside the measured frame.
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["update_ms"] = (frameMs - draw.total) / frames;
    state.counters["physics_ms"] = physics.total / frames;
    state.counters["draw_ms"] = draw.total / frames;
    // Of the draw: the GL calls themselves, and ours before them (gathering, sorting, batching).
    state.counters["draw_gl_ms"] = driverMs / frames;
    state.counters["draw_submit_ms"] = (draw.total - driverMs) / frames;
    state.counters["allocs_per_frame"] = quietFrames ? static_cast<double>(allocations) / static_cast<double>(quietFrames) : 0;
    state.counters["touching_pairs"] = PhysicsWorld::Get()->touchingPairCount();
    // Trigger fixtures kept out of Box2D's broadphase (every balloon's, when all goes as meant).
    state.counters["parked_fixtures"] = PhysicsWorld::Get()->parkedProxyCount();
    state.counters["per_balloon_us"] = (frameMs - draw.total) / frames * 1000.0 / n;
}
} // namespace

BENCHMARK(BalloonScene)->Arg(200)->Arg(1000)->Arg(5000)->Iterations(600)->Unit(benchmark::kMillisecond);
