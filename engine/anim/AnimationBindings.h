#pragma once
#include <functional>
#include <type_traits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

enum class AnimatedValueType { Float, Vector3, Color, Bool, Text };

// How clips reach one property of one component type. Values travel as up to four floats
// (x y z, or r g b a); text values (sprite names) have their own setter.
struct PropertyAccess {
    AnimatedValueType type = AnimatedValueType::Float;
    bool angular = false; // blends along the shortest way round (Euler angles in degrees)
    std::function<Object*(GameObject&)> find;
    std::function<void(Object&, const float*)> set;
    std::function<void(const Object&, float*)> get; // empty when the property cannot be read back
    std::function<void(Object&, const std::string&)> setText;

    int channelCount() const;
    // "x" / "r" and so on to a channel index; "" is channel 0 of a one-value property; -1 when unknown.
    int Channel(const std::string& name) const;
};

// The registry of animatable properties by component type name and property name. The engine
// registers "Transform" (localPosition, localEulerAngles, localScale: Vector3) and "GameObject"
// (active: Bool). Other modules register their own, e.g.
//   AnimationBindings::RegisterColor<SpriteRenderer>("SpriteRenderer", "color", setter, getter);
// after which clips can key "color" channels ("color.a" alone fades). Give a getter wherever clips may
// key single channels (the others are read back) or cross-fade the property. Registering again
// replaces. Clips resolve names when they first play, so a module only has to register before that:
// from its system's first use, or from a static initializer in the component's own .cpp.
class AnimationBindings {
public:
    static void Register(const std::string& componentType, const std::string& property, PropertyAccess access);
    static const PropertyAccess* Find(const std::string& componentType, const std::string& property);
    // Splits "localPosition.x" into the registered property and its channel; null when unknown.
    static const PropertyAccess* Resolve(const std::string& componentType, const std::string& property,
                                         std::string* baseName, int* channel);

    template <class T, class Set, class Get = std::nullptr_t>
    static void RegisterFloat(const std::string& type, const std::string& prop, Set set, Get get = nullptr) {
        PropertyAccess a = Typed<T>(AnimatedValueType::Float);
        a.set = [set](Object& o, const float* v) { set(static_cast<T&>(o), v[0]); };
        if constexpr (!std::is_same_v<Get, std::nullptr_t>)
            a.get = [get](const Object& o, float* v) { v[0] = get(static_cast<const T&>(o)); };
        Register(type, prop, std::move(a));
    }
    template <class T, class Set, class Get = std::nullptr_t>
    static void RegisterVector3(const std::string& type, const std::string& prop, Set set, Get get = nullptr) {
        PropertyAccess a = Typed<T>(AnimatedValueType::Vector3);
        a.set = [set](Object& o, const float* v) { set(static_cast<T&>(o), Vec3{v[0], v[1], v[2]}); };
        if constexpr (!std::is_same_v<Get, std::nullptr_t>)
            a.get = [get](const Object& o, float* v) {
                Vec3 p = get(static_cast<const T&>(o));
                v[0] = p.x, v[1] = p.y, v[2] = p.z;
            };
        Register(type, prop, std::move(a));
    }
    template <class T, class Set, class Get = std::nullptr_t>
    static void RegisterColor(const std::string& type, const std::string& prop, Set set, Get get = nullptr) {
        PropertyAccess a = Typed<T>(AnimatedValueType::Color);
        a.set = [set](Object& o, const float* v) { set(static_cast<T&>(o), Color{v[0], v[1], v[2], v[3]}); };
        if constexpr (!std::is_same_v<Get, std::nullptr_t>)
            a.get = [get](const Object& o, float* v) {
                Color c = get(static_cast<const T&>(o));
                v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
            };
        Register(type, prop, std::move(a));
    }
    // Sprite swaps and other named values: keyed by text, stepping from key to key.
    template <class T, class Set>
    static void RegisterText(const std::string& type, const std::string& prop, Set set) {
        PropertyAccess a = Typed<T>(AnimatedValueType::Text);
        a.setText = [set](Object& o, const std::string& v) { set(static_cast<T&>(o), v); };
        Register(type, prop, std::move(a));
    }

private:
    template <class T> static PropertyAccess Typed(AnimatedValueType type) {
        PropertyAccess a;
        a.type = type;
        a.find = [](GameObject& go) -> Object* { return go.GetComponent<T>(); };
        return a;
    }
};

} // namespace engine
