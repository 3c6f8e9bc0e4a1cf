#pragma once
#include <functional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Library::Extensions {

class CustomExtensions {
public:
    // The objects of the direct children, in child order.
    static std::vector<engine::GameObject*> GetChildObjects(const engine::GameObject* parent);
    static std::vector<engine::GameObject*> GetChildObjects(const engine::Transform* parent);

    // One entry per direct child: its first T, or null where it has none.
    template <class T>
    static std::vector<T*> GetChildComponents(const engine::GameObject* parent) {
        return FetchChildComponents<T>(parent ? parent->transform() : nullptr);
    }
    template <class T>
    static std::vector<T*> GetChildComponents(const engine::Transform* parent) { return FetchChildComponents<T>(parent); }

    // The object's T; otherwise a new T, handed to initializer (when set) before it is returned.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* go, const std::function<void(T*)>& initializer = {}) {
        if (!engine::IsAlive(go)) return nullptr;
        if (T* existing = go->GetComponent<T>()) return existing;
        T* added = go->AddComponent<T>();
        if (initializer) initializer(added);
        return added;
    }

    // Always throws std::runtime_error: "<message> at <Root/.../Object> => <file> => <caller>".
    [[noreturn]] static void ThrowException(const engine::GameObject* go, std::string_view message, std::string_view caller,
                                            std::string_view path);
    [[noreturn]] static void ThrowException(const engine::GameObject* go, std::string_view message,
                                            std::source_location where = std::source_location::current()) {
        ThrowException(go, message, where.function_name(), where.file_name());
    }

private:
    static std::vector<engine::GameObject*> FetchChildObjects(const engine::Transform* parent);
    template <class T>
    static std::vector<T*> FetchChildComponents(const engine::Transform* parent) {
        std::vector<T*> out;
        if (!parent) return out;
        for (engine::Transform* child : parent->Children()) out.push_back(child->gameObject()->GetComponent<T>());
        return out;
    }
};

// Logging hook kept for callers; it writes nothing.
class ObjectExtensions {
public:
    template <class T>
    static void LogInEditor(const T&, std::string_view message, engine::LogLevel kind = engine::LogLevel::Info,
                            std::string_view caller = {}, std::string_view path = {}) {}
};

} // namespace Library::Extensions
