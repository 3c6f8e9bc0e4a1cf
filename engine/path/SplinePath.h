#pragma once
#include <vector>

#include "engine/path/CatmullRomSpline.h"
#include "engine/path/PathShape.h"

namespace engine {

// A Catmull-Rom spline through points given in its object's space, asked in world space and measured
// by its true arc length.
class SplinePath : public PathShape {
public:
    void SetPoints(std::vector<Vec3> localPoints) { spline_ = CatmullRomSpline(std::move(localPoints)); }
    const CatmullRomSpline& spline() const { return spline_; } // in the object's space

    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<SplinePath>(); }

protected:
    float LocalLength() const override { return spline_.Length(); }
    Vec3 LocalPointAtDistance(float d) const override { return spline_.PointAtDistance(d); }
    Vec3 LocalDirectionAtDistance(float d) const override { return spline_.DirectionAtDistance(d); }

private:
    CatmullRomSpline spline_;
};

} // namespace engine
