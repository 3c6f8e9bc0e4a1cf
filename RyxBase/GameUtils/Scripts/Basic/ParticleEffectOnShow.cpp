/*
 * Moves a single particle system to a target and restarts it there. If none is assigned, or the
 * earlier one is gone, the first request instantiates the template and keeps the system found in
 * the copy for later calls. A null target or a template that yields no object leaves the call
 * without effect.
 */
#include "RyxBase/GameUtils/Scripts/Basic/ParticleEffectOnShow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/particles/ParticleSystem.h"

namespace RyxBase::GameUtils::Scripts::Basic {

void ParticleEffectOnShow::Start() {
    if (!_particleSystemTF && _particleSystem) _particleSystemTF = _particleSystem->transform();
}

void ParticleEffectOnShow::PlayParticleEffect(engine::Transform* target) {
    if (!target) return;
    if (!_particleSystem) {
        engine::GameObject* copy = engine::Instantiate(_particleEffectTemplate);
        if (!copy) return;
        copy->transform()->SetPosition(target->position());
        copy->transform()->SetRotation(engine::Quat::Identity());
        _particleSystem = copy->GetComponentInChildren<engine::ParticleSystem>();
        if (!_particleSystem) return;
        _particleSystemTF = _particleSystem->transform();
    }
    // Needed when an assigned system is played before Start has cached its transform.
    if (!_particleSystemTF) _particleSystemTF = _particleSystem->transform();
    _particleSystemTF->SetPosition(target->position());
    // A system still playing starts over.
    _particleSystem->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    _particleSystem->Play();
}

} // namespace RyxBase::GameUtils::Scripts::Basic
