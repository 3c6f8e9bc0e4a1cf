/*
 * Offers static queries that turn a transform into a list of its children or descendants, and
 * templates that turn those lists into lists of components. Each component query runs the matching
 * transform query first and then passes the result through one shared filter, so name, layer and
 * tag rules live in a single place. The class keeps no state, and every call builds a new list,
 * which does not follow later changes to the hierarchy.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace NUX::GameUtils {

// Child and descendant lists with name, layer and tag filters. Inactive objects are included;
// order is child order, each node before its descendants. Layer names go through the layer table.
class TransformExtension {
public:
    using List = std::vector<engine::Transform*>;

    // The pointers in a returned list carry no ownership; they are usable only while the
    // transforms they point to exist.
    static List GetChildren(const engine::Transform* t);
    static List GetChildrenByName(const engine::Transform* t, const std::string& name);
    static List GetChildrenByLayer(const engine::Transform* t, const std::string& layerName);
    static List GetChildrenByLayer(const engine::Transform* t, int layerIndex);
    static List GetChildrenByTag(const engine::Transform* t, const std::string& tagName);

    // Every descendant, without t itself.
    static List GetAllDeepChildren(const engine::Transform* t);
    // t itself and every descendant, kept when they match.
    static List GetAllDeepChildrenByName(const engine::Transform* t, const std::string& name);
    // The string overload looks up the index and hands over to the integer one, so a caller that
    // repeats a query can resolve the name once and pass the index.
    static List GetAllDeepChildrenByLayer(const engine::Transform* t, const std::string& layerName);
    static List GetAllDeepChildrenByLayer(const engine::Transform* t, int layerIndex);
    static List GetAllDeepChildrenByTag(const engine::Transform* t, const std::string& tagName);

    // The same lists, each entry replaced by its T; entries without a T are dropped.
    template <class T> static std::vector<T*> GetChildrenComponent(const engine::Transform* t) { return FilterChildrenWithComponent<T>(GetChildren(t)); }
    // The name is tested on the transform's game object, not on the component, and only matching
    // objects are asked for a T.
    template <class T> static std::vector<T*> GetChildrenComponentByName(const engine::Transform* t, const std::string& name) { return FilterChildrenWithComponent<T>(GetChildrenByName(t, name)); }
    template <class T> static std::vector<T*> GetChildrenComponentByLayer(const engine::Transform* t, const std::string& layerName) { return FilterChildrenWithComponent<T>(GetChildrenByLayer(t, layerName)); }
    template <class T> static std::vector<T*> GetChildrenComponentByLayer(const engine::Transform* t, int layerIndex) { return FilterChildrenWithComponent<T>(GetChildrenByLayer(t, layerIndex)); }
    template <class T> static std::vector<T*> GetChildrenComponentByTag(const engine::Transform* t, const std::string& tagName) { return FilterChildrenWithComponent<T>(GetChildrenByTag(t, tagName)); }
    // Leaves out a T on t itself, because the underlying list starts below t. The name, layer and
    // tag variants that follow do consider t, so switching between them can change whether the
    // starting object's own component is returned.
    template <class T> static std::vector<T*> GetAllDeepChildrenComponent(const engine::Transform* t) { return FilterChildrenWithComponent<T>(GetAllDeepChildren(t)); }
    template <class T> static std::vector<T*> GetAllDeepChildrenComponentByName(const engine::Transform* t, const std::string& name) { return FilterChildrenWithComponent<T>(GetAllDeepChildrenByName(t, name)); }
    template <class T> static std::vector<T*> GetAllDeepChildrenComponentByLayer(const engine::Transform* t, const std::string& layerName) { return FilterChildrenWithComponent<T>(GetAllDeepChildrenByLayer(t, layerName)); }
    template <class T> static std::vector<T*> GetAllDeepChildrenComponentByLayer(const engine::Transform* t, int layerIndex) { return FilterChildrenWithComponent<T>(GetAllDeepChildrenByLayer(t, layerIndex)); }
    template <class T> static std::vector<T*> GetAllDeepChildrenComponentByTag(const engine::Transform* t, const std::string& tagName) { return FilterChildrenWithComponent<T>(GetAllDeepChildrenByTag(t, tagName)); }

private:
    // t itself followed by every descendant.
    static List FindAllDeepChildren(const engine::Transform* t);
    // Makes one component request per transform and keeps the input order. Because misses are
    // skipped, positions do not line up with the input: for transforms A, B, C where B has no T,
    // the result is A's T and then C's T, at indices 0 and 1.
    template <class T>
    static std::vector<T*> FilterChildrenWithComponent(const List& transforms) {
        std::vector<T*> out;
        // Entries are dereferenced without a check, so a list passed in must hold no null pointers
        // and each transform must have a game object.
        for (engine::Transform* t : transforms)
            if (T* c = t->gameObject()->GetComponent<T>()) out.push_back(c);
        return out;
    }
};

} // namespace NUX::GameUtils
