/*
 * Keeps the list of particle systems that take part in the animation phase. Remove() only empties
 * a slot and the next AnimationUpdate() sweeps it out, so the list can change while systems are
 * being advanced.
 */
#include "engine/particles/ParticleSystemUpdater.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"

namespace engine {

ParticleSystemUpdater* ParticleSystemUpdater::Get() {
    Engine* engine = Engine::Instance();
    if (!engine) return nullptr;
    if (auto s = engine->GetSystem<ParticleSystemUpdater>()) return s.get();
    auto s = std::make_shared<ParticleSystemUpdater>();
    engine->AddSystem(s, kOrder);
    return s.get();
}

// Unlike Get(), this does not create the updater: it returns null when none is registered yet.
ParticleSystemUpdater* ParticleSystemUpdater::Current() {
    Engine* engine = Engine::Instance();
    if (!engine) return nullptr;
    auto s = engine->GetSystem<ParticleSystemUpdater>();
    return s.get();
}

void ParticleSystemUpdater::Add(ParticleSystem* system) {
    for (auto& r : systems_)
        if (r.get() == system) return;
    systems_.emplace_back(system);
}

void ParticleSystemUpdater::Remove(const ParticleSystem* system) {
    // Erasing here would shift the entries under a running AnimationUpdate() and make it skip one.
    for (auto& r : systems_)
        if (r.Raw() == system) r.Reset();
}

size_t ParticleSystemUpdater::systemCount() const {
    return static_cast<size_t>(std::count_if(systems_.begin(), systems_.end(), [](const auto& r) { return r.get(); }));
}

void ParticleSystemUpdater::AnimationUpdate() {
    std::erase_if(systems_, [](const Ref<ParticleSystem>& r) { return !r; });
    std::vector<Ref<ParticleSystem>> finished;
    size_t n = systems_.size();
    // Walks by index because Add() may reallocate the list during Advance(). The count is taken
    // beforehand, so systems added meanwhile wait for the next update.
    for (size_t i = 0; i < n && i < systems_.size(); ++i) {
        ParticleSystem* ps = systems_[i].get();
        if (!ps) continue;
        ps->Advance(ps->FrameDelta());
        if (ps->finishedPending_) finished.push_back(systems_[i]);
    }
    for (auto& r : finished)
        if (r && r->finishedPending_) r->RunStopAction();
}

} // namespace engine
