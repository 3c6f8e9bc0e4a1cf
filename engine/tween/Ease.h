#pragma once
#include <cmath>
#include <functional>
#include <limits>

namespace engine {

// Easing curves: progress 0..1 in, eased progress out (0 at 0 and 1 at 1, apart from the documented
// overshooting families). `Unset` means "the library default" (OutQuad, changeable per engine).
enum class Ease {
    Unset,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    // Blinks between start and end; the overshoot parameter is the number of flashes (made odd, so
    // the curve lands on the end).
    Flash, InFlash, OutFlash, InOutFlash,
};

// A custom curve, e.g. from an editor curve or a lambda.
using EaseFunction = std::function<float(float)>;

// Means "the curve's usual value": overshoot 1.70158 for Back, amplitude 1 for Elastic, 3 flashes for Flash.
inline constexpr float kEaseDefaultParam = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kBackOvershoot = 1.70158f;

// `overshootOrAmplitude` is the Back overshoot, the Elastic amplitude or the Flash count; `period` is the
// Elastic period (0: 0.3, or 0.45 for InOutElastic). `Unset` evaluates as OutQuad.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = kEaseDefaultParam, float period = 0.f);

const char* EaseName(Ease ease);

} // namespace engine
