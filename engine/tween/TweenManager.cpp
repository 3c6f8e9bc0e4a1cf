#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace {
// Engines come and go (one per test); the cache is only a shortcut, checked against the engine's list.
std::weak_ptr<TweenManager> g_cache;
} // namespace

TweenManager* TweenManager::Existing() {
    if (auto cached = g_cache.lock(); cached && !cached->shutDown_) return cached.get();
    Engine* engine = Engine::Instance();
    if (!engine) return nullptr;
    auto found = engine->GetSystem<TweenManager>();
    if (!found || found->shutDown_) return nullptr;
    g_cache = found;
    return found.get();
}

TweenManager* TweenManager::Current() {
    if (auto* m = Existing()) return m;
    Engine* engine = Engine::Instance();
    if (!engine) return nullptr;
    auto created = std::make_shared<TweenManager>();
    engine->AddSystem(created, kOrder);
    g_cache = created;
    return created.get();
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) { pending_.push_back(std::move(tween)); }

void TweenManager::AnimationUpdate() {
    if (!pending_.empty()) {
        active_.insert(active_.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
        pending_.clear();
    }
    const double dt = Time::deltaTime();
    const double udt = Time::unscaledDeltaTime();
    const int64_t frame = Time::frameCount();
    // Callbacks may kill or create tweens: kills only set flags and new tweens wait in pending_,
    // so active_ stays put while this loop runs.
    const size_t n = active_.size();
    bool dirty = false;
    for (size_t i = 0; i < n; ++i) {
        detail::TweenCore* t = active_[i].get();
        if (t->killed_ || t->owner_) {
            dirty = true;
            continue;
        }
        // A tween made during this frame began after this frame's time had passed.
        if (t->createdFrame_ == frame) continue;
        t->Advance(t->unscaled ? udt : dt);
        if (t->killed_) dirty = true;
    }
    if (dirty) Sweep();
}

void TweenManager::Sweep() {
    auto gone = [](const std::shared_ptr<detail::TweenCore>& t) {
        if (t->owner_) return true;
        if (!t->killed_) return false;
        t->ReleaseCallbacks();
        return true;
    };
    std::erase_if(active_, gone);
}

void TweenManager::OnShutdown() {
    shutDown_ = true;
    // Objects are going away: end every tween without touching them.
    auto all = std::move(active_);
    all.insert(all.end(), pending_.begin(), pending_.end());
    pending_.clear();
    for (auto& t : all) t->KillSilently();
    for (auto& t : all) t->ReleaseCallbacks();
}

template <class Pred>
int TweenManager::KillWhere(Pred pred, bool complete) {
    // Completing runs callbacks that may add tweens; act on a snapshot.
    std::vector<std::shared_ptr<detail::TweenCore>> hits;
    for (auto* list : {&active_, &pending_})
        for (auto& t : *list)
            if (!t->killed_ && !t->owner_ && pred(*t)) hits.push_back(t);
    // Killed tweens leave the lists at the next update, never here: this may run inside a callback.
    for (auto& t : hits) t->Kill(complete);
    return static_cast<int>(hits.size());
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const detail::TweenCore& t) { return t.Targets(target); }, complete);
}

int TweenManager::Kill(int id, bool complete) {
    return KillWhere([id](const detail::TweenCore& t) { return t.hasIntId && t.intId == id; }, complete);
}

int TweenManager::Kill(const std::string& id, bool complete) {
    if (id.empty()) return 0;
    return KillWhere([&id](const detail::TweenCore& t) { return t.stringId == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const detail::TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object* target, bool onlyPlaying) const {
    if (!target) return false;
    for (auto* list : {&active_, &pending_})
        for (auto& t : *list)
            if (!t->killed_ && !t->owner_ && t->Targets(target) && t->TargetAlive() && (!onlyPlaying || (t->playing_ && !t->complete_)))
                return true;
    return false;
}

int TweenManager::TotalPlaying() const {
    int n = 0;
    for (auto* list : {&active_, &pending_})
        for (auto& t : *list)
            if (!t->killed_ && !t->owner_ && t->playing_ && !t->complete_ && t->TargetAlive()) ++n;
    return n;
}

int TweenManager::TotalActive() const {
    int n = 0;
    for (auto* list : {&active_, &pending_})
        for (auto& t : *list)
            if (!t->killed_ && !t->owner_ && t->TargetAlive()) ++n;
    return n;
}

namespace detail {
void Register(const std::shared_ptr<TweenCore>& tween) {
    TweenManager* m = TweenManager::Current();
    if (!m) {
        Log::Warning("A tween was made with no engine running; it will not play");
        return;
    }
    if (tween->duration < 0) tween->duration = 0;
    if (tween->ease == Ease::Unset) tween->ease = m->defaultEase;
    tween->autoKill = m->defaultAutoKill;
    m->Add(tween);
}
} // namespace detail

} // namespace engine
