#include "engine/path/CurvePath.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void CurvePath::SetPoints(std::vector<Vec3> localPoints, int samplesPerPiece) { path_ = SmoothPath(localPoints, samplesPerPiece); }

// Distances are measured in world units; a path scaled unevenly is measured along its x scale.
float CurvePath::Scale() const {
    float s = std::fabs(transform()->lossyScale().x);
    return s > 1e-6f ? s : 1.f;
}

float CurvePath::length() const { return path_.Length() * Scale(); }

float CurvePath::GetClosestDistanceAlongPath(Vec3 worldPoint) const {
    Vec3 local = transform()->InverseTransformPoint(worldPoint);
    local.z = 0; // the path lies in its object's plane
    return path_.DistanceOfNearestPoint(local) * Scale();
}

Vec3 CurvePath::GetPointAtDistance(float distance) const {
    return transform()->TransformPoint(path_.PointAtDistance(distance / Scale()));
}

Vec3 CurvePath::GetDirectionAtDistance(float distance) const {
    Vec3 d = transform()->TransformDirection(path_.DirectionAtDistance(distance / Scale()));
    float len = d.Length();
    return len > 1e-6f ? d * (1.f / len) : Vec3{1, 0, 0};
}

float CurvePath::GetAngleAtDistance(float distance) const {
    Vec3 d = GetDirectionAtDistance(distance);
    return std::atan2(d.y, d.x) * kRad2Deg;
}

} // namespace engine
