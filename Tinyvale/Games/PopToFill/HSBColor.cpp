/*
 * Converts colours between red-green-blue and hue-saturation-brightness and blends them in the
 * latter. A caller turns two colours into HSBColor with FromColor, mixes them with Lerp and goes
 * back with ToColor. Hue is stored as a fraction of a turn, while the arithmetic works in degrees.
 */
#include "Tinyvale/Games/PopToFill/HSBColor.h"

#include <algorithm>
#include <cmath>

namespace PopToFill::Scripts {

HSBColor HSBColor::FromColor(engine::Color c) {
    HSBColor out(0, 0, 0, c.a);
    float r = c.r, g = c.g, bl = c.b;
    float mx = std::max({r, g, bl});
    // Black has no hue, and returning here avoids dividing by a zero maximum below.
    if (mx <= 0) return out;
    float mn = std::min({r, g, bl});
    float dif = mx - mn;
    float hue = 0;
    if (dif > 0) {
        // Green is tested first, so it wins a tie: yellow (1, 1, 0) gives 120 + 60 * (0 - 1) / 1 =
        // 60 degrees.
        if (g == mx) hue = 120 + 60 * (bl - r) / dif;
        else if (bl == mx) hue = 240 + 60 * (r - g) / dif;
        else {
            hue = 60 * (g - bl) / dif;
            // Reds that lean to blue come out negative: (1, 0, 0.5) gives -30, kept as 330
            // degrees.
            if (hue < 0) hue += 360;
        }
    }
    out.h = hue / 360;
    out.s = dif / mx;
    out.b = mx;
    return out;
}

engine::Color HSBColor::ToColor(HSBColor hsb) {
    float r = hsb.b, g = hsb.b, bl = hsb.b;
    if (hsb.s != 0) {
        float mx = hsb.b;
        float dif = hsb.b * hsb.s;
        float mn = hsb.b - dif;
        float h = hsb.h * 360;
        if (h < 60) r = mx, g = h * dif / 60 + mn, bl = mn;
        else if (h < 120) r = -(h - 120) * dif / 60 + mn, g = mx, bl = mn;
        else if (h < 180) r = mn, g = mx, bl = (h - 120) * dif / 60 + mn;
        else if (h < 240) r = mn, g = -(h - 240) * dif / 60 + mn, bl = mx;
        else if (h < 300) r = (h - 240) * dif / 60 + mn, g = mn, bl = mx;
        else if (h <= 360) r = mx, g = mn, bl = -(h - 360) * dif / 60 + mn;
        else r = g = bl = 0;
    }
    return {std::clamp(r, 0.f, 1.f), std::clamp(g, 0.f, 1.f), std::clamp(bl, 0.f, 1.f), hsb.a};
}

HSBColor HSBColor::Lerp(HSBColor a, HSBColor b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    float h, s;
    if (a.b == 0) h = b.h, s = b.s;
    else if (b.b == 0) h = a.h, s = a.s;
    else {
        if (a.s == 0) h = b.h;
        else if (b.s == 0) h = a.h;
        else {
            float from = a.h * 360, to = b.h * 360;
            // From 350 to 10 degrees the raw difference is -340; the loops turn it into 20, so
            // halfway is 360, wrapped to 0.
            float delta = to - from;
            while (delta > 180) delta -= 360;
            while (delta <= -180) delta += 360;
            float deg = from + delta * t;
            while (deg < 0) deg += 360;
            while (deg >= 360) deg -= 360;
            h = deg / 360;
        }
        s = a.s + (b.s - a.s) * t;
    }
    return {h, s, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace PopToFill::Scripts
