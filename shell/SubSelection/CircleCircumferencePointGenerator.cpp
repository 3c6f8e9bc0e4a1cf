#include "shell/SubSelection/CircleCircumferencePointGenerator.h"

#include <cmath>

std::vector<engine::Vec3> CircleCircumferencePointGenerator::GetPoints(float radius, int count) {
    std::vector<engine::Vec3> points;
    if (count <= 0) return points;
    points.reserve(static_cast<size_t>(count));
    const float step = CIRCLE_DEGREE / static_cast<float>(count);
    // The angle is accumulated in single precision, so every layout lands on the same points.
    float angle = STARTING_ANGLE;
    for (int k = 0; k < count; ++k) {
        float radians = -angle * PI_BY_180;
        points.push_back({std::cos(radians) * radius, std::sin(radians) * radius, 0});
        angle += step;
    }
    return points;
}
