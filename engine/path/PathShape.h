#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A path laid out in its object's space and asked in world space: the point and forward direction at a
// distance along it. Distances past either end stop at that end. The shape is read through the
// transform at each query, so the path moves, turns and scales with its object; distances are world
// units (the object's scale on x). CurvePath and SplinePath are the two shapes; SplineFollower walks
// either.
class PathShape : public Component {
public:
    float length() const;
    Vec3 GetPointAtDistance(float distance) const;
    // Unit forward direction of the path at a distance, in world space.
    Vec3 GetDirectionAtDistance(float distance) const;
    // The z angle (degrees) that turns an object's right (x) axis along the path at a distance.
    float GetAngleAtDistance(float distance) const;

protected:
    // The same, in the object's own space and units.
    virtual float LocalLength() const = 0;
    virtual Vec3 LocalPointAtDistance(float distance) const = 0;
    virtual Vec3 LocalDirectionAtDistance(float distance) const = 0;
    float Scale() const;
};

} // namespace engine
