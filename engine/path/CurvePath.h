#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Motion.h"

namespace engine {

// A smooth open path through points given in its object's space, asked in world space: the distance
// along it of the place nearest a point, and the point and forward direction at a distance. Distances
// past either end stop at that end. The points are read through the transform at each query, so the
// path moves, turns and scales with its object.
class CurvePath : public Component {
public:
    void SetPoints(std::vector<Vec3> localPoints, int samplesPerPiece = 16);
    const SmoothPath& path() const { return path_; } // in the object's space
    float length() const; // in world units (the object's scale on x)

    float GetClosestDistanceAlongPath(Vec3 worldPoint) const;
    Vec3 GetPointAtDistance(float distance) const;
    // Unit forward direction of the path at a distance, in world space.
    Vec3 GetDirectionAtDistance(float distance) const;
    // The z angle (degrees) that turns an object's right (x) axis along the path at a distance.
    float GetAngleAtDistance(float distance) const;

private:
    float Scale() const;
    SmoothPath path_;
};

} // namespace engine
