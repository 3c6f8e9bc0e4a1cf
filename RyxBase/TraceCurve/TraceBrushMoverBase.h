#pragma once
#include <functional>

#include "RyxBase/TraceCurve/Geometry.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace TraceCurve {

// Moves the brush by itself between two shapes that do not continue from one another; the trace input
// ignores the finger while it is busy.
class TraceBrushMoverBase : public engine::Component {
public:
    std::function<void()> OnMoveStarted;
    std::function<void()> OnMoveFinished;
    bool IsBusy() const { return isBusy; }

    engine::Ref<engine::Transform> BrushTransform;
    engine::Vec3 From{};
    engine::Vec3 To{};
    bool MoveStarted = false;
    bool FollowPath = false;
    float Angle = 0;

    virtual void Init(engine::Transform* t) { BrushTransform = t; }
    virtual void EnableFollowingPath(float angle) {
        Angle = angle;
        FollowPath = true;
    }
    virtual void DisableFollowingPath() { FollowPath = false; }
    virtual void StartMove(const GeometryData& geometryFrom, engine::Vec3 positionFrom, const GeometryData& geometryTo,
                           engine::Vec3 positionTo) {
        From = positionFrom;
        To = positionTo;
        isBusy = true;
    }
    // Called every frame while busy.
    virtual void Move() = 0;

protected:
    bool isBusy = false;
};

} // namespace TraceCurve
