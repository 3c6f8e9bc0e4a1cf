#pragma once
#include <functional>
#include <set>
#include <vector>

#include "RyxBase/TraceCurve/Geometry.h"
#include "RyxBase/TraceCurve/GeometryContainer.h"
#include "RyxBase/TraceCurve/TraceBrushMoverBase.h"
#include "RyxBase/TraceCurve/TracePainter.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace TraceCurve {

// Lets a child drag the brush along the figure: the brush moves only along the path, point by point,
// while the finger stays ahead of it; the covered positions go to the painter. Raises start, finish,
// cancel, break, progress and all-done events.
class TraceInput : public engine::Component {
public:
    enum class Move { Forward = 0, Backward = 1 };
    static constexpr int MaxIterationsCount = 256;
    static constexpr float Eps = 1e-5f;

    engine::Ref<engine::Camera> Camera;
    engine::Ref<TraceCurve::TracePainter> TracePainter;
    engine::Ref<TraceCurve::GeometryContainer> GeometryContainer;
    engine::Ref<TraceBrushMoverBase> BrushMover;
    Move MoveDirection = Move::Forward;
    // The brush reaches the next point when the finger's projection comes this close to it.
    float ConnectRadius = 0.1f;
    // Largest allowed distance between finger and brush during a drag; -1 is no limit.
    float BreakRange = -1;
    // Mark the press point at once.
    bool UpdateOnDown = false;

    engine::Event<> OnBrake;
    engine::Event<Geometry*> OnGeometryStart;
    engine::Event<Geometry*> OnGeometryFinish;
    engine::Event<Geometry*> OnGeometryCancel;
    engine::Event<Geometry*> OnAllGeometryFinish;
    engine::Event<float> OnProgress;

    // Puts the brush on the current point (z kept) when the figure has points.
    void SetBrushPosition();
    void SetProgress(int geometry, int point);
    void InitRanges();

    int geometryIndex() const { return geometryIndex_; }
    int pointIndex() const { return pointIndex_; }
    bool finished() const { return finished_; }
    bool dragStarted() const { return dragStarted_; }
    int fingerId() const { return fingerId_; }
    // The last value raised by OnProgress.
    float progress() const { return progress_; }

    void Start() override;
    void Update() override;

private:
    const std::vector<GeometryData>& Segments() const;
    bool HasPoints() const;
    const std::vector<engine::Vec3>& Points() const;
    engine::Vec3 CurrentPoint() const;
    engine::Vec3 PreviousPoint() const;
    engine::Vec3 NextPoint() const;
    int LastPointIndex() const;
    int LastGeometryIndex() const;
    bool IsAllFiguresFinished() const;
    Geometry* CurrentGeometry() const;

    engine::Transform* Brush() const;
    engine::Vec2 ToInputSpace(engine::Vec2 screen) const;
    void ReadInput();
    bool PressTest();
    void DragStart();
    void CompleteDot();
    void DragStep();
    bool PathTest(engine::Vec2 target, engine::Vec3& candidate);
    bool ForwardStep(engine::Vec2 finger, engine::Vec3& candidate);
    bool BackwardStep(engine::Vec2 finger, engine::Vec3& candidate);
    void Release();
    void RaiseProgress();
    float BrushAngle() const;
    void UpdateBrushAngle();
    void UpdateMoverAngle();
    void PlaceBrush(engine::Vec3 p);

    int geometryIndex_ = 0;
    int pointIndex_ = 0;
    bool finished_ = false;
    bool dragStarted_ = false;
    int fingerId_ = -1;
    // Fingers whose press missed the brush: they block nobody, and their lift only ends a trace when no
    // other finger is tracing.
    std::set<int> missedFingers_;
    engine::Vec3 mousePosition_{};
    engine::Vec2 clickPosition_{};
    engine::Vec2 previousMousePosition_{-1, -1};
    engine::Vec2 dragOffset_{};
    std::vector<engine::Vec2> drawPositions_;
    std::vector<GeometryRange> geometryRanges_;
    bool rangesInited_ = false;
    Move previousMoveForward_ = Move::Forward;
    float progress_ = 0;
};

} // namespace TraceCurve
