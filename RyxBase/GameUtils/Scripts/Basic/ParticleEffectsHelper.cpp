#include "RyxBase/GameUtils/Scripts/Basic/ParticleEffectsHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/particles/ParticleSystem.h"

namespace RyxBase::GameUtils::Scripts::Basic {

void ParticleEffectsHelper::Start() {
    auto* parent = engine::GameObject::Create("Particles Parent", transform());
    parent->transform()->SetPosition({0, 0, 0});
    _parentTransform = parent->transform();
    for (int i = 0; i < MAX_COUNT; ++i) {
        engine::GameObject* p = engine::Instantiate(tapParticle, parent->transform());
        if (!p) break; // the missing template is logged once by Instantiate
        p->transform()->SetPosition({0, 0, 0});
        p->transform()->SetRotation(engine::Quat::Identity());
        p->SetActive(false);
        _particles.push_back(p);
    }
}

engine::GameObject* ParticleEffectsHelper::TakeFromPool() {
    while (!_particles.empty()) {
        engine::GameObject* go = _particles.front().get();
        _particles.pop_front();
        if (go) return go; // a pooled object destroyed by someone else is dropped
    }
    return nullptr;
}

void ParticleEffectsHelper::PlayParticleOnMultipleLocations(engine::Transform* target) {
    if (!target) return;
    engine::GameObject* go = TakeFromPool();
    if (!go) return;
    go->transform()->SetPosition(target->position());
    go->SetActive(true);
    auto* ps = go->GetComponent<engine::ParticleSystem>();
    if (!ps) {
        // Without a system there is nothing to wait for; it comes back like a bare-position play.
        StartCoroutine(ReturnAfter(go, kPositionReturnSeconds));
        return;
    }
    ps->Play();
    StartCoroutine(ReturnWhenStopped(go, ps));
}

void ParticleEffectsHelper::PlayParticleOnMultipleLocations(engine::Vec3 position) {
    engine::GameObject* go = TakeFromPool();
    if (!go) return;
    go->transform()->SetPosition(position);
    go->SetActive(true);
    if (auto* ps = go->GetComponent<engine::ParticleSystem>()) ps->Play();
    StartCoroutine(ReturnAfter(go, kPositionReturnSeconds));
}

engine::Routine ParticleEffectsHelper::ReturnWhenStopped(engine::GameObject* pooled, engine::ParticleSystem* system) {
    engine::Ref<engine::GameObject> go = pooled;
    engine::Ref<engine::ParticleSystem> ps = system;
    // The predicate holds only a plain pointer into this frame: GCC 12 may destroy a co_await
    // temporary twice, which a captured handle would not survive.
    const engine::Ref<engine::ParticleSystem>* watched = &ps;
    co_await engine::WaitUntil([watched] { return !*watched || !(*watched)->isPlaying(); });
    if (go) _particles.push_back(go); // back in the pool, still active
}

engine::Routine ParticleEffectsHelper::ReturnAfter(engine::GameObject* pooled, float seconds) {
    engine::Ref<engine::GameObject> go = pooled;
    co_await engine::WaitForSecondsRealtime(seconds);
    if (!go) co_return;
    go->SetActive(false);
    _particles.push_back(go);
}

} // namespace RyxBase::GameUtils::Scripts::Basic
