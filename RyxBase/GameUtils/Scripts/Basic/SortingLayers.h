#pragma once

namespace RyxBase::GameUtils::Scripts {

// The project's sorting-layer names, back to front.
struct SortingLayers {
    static constexpr const char* Background = "Background";
    static constexpr const char* Midground = "Midground";
    static constexpr const char* Foreground = "Foreground";
    static constexpr const char* Selection = "Selection";
    static constexpr const char* UI = "UI";
    static constexpr const char* Overlay = "Overlay";
};

} // namespace RyxBase::GameUtils::Scripts
