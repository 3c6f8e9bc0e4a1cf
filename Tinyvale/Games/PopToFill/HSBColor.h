#pragma once
#include "engine/core/Math.h"

namespace PopToFill::Scripts {

// A colour as hue (a fraction of a full turn), saturation, brightness and alpha: the hexcone model.
// Mixing in this space keeps colours bright, where mixing red, green and blue would grey them.
struct HSBColor {
    float h = 0, s = 0, b = 0, a = 1;

    HSBColor() = default;
    HSBColor(float h, float s, float b, float a) : h(h), s(s), b(b), a(a) {}
    HSBColor(float h, float s, float b) : h(h), s(s), b(b), a(1) {}
    explicit HSBColor(engine::Color c) { *this = FromColor(c); }

    static HSBColor FromColor(engine::Color c);
    static engine::Color ToColor(HSBColor hsb);
    engine::Color ToColor() const { return ToColor(*this); }
    // Hue along the shorter arc; a colour without brightness or saturation takes the other's hue.
    static HSBColor Lerp(HSBColor a, HSBColor b, float t);
};

} // namespace PopToFill::Scripts
