/*
 * Maps a component type and property name to the functions that find, read and write it. Register
 * fills one table, Find looks up a whole entry, and Resolve turns a clip's property path into an
 * entry plus channel index. The table starts with the Transform and GameObject entries on first
 * use, so registrations can come from static initializers in any order.
 */
#include "engine/anim/AnimationBindings.h"

#include <map>
#include <mutex>

#include "engine/core/Transform.h"

namespace engine {

int PropertyAccess::channelCount() const {
    switch (type) {
    case AnimatedValueType::Vector3: return 3;
    case AnimatedValueType::Color: return 4;
    case AnimatedValueType::Text: return 0;
    default: return 1;
    }
}

int PropertyAccess::Channel(const std::string& name) const {
    switch (type) {
    case AnimatedValueType::Vector3:
        if (name == "x") return 0;
        if (name == "y") return 1;
        if (name == "z") return 2;
        return -1;
    case AnimatedValueType::Color:
        if (name == "r") return 0;
        if (name == "g") return 1;
        if (name == "b") return 2;
        if (name == "a") return 3;
        return -1;
    default:
        return name.empty() ? 0 : -1;
    }
}

namespace {

using Table = std::map<std::string, PropertyAccess, std::less<>>;

// The line break keeps the parts apart: "AB" with "C" and "A" with "BC" stay different keys.
std::string Key(const std::string& type, const std::string& prop) { return type + '\n' + prop; }

void AddBuiltIns(Table& t) {
    auto vec3 = [&](const char* prop, void (Transform::*set)(Vec3), Vec3 (Transform::*get)() const, bool angular) {
        PropertyAccess a;
        a.type = AnimatedValueType::Vector3;
        a.angular = angular;
        a.find = [](GameObject& go) -> Object* { return go.transform(); };
        // The member pointer is captured by value because the lambda outlives this call.
        a.set = [set](Object& o, const float* v) { (static_cast<Transform&>(o).*set)(Vec3{v[0], v[1], v[2]}); };
        a.get = [get](const Object& o, float* v) {
            Vec3 p = (static_cast<const Transform&>(o).*get)();
            v[0] = p.x, v[1] = p.y, v[2] = p.z;
        };
        t[Key("Transform", prop)] = std::move(a);
    };
    vec3("localPosition", &Transform::SetLocalPosition, &Transform::localPosition, false);
    vec3("localEulerAngles", &Transform::SetLocalEulerAngles, &Transform::localEulerAngles, true);
    vec3("localScale", &Transform::SetLocalScale, &Transform::localScale, false);

    PropertyAccess active;
    active.type = AnimatedValueType::Bool;
    active.find = [](GameObject& go) -> Object* { return &go; };
    // A value blended from 0 to 1 switches the object on just past the midpoint.
    active.set = [](Object& o, const float* v) { static_cast<GameObject&>(o).SetActive(v[0] > 0.5f); };
    active.get = [](const Object& o, float* v) { v[0] = static_cast<const GameObject&>(o).activeSelf() ? 1.f : 0.f; };
    t[Key("GameObject", "active")] = std::move(active);
}

std::mutex& TableMutex() {
    static std::mutex m;
    return m;
}

Table& Properties() {
    static Table table = [] {
        Table t;
        AddBuiltIns(t);
        return t;
    }();
    return table;
}

} // namespace

void AnimationBindings::Register(const std::string& type, const std::string& prop, PropertyAccess access) {
    std::lock_guard lock(TableMutex());
    Properties()[Key(type, prop)] = std::move(access);
}

// The pointer stays usable after the lock is released: map entries do not move when others are
// added, and a repeated registration overwrites the entry in place.
const PropertyAccess* AnimationBindings::Find(const std::string& type, const std::string& prop) {
    std::lock_guard lock(TableMutex());
    auto& t = Properties();
    auto it = t.find(Key(type, prop));
    return it == t.end() ? nullptr : &it->second;
}

// Find takes the lock itself, and the mutex is not recursive, so it must not be held here.
const PropertyAccess* AnimationBindings::Resolve(const std::string& type, const std::string& prop,
                                                 std::string* baseName, int* channel) {
    if (const PropertyAccess* whole = Find(type, prop)) {
        // A three-channel property needs its channel named: "localPosition" alone gives null,
        // "localPosition.y" gives that entry with channel 1.
        if (whole->channelCount() <= 1) {
            if (baseName) *baseName = prop;
            if (channel) *channel = 0;
            return whole;
        }
    }
    size_t dot = prop.rfind('.');
    if (dot == std::string::npos) return nullptr;
    std::string base = prop.substr(0, dot);
    const PropertyAccess* a = Find(type, base);
    if (!a) return nullptr;
    int ch = a->Channel(prop.substr(dot + 1));
    if (ch < 0) return nullptr;
    // Written only on success, so a failed lookup leaves the caller's variables as they were.
    if (baseName) *baseName = base;
    if (channel) *channel = ch;
    return a;
}

} // namespace engine
