#pragma once

namespace RyxBase::Core::Scripts {

// The visible world area of the scenes' 2D camera: a fixed half-height and the screen's aspect.
// One place for the framework to ask, so the app's screen-bounds helper can take it over.
struct ScreenArea {
    static constexpr float kHalfHeight = 5.76f;
    static float HalfHeight() { return kHalfHeight; }
    static float HalfWidth();
};

} // namespace RyxBase::Core::Scripts
