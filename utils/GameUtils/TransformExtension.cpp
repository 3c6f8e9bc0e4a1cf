/*
 * Collects transforms from an object hierarchy and filters them by the name, layer or tag of their
 * game objects. Direct-child queries test each child while walking, whereas the deep queries first
 * flatten the tree into a list and then filter that list. Layer names are resolved to an index
 * once, before the walk, so both layer overloads compare plain integers. A null starting transform
 * gives an empty list.
 */
#include "utils/GameUtils/TransformExtension.h"

#include "utils/PlatformSeams.h"

namespace NUX::GameUtils {

namespace {
using engine::Transform;
using List = TransformExtension::List;

// The filter receives the game object by reference, so each child must have one; only the starting
// transform is checked for null.
template <class Keep>
List ChildrenWhere(const Transform* t, Keep keep) {
    List out;
    if (!t) return out;
    for (Transform* c : t->Children())
        if (keep(*c->gameObject())) out.push_back(c);
    return out;
}

// Recurses depth first: for children A and B, with A1 under A, it appends A, A1, B. It
// dereferences t unchecked, so callers test for null first.
void AppendDescendants(const Transform* t, List& out) {
    for (Transform* c : t->Children()) {
        out.push_back(c);
        AppendDescendants(c, out);
    }
}

template <class Keep>
List Where(const List& all, Keep keep) {
    List out;
    for (Transform* t : all)
        if (keep(*t->gameObject())) out.push_back(t);
    return out;
}
} // namespace

List TransformExtension::GetChildren(const Transform* t) {
    return ChildrenWhere(t, [](const engine::GameObject&) { return true; });
}
List TransformExtension::GetChildrenByName(const Transform* t, const std::string& name) {
    return ChildrenWhere(t, [&](const engine::GameObject& go) { return go.name == name; });
}
List TransformExtension::GetChildrenByLayer(const Transform* t, const std::string& layerName) {
    // A name the layer lookup answers with -1 matches only objects whose layer is itself -1.
    return GetChildrenByLayer(t, PlatformSeams::NameToLayer(layerName));
}
List TransformExtension::GetChildrenByLayer(const Transform* t, int layerIndex) {
    return ChildrenWhere(t, [&](const engine::GameObject& go) { return go.layer == layerIndex; });
}
List TransformExtension::GetChildrenByTag(const Transform* t, const std::string& tagName) {
    return ChildrenWhere(t, [&](const engine::GameObject& go) { return go.CompareTag(tagName); });
}

List TransformExtension::FindAllDeepChildren(const Transform* t) {
    List out;
    if (!t) return out;
    // The cast is needed because the list holds non-const pointers while t arrives const. Pushing
    // t before the walk keeps parents ahead of their descendants.
    out.push_back(const_cast<Transform*>(t));
    AppendDescendants(t, out);
    return out;
}

List TransformExtension::GetAllDeepChildren(const Transform* t) {
    List out;
    if (t) AppendDescendants(t, out);
    return out;
}
List TransformExtension::GetAllDeepChildrenByName(const Transform* t, const std::string& name) {
    // No null check is needed here, since a null t gives an empty list to filter.
    return Where(FindAllDeepChildren(t), [&](const engine::GameObject& go) { return go.name == name; });
}
List TransformExtension::GetAllDeepChildrenByLayer(const Transform* t, const std::string& layerName) {
    return GetAllDeepChildrenByLayer(t, PlatformSeams::NameToLayer(layerName));
}
List TransformExtension::GetAllDeepChildrenByLayer(const Transform* t, int layerIndex) {
    return Where(FindAllDeepChildren(t), [&](const engine::GameObject& go) { return go.layer == layerIndex; });
}
List TransformExtension::GetAllDeepChildrenByTag(const Transform* t, const std::string& tagName) {
    return Where(FindAllDeepChildren(t), [&](const engine::GameObject& go) { return go.CompareTag(tagName); });
}

} // namespace NUX::GameUtils
