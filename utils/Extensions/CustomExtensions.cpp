/*
 * Lists the objects directly below a parent and throws errors that say where in the scene and in
 * the source they arose. Both GetChildObjects overloads end in FetchChildObjects.
 */
#include "utils/Extensions/CustomExtensions.h"

#include <algorithm>

namespace Library::Extensions {

std::vector<engine::GameObject*> CustomExtensions::GetChildObjects(const engine::GameObject* parent) {
    return FetchChildObjects(parent ? parent->transform() : nullptr);
}

std::vector<engine::GameObject*> CustomExtensions::GetChildObjects(const engine::Transform* parent) {
    return FetchChildObjects(parent);
}

std::vector<engine::GameObject*> CustomExtensions::FetchChildObjects(const engine::Transform* parent) {
    std::vector<engine::GameObject*> out;
    // A null parent gives an empty list, which also covers a null object passed to
    // GetChildObjects.
    if (!parent) return out;
    for (engine::Transform* child : parent->Children()) out.push_back(child->gameObject());
    return out;
}

void CustomExtensions::ThrowException(const engine::GameObject* go, std::string_view message, std::string_view caller,
                                      std::string_view path) {
    std::vector<std::string> names;
    // Walks from the object up to the root, hence the reversal below; a null object leaves the
    // path empty.
    for (const engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) names.push_back(t->gameObject()->name);
    std::reverse(names.begin(), names.end());
    std::string objectPath;
    for (size_t i = 0; i < names.size(); ++i) objectPath += (i ? "/" : "") + names[i];

    std::string_view file = path;
    // Both slash styles are cut, then the extension: "src/ui/Shop.cpp" becomes "Shop".
    if (auto slash = file.find_last_of("/\\"); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    if (auto dot = file.rfind('.'); dot != std::string_view::npos) file = file.substr(0, dot);

    std::string text = std::string(message) + " at " + objectPath + " => " + std::string(file) + " => " + std::string(caller);
    throw std::runtime_error(text);
}

} // namespace Library::Extensions
