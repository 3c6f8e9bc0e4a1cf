#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Object templates: builder functions registered by name. A builder fills in the root it is given
// (components, fields, children, bound events); creation hooks run once the whole template is built.
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;
    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    static void Clear();
};

// Makes an object from a template; null (and a log line) for an unknown name.
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
// Copies an object: one made from a template is made again from it, with the original's transform;
// otherwise components that support copying are copied.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

} // namespace engine
