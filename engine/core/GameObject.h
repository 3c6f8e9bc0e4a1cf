#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    // Creates an object in the active scene (or in the parent's scene), active, with a Transform.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    // Name of the template this object was made from ("" when built by hand).
    std::string templateName;

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }
    int sceneHandle() const { return sceneHandle_; }
    bool IsDestroyPending() const { return destroyPending_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        raw->frameHooks_ = Component::FrameHooksOf<T>();
        if constexpr (std::is_base_of_v<Transform, T>) {
            ReplaceTransform(std::move(c));
        } else {
            Attach(std::move(c));
        }
        return raw;
    }
    Component* AddComponentInstance(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> bool TryGetComponent(T*& out) const { out = GetComponent<T>(); return out != nullptr; }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Into `results` (cleared first), which keeps its room: what a per-frame caller asks.
    template <class T> int GetComponents(std::vector<T*>& results) const {
        results.clear();
        AppendComponents(results);
        return static_cast<int>(results.size());
    }
    // Pre-order over the hierarchy (this object first); inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitPreOrder(includeInactive, [&](const GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // Into `results` (cleared first), which keeps its room.
    template <class T> int GetComponentsInChildren(std::vector<T*>& results, bool includeInactive = false) const {
        results.clear();
        VisitPreOrder(includeInactive, [&](const GameObject& go) {
            go.AppendComponents(results);
            return true;
        });
        return static_cast<int>(results.size());
    }
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (Transform* t = transform_; t; t = t->parent()) {
            GameObject* go = t->gameObject();
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (auto* c = go->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Changes whenever a component is added or destroyed, so what is read off the list can be cached.
    uint32_t componentsVersion() const { return componentsVersion_; }
    // Changes whenever any object's component list changes.
    static uint32_t anyComponentsVersion() { return anyComponentsVersion_; }

    // Visits this object and its descendants in hierarchy order; the visitor returns false to stop.
    template <class F> bool VisitPreOrder(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!visit(*this)) return false;
        for (Transform* child : transform_->Children())
            if (!child->gameObject()->VisitPreOrder(includeInactive, visit)) return false;
        return true;
    }

    static GameObject* Find(const std::string& name); // active objects only
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    template <class T> void AppendComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject();
    Component* Attach(std::unique_ptr<Component> c);
    void ReplaceTransform(std::unique_ptr<Transform> t);
    void PropagateActive(bool becameActive);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    int sceneHandle_ = 0;
    uint32_t componentsVersion_ = 0;
    static inline uint32_t anyComponentsVersion_ = 0;
    void ComponentsChanged() {
        ++componentsVersion_;
        ++anyComponentsVersion_;
    }
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const { return gameObject_->GetComponentsInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent(bool inc) const { return gameObject_->GetComponentInParent<T>(inc); }

// Destroy is deferred to the end of the frame; a delay destroys after that many seconds of scaled time.
void Destroy(GameObject* go, float delay = 0.f);
void Destroy(Component* c, float delay = 0.f);
void DestroyImmediate(GameObject* go);
void DestroyImmediate(Component* c);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* go);

} // namespace engine
