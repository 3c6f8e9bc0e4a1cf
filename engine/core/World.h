#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;

// Owns every game object of every loaded scene, runs the component hooks and the deferred destroys.
class World {
public:
    static constexpr int kPersistentScene = -1;

    World();
    ~World();
    static World& Current();
    static bool HasCurrent();

    GameObject* CreateObject(const std::string& name);
    void OnComponentAttached(Component* c);

    // Inside a batch (object templates and scene builders) creation hooks wait until the batch ends,
    // so builders can set fields first; batches nest.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    void Activate(Component* c);
    void Deactivate(Component* c);

    void Destroy(GameObject* go, float delay);
    void Destroy(Component* c, float delay);
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);
    void DestroyScene(int sceneHandle);
    void FlushDestroys(float now);

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void BroadcastFocus(bool focused);
    void BroadcastPause(bool paused);

    int activeScene() const { return activeScene_; }
    void SetActiveScene(int handle) { activeScene_ = handle; }
    void MoveToScene(GameObject* go, int sceneHandle);
    std::vector<GameObject*> Roots(int sceneHandle) const;
    int RootSiblingIndex(const GameObject* go) const;
    void SetRootSiblingIndex(GameObject* go, int index);
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);

    size_t ObjectCount() const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

private:
    void CompactRegistry();
    void CollectGarbage();
    void Unregister(Component* c);
    void RunHook(int kind, void (Component::*hook)());

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> registry_;
    int registryHoles_ = 0;
    // Per per-frame hook, in the registry's order, the components whose class overrides it: a frame
    // walks only those, not every component of every object.
    std::vector<Component*> hookLists_[Component::kFrameHookCount];
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Component*> batchQueue_;
    int batchDepth_ = 0;
    struct PendingDestroy {
        Ref<GameObject> go;
        Ref<Component> component;
        float at;
    };
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> timedDestroys_;
    int activeScene_ = 0;
    bool garbage_ = false;
};

} // namespace engine
