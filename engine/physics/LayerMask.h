#pragma once
#include <initializer_list>
#include <string>

namespace engine {

// The 32 object layers and their names. Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI", and the user layer 8 "Interaction Layer".
class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // -1 for an unknown name.
    static int NameToLayer(const std::string& name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Unknown names are skipped.
    static int GetMask(std::initializer_list<std::string> names);
    template <class... S> static int GetMask(const S&... names) { return GetMask({std::string(names)...}); }
    // Names a user layer (8..31); false for a built-in or out-of-range layer.
    static bool SetLayerName(int layer, const std::string& name);

    int value = 0;
};

} // namespace engine
