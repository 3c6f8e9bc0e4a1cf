#include "engine/path/CurvePath.h"

#include "engine/core/Transform.h"

namespace engine {

void CurvePath::SetPoints(std::vector<Vec3> localPoints, int samplesPerPiece) { path_ = SmoothPath(localPoints, samplesPerPiece); }

float CurvePath::GetClosestDistanceAlongPath(Vec3 worldPoint) const {
    Vec3 local = transform()->InverseTransformPoint(worldPoint);
    local.z = 0; // the path lies in its object's plane
    return path_.DistanceOfNearestPoint(local) * Scale();
}

} // namespace engine
