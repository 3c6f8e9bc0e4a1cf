#pragma once
#include "RyxBase/TraceCurve/TraceBrushMoverBase.h"

namespace TraceCurve {

// Glides the brush in a straight line; a move takes 1 / Speed seconds whatever its length.
class TraceBrushMover : public TraceBrushMoverBase {
public:
    float Speed = 1;

    void StartMove(const GeometryData& geometryFrom, engine::Vec3 positionFrom, const GeometryData& geometryTo,
                   engine::Vec3 positionTo) override;
    void Move() override;

private:
    engine::Vec3 direction{};
    float totalDistance = 0;
};

} // namespace TraceCurve
