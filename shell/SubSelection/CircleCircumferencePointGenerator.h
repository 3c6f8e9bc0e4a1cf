#pragma once
#include <vector>

#include "engine/core/Math.h"

// Points spread evenly on a circle, the first at the top and the rest clockwise.
struct CircleCircumferencePointGenerator {
    static constexpr float CIRCLE_DEGREE = 360;
    static constexpr float STARTING_ANGLE = -90;
    static constexpr float PI_BY_180 = 0.017453292f;

    static std::vector<engine::Vec3> GetPoints(float radius, int count);
};
