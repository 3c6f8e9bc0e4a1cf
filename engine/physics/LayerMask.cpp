/*
 * Keeps one process-wide table of 32 layer names and converts between names, layer numbers and bit
 * masks. The lookups read the same table that SetLayerName changes, so a renamed user layer is
 * found under its new name at once.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kFirstUserLayer = 8;

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Interaction Layer";
        return n;
    }();
    return names;
}
} // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return "";
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    unsigned mask = 0;
    for (const auto& n : names) {
        int layer = NameToLayer(n);
        // Shifting an unsigned 1 keeps layer 31 well defined. "Water" and "UI" give 16 | 32 = 48.
        if (layer >= 0) mask |= 1u << layer;
        else Log::Warning("LayerMask: unknown layer name \"" + n + "\"");
    }
    return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < kFirstUserLayer || layer >= kLayerCount) return false;
    Names()[static_cast<size_t>(layer)] = name;
    return true;
}

} // namespace engine
