/*
 * Glides the brush between two given positions, one step per Move call. StartMove puts the brush
 * at From and stores the whole vector; Move takes a share of it by frame time until the distance
 * is covered, then snaps to To and reports the end.
 */
#include "RyxBase/TraceCurve/TraceBrushMover.h"

#include "engine/core/Time.h"

namespace TraceCurve {

using engine::Vec3;

void TraceBrushMover::StartMove(const GeometryData& geometryFrom, Vec3 positionFrom, const GeometryData& geometryTo,
                                Vec3 positionTo) {
    TraceBrushMoverBase::StartMove(geometryFrom, positionFrom, geometryTo, positionTo);
    if (BrushTransform) BrushTransform->SetPosition(From);
    direction = From - To;
    totalDistance = direction.Length();
}

void TraceBrushMover::Move() {
    if (!isBusy) return;
    engine::Transform* brush = BrushTransform.get();
    if (!brush) {
        isBusy = false;
        MoveStarted = false;
        return;
    }
    if (!MoveStarted) {
        MoveStarted = true;
        if (OnMoveStarted) OnMoveStarted();
    }
    // direction points from To back to From, hence the minus. Over 4 units at Speed 2, a frame of
    // 0.1 s moves 0.8, so five frames cover it.
    brush->SetPosition(brush->position() - direction * (engine::Time::deltaTime() * Speed));
    float travelled = Vec3::Distance(From, brush->position());
    if (FollowPath) {
        Vec3 e = brush->localEulerAngles();
        float turn = totalDistance > 0 ? Angle * travelled / totalDistance : Angle;
        brush->SetLocalEulerAngles({e.x, e.y, turn});
    }
    if (travelled >= totalDistance) {
        brush->SetPosition(To);
        // Drawing comes back on through the input's finish callback, for its own painter only.
        MoveStarted = false;
        isBusy = false;
        if (OnMoveFinished) OnMoveFinished();
    }
}

} // namespace TraceCurve
