/*
 * Owns the game objects and takes their components through Awake, OnEnable, Start, the per-frame
 * hooks, OnDisable and OnDestroy. Attaching a component registers it and activates it at once, or
 * when the outermost open batch ends. Destroy queues its target; FlushDestroys hands the queue to
 * DestroyNow, which runs the hooks and marks things dead, and CollectGarbage frees the memory
 * afterwards. The registry and hook lists keep null holes in the meantime, so stored indices stay
 * valid. Hooks may create, disable or destroy things in the middle of a loop, hence the Ref checks
 * after calls into them.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World() { g_current = this; }

World::~World() {
    // Tear down without running hooks into half-destroyed state: objects die, refs go null.
    for (auto& go : objects_) {
        for (auto& c : go->components_) {
            RoutineScheduler::StopAllOf(c.get());
            c->destroyed_ = true;
        }
    }
    objects_.clear();
    // A world built later has taken over g_current, and must keep it when this older one goes.
    if (g_current == this) g_current = nullptr;
}

World& World::Current() {
    if (!g_current) {
        static World* fallback = nullptr;
        Log::Warning("No engine world exists; creating a detached one");
        // The constructor stores the new world in g_current, so the next call returns it instead
        // of making another.
        fallback = new World();
        return *fallback;
    }
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

GameObject* World::CreateObject(const std::string& name) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = go.get();
    raw->name = name;
    // A new object starts as a root of the active scene, so it sits in both objects_, which owns
    // it, and roots_, which only points at it.
    raw->sceneHandle_ = activeScene_;
    objects_.push_back(std::move(go));
    roots_.push_back(raw);
    return raw;
}

// Stores the component's slot in the registry and in each hook list its frameHooks_ bits select,
// so Unregister can clear those slots without a search.
void World::OnComponentAttached(Component* c) {
    c->registryIndex_ = static_cast<int>(registry_.size());
    registry_.push_back(c);
    for (int k = 0; k < Component::kFrameHookCount; ++k) {
        if (!(c->frameHooks_ & (1u << k))) continue;
        c->hookIndex_[k] = static_cast<int32_t>(hookLists_[k].size());
        hookLists_[k].push_back(c);
    }
    if (batchDepth_ > 0) {
        c->inBatch_ = true;
        batchQueue_.push_back(c);
    } else {
        Activate(c);
    }
}

void World::EndBatch() {
    // An EndBatch without a matching BeginBatch is ignored, and an inner one only lowers the
    // depth; the outermost runs the queue.
    if (batchDepth_ <= 0) return;
    if (--batchDepth_ > 0) return;
    // Hooks may instantiate more (a new batch of their own); take the queue as it stands.
    while (!batchQueue_.empty()) {
        std::vector<Component*> queue;
        queue.swap(batchQueue_);
        std::vector<Ref<Component>> refs(queue.begin(), queue.end());
        for (auto& r : refs) {
            if (!r) continue;
            // The flag is cleared on the whole queue before the first Activate. Otherwise an Awake
            // that switches on a later component of the same batch would be turned away by the
            // inBatch_ test.
            r->inBatch_ = false;
        }
        for (auto& r : refs)
            if (r) Activate(r.get());
    }
}

// Catches a component up with the hooks it is due, and may be called repeatedly: awoken_,
// enableCalled_ and started_ keep a step from running twice. Each flag is set before its hook, so
// a nested call from inside the hook does not repeat it.
void World::Activate(Component* c) {
    if (c->destroyed_ || c->inBatch_) return;
    GameObject* go = c->gameObject_;
    if (!go->activeInHierarchy()) return;
    Ref<Component> ref(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed the component or switched its object off. In the second case
        // awoken_ stays set, and a later Activate goes on with OnEnable.
        if (!ref || !go->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
        if (!ref) return;
    }
    // OnEnable may have disabled the component again, which clears enableCalled_. Repeated
    // enabling before the first Start can queue it twice; RunStarts skips the second entry.
    if (!c->started_ && c->enableCalled_) pendingStart_.push_back(ref);
}

// Stops routines even if OnEnable was never called, but calls OnDisable only to match an earlier
// OnEnable.
void World::Deactivate(Component* c) {
    RoutineScheduler::StopAllOf(c);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

void World::Destroy(GameObject* go, float delay) {
    if (!IsAlive(go)) return;
    if (delay > 0) {
        // A timed request leaves destroyPending_ unset, so an immediate Destroy can still overtake
        // it. With a time of 10 and a delay of 2, the first flush at 12 or later takes it.
        timedDestroys_.push_back({Ref<GameObject>(go), nullptr, Time::time() + delay});
        return;
    }
    if (go->destroyPending_) return;
    go->destroyPending_ = true;
    destroyQueue_.push_back({Ref<GameObject>(go), nullptr, 0});
}

void World::Destroy(Component* c, float delay) {
    if (!IsAlive(c)) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Warning("A Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    if (delay > 0) {
        timedDestroys_.push_back({nullptr, Ref<Component>(c), Time::time() + delay});
        return;
    }
    if (c->destroyPending_) return;
    c->destroyPending_ = true;
    destroyQueue_.push_back({nullptr, Ref<Component>(c), 0});
}

void World::DestroyNow(GameObject* go) {
    if (!IsAlive(go)) return;
    // Disable hooks first (parent before children), then destroy hooks, then the refs go null.
    std::vector<GameObject*> all;
    go->VisitPreOrder(true, [&](const GameObject& g) {
        all.push_back(const_cast<GameObject*>(&g));
        return true;
    });
    std::vector<Ref<GameObject>> refs(all.begin(), all.end());
    for (auto& r : refs) {
        if (!r) continue;
        // Indexed, with the size read again on each pass, because a hook may add components and
        // move the vector's storage.
        for (size_t i = 0; i < r->components_.size(); ++i) {
            Component* c = r->components_[i].get();
            if (!c->destroyed_) Deactivate(c);
        }
    }
    for (auto& r : refs) {
        if (!r) continue;
        for (size_t i = 0; i < r->components_.size(); ++i) {
            Component* c = r->components_[i].get();
            if (c->destroyed_) continue;
            // Set before OnDestroy, so a DestroyNow on this component from inside its own hook
            // returns early.
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
        }
    }
    // Objects that the destroy hooks made inside the tree go with it, before their parents are freed.
    std::unordered_set<const GameObject*> known(all.begin(), all.end());
    std::vector<Ref<GameObject>> late;
    go->VisitPreOrder(true, [&](const GameObject& g) {
        if (!known.count(&g)) late.emplace_back(const_cast<GameObject*>(&g));
        return true;
    });
    for (auto& r : late)
        if (r) DestroyNow(r.get());
    // Marking dead waits until the hooks of the whole tree have run, so an OnDestroy can still
    // reach its parents, children and sibling components through refs.
    for (auto& r : refs) {
        GameObject* g = r.Raw();
        if (!r) continue;
        for (auto& c : g->components_) {
            RoutineScheduler::StopAllOf(c.get());
            c->destroyed_ = true;
            Unregister(c.get());
            c->MarkDead();
        }
        g->MarkDead();
    }
    // Only the top of the tree is unlinked; the links below it die with their objects.
    Transform* t = go->transform_;
    if (t->parent_) t->parent_->RemoveChild(t);
    else RemoveRoot(go);
    t->parent_ = nullptr;
    garbage_ = true;
}

void World::DestroyNow(Component* c) {
    if (!IsAlive(c) || c->destroyed_) return;
    Deactivate(c);
    c->destroyed_ = true;
    if (GameObject* go = c->gameObject()) go->ComponentsChanged();
    if (c->awoken_) c->OnDestroy();
    // Deactivate already stopped the routines, but OnDisable or OnDestroy may have started new
    // ones.
    RoutineScheduler::StopAllOf(c);
    Unregister(c);
    c->MarkDead();
    garbage_ = true;
}

void World::Unregister(Component* c) {
    if (c->registryIndex_ < 0) return;
    // The slot is nulled, not erased: erasing would shift the indices stored in later components
    // and disturb a RunHook loop in progress.
    registry_[static_cast<size_t>(c->registryIndex_)] = nullptr;
    c->registryIndex_ = -1;
    ++registryHoles_;
    for (int k = 0; k < Component::kFrameHookCount; ++k) {
        if (c->hookIndex_[k] < 0) continue;
        hookLists_[k][static_cast<size_t>(c->hookIndex_[k])] = nullptr;
        c->hookIndex_[k] = -1;
    }
}

void World::DestroyScene(int sceneHandle) {
    // Roots returns a copy, so DestroyNow can remove entries from roots_ during the loop.
    for (GameObject* root : Roots(sceneHandle)) DestroyNow(root);
    CollectGarbage();
}

void World::FlushDestroys(float now) {
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (it->at <= now || (!it->go && !it->component)) {
            // Due entries move to destroyQueue_ and are destroyed below in this same call. Entries
            // whose target has already died are just dropped.
            if (it->go) Destroy(it->go.get(), 0);
            if (it->component) Destroy(it->component.get(), 0);
            it = timedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // Hooks may call Destroy again; those requests run in the next round. After 64 rounds the rest
    // waits for the next flush, so hooks that keep destroying new objects cannot hang the frame.
    for (int guard = 0; guard < 64 && !destroyQueue_.empty(); ++guard) {
        std::vector<PendingDestroy> queue;
        queue.swap(destroyQueue_);
        for (auto& d : queue) {
            if (d.go) DestroyNow(d.go.get());
            if (d.component) DestroyNow(d.component.get());
        }
    }
    CollectGarbage();
}

void World::CollectGarbage() {
    if (!garbage_) return;
    garbage_ = false;
    // Components destroyed on their own leave their objects.
    for (auto& go : objects_) {
        if (!go->IsAlive()) continue;
        auto& comps = go->components_;
        if (std::any_of(comps.begin(), comps.end(), [](auto& c) { return !c->IsAlive(); }))
            std::erase_if(comps, [](auto& c) { return !c->IsAlive(); });
    }
    std::erase_if(objects_, [](auto& go) { return !go->IsAlive(); });
    CompactRegistry();
}

void World::CompactRegistry() {
    // Compacts at 64 holes or once a quarter of the slots are empty: 10 holes in 100 stay (40 <
    // 100), 25 in 100 do not.
    if (registryHoles_ < 64 && registryHoles_ * 4 < static_cast<int>(registry_.size())) return;
    std::erase(registry_, nullptr);
    for (size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = static_cast<int>(i);
    for (int k = 0; k < Component::kFrameHookCount; ++k) {
        std::erase(hookLists_[k], nullptr);
        for (size_t i = 0; i < hookLists_[k].size(); ++i) hookLists_[k][i]->hookIndex_[k] = static_cast<int32_t>(i);
    }
    registryHoles_ = 0;
}

void World::RunStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Ref<Component>> pending;
    // Swapped out first, so components queued by a Start wait for the next call.
    pending.swap(pendingStart_);
    for (auto& r : pending) {
        Component* c = r.get();
        if (!c || c->started_) continue;
        if (!c->isActiveAndEnabled()) continue; // picked up again when it is enabled
        c->started_ = true;
        c->Start();
    }
}

void World::RunHook(int kind, void (Component::*hook)()) {
    const std::vector<Component*>& list = hookLists_[kind];
    // Components attached during the loop lie beyond n and wait for the next run; the second bound
    // covers a list that shrinks meanwhile.
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->enableCalled_ || c->destroyed_) continue;
        (c->*hook)();
    }
}

// These numbers must match the bit positions in Component::frameHooks_, which decide the list a
// component is put in.
void World::RunFixedUpdate() { RunHook(0, &Component::FixedUpdate); }
void World::RunUpdate() { RunHook(1, &Component::Update); }
void World::RunLateUpdate() { RunHook(2, &Component::LateUpdate); }

// Walks the whole registry, and unlike RunHook also reaches enabled components whose Start has not
// run yet.
void World::BroadcastFocus(bool focused) {
    size_t n = registry_.size();
    for (size_t i = 0; i < n && i < registry_.size(); ++i)
        if (Component* c = registry_[i]; c && c->enableCalled_ && !c->destroyed_) c->OnApplicationFocus(focused);
}

void World::BroadcastPause(bool paused) {
    size_t n = registry_.size();
    for (size_t i = 0; i < n && i < registry_.size(); ++i)
        if (Component* c = registry_[i]; c && c->enableCalled_ && !c->destroyed_) c->OnApplicationPause(paused);
}

void World::MoveToScene(GameObject* go, int sceneHandle) {
    go->VisitPreOrder(true, [&](const GameObject& g) {
        const_cast<GameObject&>(g).sceneHandle_ = sceneHandle;
        return true;
    });
}

std::vector<GameObject*> World::Roots(int sceneHandle) const {
    std::vector<GameObject*> out;
    for (GameObject* r : roots_)
        if (r->IsAlive() && r->sceneHandle_ == sceneHandle) out.push_back(r);
    return out;
}

// Scenes share roots_, so only roots of the same scene are counted: with A1, B1, A2 in the list,
// A2 has index 1. Returns -1 for an object that is not a root.
int World::RootSiblingIndex(const GameObject* go) const {
    int i = 0;
    for (GameObject* r : roots_) {
        if (r == go) return i;
        if (r->sceneHandle_ == go->sceneHandle_) ++i;
    }
    return -1;
}

void World::SetRootSiblingIndex(GameObject* go, int index) {
    RemoveRoot(go);
    int seen = 0;
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if ((*it)->sceneHandle_ != go->sceneHandle_) continue;
        if (seen++ == index) {
            roots_.insert(it, go);
            return;
        }
    }
    // The object was taken out first, so index counts the other roots of its scene. An index past
    // them, or a negative one, puts it last.
    roots_.push_back(go);
}

void World::AddRoot(GameObject* go) { roots_.push_back(go); }

void World::RemoveRoot(GameObject* go) {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    if (it != roots_.end()) roots_.erase(it);
}

size_t World::ObjectCount() const {
    size_t n = 0;
    for (auto& go : objects_)
        if (go->IsAlive()) ++n;
    return n;
}

} // namespace engine
