/*
 * Keeps the scene registry, the active scene and at most one requested load in a single static
 * state. LoadScene and LoadSceneAsync only record a request; ProcessPendingLoad later carries it
 * out through LoadSceneNow, which tears down the old scene before building the new one.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct Registered {
    std::string name;
    SceneManager::Builder builder;
};
struct SceneState {
    std::map<int, Registered> registry;
    Scene active;
    int nextHandle = 1;
    // Build index of the requested load; negative means none.
    int pending = -1;
    std::vector<std::shared_ptr<AsyncOperation>> pendingOps;
    Event<const Scene&> loaded, unloaded;
};
SceneState& S() {
    static SceneState s;
    return s;
}
} // namespace

std::vector<GameObject*> Scene::GetRootGameObjects() const { return World::Current().Roots(handle); }

void SceneManager::Register(int buildIndex, const std::string& name, Builder builder) {
    S().registry[buildIndex] = {name, std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) { return S().registry.count(buildIndex) > 0; }

void SceneManager::LoadScene(int buildIndex) {
    if (!IsRegistered(buildIndex)) {
        Log::Error("Scene " + std::to_string(buildIndex) + " is not registered; load ignored");
        return;
    }
    // A later request before the load runs replaces this one, so only the last scene asked for is
    // built.
    S().pending = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(buildIndex)) {
        Log::Error("Scene " + std::to_string(buildIndex) + " is not registered; load ignored");
        op->isDone = true; // nothing will load; callers waiting on it go on
        return op;
    }
    S().pending = buildIndex;
    // Operations pile up even when their request is replaced: all of them complete after the one
    // load that runs.
    S().pendingOps.push_back(op);
    return op;
}

Scene SceneManager::GetActiveScene() { return S().active; }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().registry.size()); }

Event<const Scene&>& SceneManager::sceneLoaded() { return S().loaded; }
Event<const Scene&>& SceneManager::sceneUnloaded() { return S().unloaded; }

void SceneManager::LoadSceneNow(int buildIndex) {
    auto& s = S();
    auto it = s.registry.find(buildIndex);
    if (it == s.registry.end()) {
        Log::Error("Scene " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    World& w = World::Current();
    if (s.active.isLoaded) {
        // A copy, so handlers see isLoaded false while the active scene still names the old one.
        Scene old = s.active;
        w.DestroyScene(old.handle);
        old.isLoaded = false;
        s.unloaded.Invoke(old);
    }
    Scene next;
    next.handle = s.nextHandle++;
    next.buildIndex = buildIndex;
    next.name = it->second.name;
    next.isLoaded = true;
    // Set before the builder runs, so GetActiveScene() inside it already returns the new scene.
    s.active = next;
    w.SetActiveScene(next.handle);
    w.BeginBatch();
    it->second.builder();
    w.EndBatch();
    s.loaded.Invoke(next);
}

bool SceneManager::ProcessPendingLoad() {
    auto& s = S();
    if (s.pending < 0) return false;
    int index = s.pending;
    // The request and its operations are taken out before loading, so a load asked for by a
    // builder or handler stays queued for the next call.
    s.pending = -1;
    auto ops = std::move(s.pendingOps);
    s.pendingOps.clear();
    LoadSceneNow(index);
    for (auto& op : ops) {
        op->progress = 1;
        op->isDone = true;
        op->completed.Invoke();
    }
    return true;
}

// Registered scenes and the handle counter survive, so handles are not reused after a reset.
void SceneManager::Reset() {
    auto& s = S();
    s.active = Scene{};
    s.pending = -1;
    s.pendingOps.clear();
    s.loaded.RemoveAll();
    s.unloaded.RemoveAll();
}

} // namespace engine
