#pragma once
#include <cstdint>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
struct RoutineState;
class Routine;
class Coroutine;

// A behaviour attached to a game object. Hooks, in order: Awake (created), OnEnable, Start (before the
// object's first Update), then each frame FixedUpdate / Update / LateUpdate, OnDisable, OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    // Kept on the component (set as it is attached), so the many per-frame reads of it do not go
    // through the object.
    Transform* transform() const { return transform_; }
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Lookups forwarded to the owning object.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    bool CompareTag(const std::string& tag) const;

    // Routines owned by this component: the first step runs inside this call; they stop silently when
    // the object is deactivated or destroyed.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();
    // Runs `action` after `delay` seconds of scaled time, unless this component's object dies first.
    void Invoke(std::function<void()> action, float delay);
    int RunningRoutineCount() const;

    // Lifecycle hooks. The per-frame ones (FixedUpdate, Update, LateUpdate) are called only on
    // components whose class overrides them, as far as AddComponent<T> can tell from T; an override
    // must not call Component's own (empty) version.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationPause(bool paused) {}

    // Copy of serialised fields for Instantiate(original); components that can be copied override it.
    virtual bool CopyFieldsFrom(const Component& other) { return false; }
    // A fresh instance of the same concrete type, for copies of objects not made from a template.
    virtual std::unique_ptr<Component> NewInstance() const { return nullptr; }

    // The per-frame hooks, as bits of `frameHooks_`.
    enum FrameHook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllFrameHooks = 7 };
    static constexpr int kFrameHookCount = 3;
    // Which per-frame hooks T's class declares anew. An override that T cannot name from here (private
    // or protected) counts as declared.
    template <class T> static constexpr uint8_t FrameHooksOf() {
        uint8_t hooks = 0;
        if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<void (Component::*)()>; }) hooks |= kFixedUpdateHook;
        if constexpr (!requires { { &T::Update } -> std::same_as<void (Component::*)()>; }) hooks |= kUpdateHook;
        if constexpr (!requires { { &T::LateUpdate } -> std::same_as<void (Component::*)()>; }) hooks |= kLateUpdateHook;
        return hooks;
    }

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;
    friend struct RoutineAccess;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr; // the object's transform
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false; // OnEnable delivered and OnDisable not yet
    bool destroyPending_ = false;
    bool destroyed_ = false;
    bool inBatch_ = false;
    int registryIndex_ = -1;
    // Components made another way than AddComponent<T> get every per-frame hook called.
    uint8_t frameHooks_ = kAllFrameHooks;
    int32_t hookIndex_[kFrameHookCount] = {-1, -1, -1}; // in the world's list of each hook
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

} // namespace engine
