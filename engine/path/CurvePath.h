#pragma once
#include <vector>

#include "engine/path/PathShape.h"
#include "engine/tween/Motion.h"

namespace engine {

// A smooth open path through points given in its object's space (Bezier pieces, see SmoothPath), asked
// in world space; it also answers the distance along it of the place nearest a point.
class CurvePath : public PathShape {
public:
    void SetPoints(std::vector<Vec3> localPoints, int samplesPerPiece = 16);
    const SmoothPath& path() const { return path_; } // in the object's space

    float GetClosestDistanceAlongPath(Vec3 worldPoint) const;

protected:
    float LocalLength() const override { return path_.Length(); }
    Vec3 LocalPointAtDistance(float d) const override { return path_.PointAtDistance(d); }
    Vec3 LocalDirectionAtDistance(float d) const override { return path_.DirectionAtDistance(d); }

private:
    SmoothPath path_;
};

} // namespace engine
