#include "app/src/DemoScene.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace tinyvale::program {
namespace {

class Spinner : public engine::Component {
public:
    float degreesPerSecond = 90;
    void Update() override { transform()->Rotate({0, 0, degreesPerSecond * engine::Time::deltaTime()}); }
};

class Riser : public engine::Component {
public:
    float speed = 1.5f;
    void Start() override { engine::Destroy(gameObject(), 3.f); }
    void Update() override { transform()->Translate({0, speed * engine::Time::deltaTime(), 0}, true); }
};

engine::Routine SpawnLoop(engine::Component* owner) {
    for (;;) {
        co_await engine::WaitForSeconds(0.5f);
        if (auto* go = engine::Instantiate("DemoBalloon", owner->transform()))
            go->transform()->SetLocalPosition({engine::Random::Range(-8.f, 8.f), -5.f, 0});
    }
}

class Spawner : public engine::Component {
public:
    void Start() override { StartCoroutine(SpawnLoop(this)); }
};

} // namespace

void RegisterDemoScene() {
    engine::Templates::Register("DemoBalloon", [](engine::GameObject& root) { root.AddComponent<Riser>(); });
    engine::SceneManager::Register(0, "Demo", [] {
        auto* spinner = engine::GameObject::Create("Spinner");
        spinner->AddComponent<Spinner>();
        auto* spawner = engine::GameObject::Create("Spawner");
        spawner->AddComponent<Spawner>();
        engine::Log::Info("Demo scene ready");
    });
}

} // namespace tinyvale::program
