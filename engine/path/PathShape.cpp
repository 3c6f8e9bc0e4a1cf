/*
 * Answers world-space queries by dividing the distance by the object's scale, asking the subclass
 * in local units and transforming the result back. At scale 2, a world distance of 6 is 3 local
 * units.
 */
#include "engine/path/PathShape.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

// A path scaled unevenly is measured along its x scale.
float PathShape::Scale() const {
    float s = std::fabs(transform()->lossyScale().x);
    // A scale near zero counts as 1, since the queries divide by it.
    return s > 1e-6f ? s : 1.f;
}

float PathShape::length() const { return LocalLength() * Scale(); }

Vec3 PathShape::GetPointAtDistance(float distance) const {
    return transform()->TransformPoint(LocalPointAtDistance(distance / Scale()));
}

Vec3 PathShape::GetDirectionAtDistance(float distance) const {
    Vec3 d = transform()->TransformDirection(LocalDirectionAtDistance(distance / Scale()));
    float len = d.Length();
    return len > 1e-6f ? d * (1.f / len) : Vec3{1, 0, 0};
}

float PathShape::GetAngleAtDistance(float distance) const {
    Vec3 d = GetDirectionAtDistance(distance);
    // The result lies between -180 and 180; a path going straight up gives 90.
    return std::atan2(d.y, d.x) * kRad2Deg;
}

} // namespace engine
