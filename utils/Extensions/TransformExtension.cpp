/*
 * Searches the hierarchy by name, either depth-first through all levels or one level at a time. A
 * null parent gives null or an empty list.
 */
#include "utils/Extensions/TransformExtension.h"

namespace Library::Extensions {

using engine::Transform;

Transform* TransformExtension::FindDeepChild(const Transform* aParent, const std::string& aName) {
    if (!aParent) return nullptr;
    if (Transform* direct = aParent->Find(aName)) return direct;
    for (Transform* c : aParent->Children())
        if (Transform* deep = FindDeepChild(c, aName)) return deep;
    return nullptr;
}

std::vector<Transform*> TransformExtension::FindAllDeepChildren(const Transform* aParent, const std::string& aName) {
    std::vector<Transform*> out;
    if (!aParent) return out;
    // Find returns one match at most, so of several equally named direct children a single one is
    // listed.
    if (Transform* direct = aParent->Find(aName)) out.push_back(direct);
    for (Transform* c : aParent->Children()) {
        auto below = FindAllDeepChildren(c, aName);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

Transform* TransformExtension::FindChildIncludingInactive(const Transform* aParent, const std::string& name) {
    if (!aParent) return nullptr;
    // Compares whole names, so a slash in the name is not read as a path.
    for (Transform* c : aParent->Children())
        if (c->gameObject()->name == name) return c;
    return nullptr;
}

Transform* TransformExtension::FindByHierarchy(const Transform* aParent, const std::vector<std::string>& hierarchy) {
    const Transform* cur = aParent;
    for (const std::string& name : hierarchy) {
        // With {"A", "B"} and no A, the second round starts from null and stops here.
        if (!cur) return nullptr;
        cur = FindChildIncludingInactive(cur, name);
    }
    // An empty list hands back the const parent itself, hence the cast.
    return const_cast<Transform*>(cur);
}

} // namespace Library::Extensions
