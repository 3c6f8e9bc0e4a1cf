#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Library::Extensions {

// Name searches that reach inactive objects, path lookups and component gathering over the
// hierarchy, in child order with each node before its descendants.
class TransformExtension {
public:
    // The child lookup (a direct child, or a "a/b" path) on aParent, then on each child in order;
    // a direct child is preferred over a deeper match in an earlier branch.
    static engine::Transform* FindDeepChild(const engine::Transform* aParent, const std::string& aName);
    // At each node the child found by the child lookup, then the same for each child in order.
    static std::vector<engine::Transform*> FindAllDeepChildren(const engine::Transform* aParent, const std::string& aName);
    static engine::Transform* FindChildIncludingInactive(const engine::Transform* aParent, const std::string& name);
    // One level per name; aParent itself for an empty list.
    static engine::Transform* FindByHierarchy(const engine::Transform* aParent, const std::vector<std::string>& hierarchy);

    // Finds or makes the child (at local position zero), then finds its T or adds a TDefault.
    // True when a component was added; returnComponent is null when the added one is not a T.
    template <class T, class TDefault = T>
    static bool FetchComponentInChild(engine::Transform* parent, const std::string& childName, T*& returnComponent) {
        returnComponent = nullptr;
        if (!parent) return false;
        engine::Transform* child = parent->Find(childName);
        if (!child) {
            auto* go = engine::GameObject::Create(childName, parent);
            child = go->transform();
            child->SetLocalPosition({0, 0, 0});
        }
        if (T* existing = child->gameObject()->GetComponent<T>()) {
            returnComponent = existing;
            return false;
        }
        auto* added = child->gameObject()->AddComponent<TDefault>();
        returnComponent = dynamic_cast<T*>(static_cast<engine::Component*>(added));
        return true;
    }

    // The first T of parent (when checkParent) and of every descendant; true when any was found.
    template <class T>
    static bool GetAllComponentsInDeepChildren(const engine::Transform* parent, std::vector<T*>& returnComponents, bool checkParent) {
        returnComponents.clear();
        if (!parent) return false;
        if (checkParent)
            if (T* c = parent->gameObject()->GetComponent<T>()) returnComponents.push_back(c);
        CollectBelow(parent, {}, returnComponents);
        return !returnComponents.empty();
    }

    // The first T on the transform itself, else on its parent, and so on up to the root.
    template <class T>
    static T* GetComponentInParentRecursivly(const engine::Transform* thisTransform) {
        for (const engine::Transform* t = thisTransform; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    // Appends the first T of every descendant, skipping each listed transform and all below it.
    template <class T>
    static void GetComponentsInChildren(const engine::Transform* thisTransform, const std::vector<engine::Transform*>& excludeParents,
                                        std::vector<T*>& list) {
        if (thisTransform) CollectBelow(thisTransform, excludeParents, list);
    }

private:
    template <class T>
    static void CollectBelow(const engine::Transform* t, const std::vector<engine::Transform*>& exclude, std::vector<T*>& out) {
        for (engine::Transform* c : t->Children()) {
            bool skip = false;
            for (auto* e : exclude) skip = skip || e == c;
            if (skip) continue;
            if (T* comp = c->gameObject()->GetComponent<T>()) out.push_back(comp);
            CollectBelow(c, exclude, out);
        }
    }
};

} // namespace Library::Extensions
