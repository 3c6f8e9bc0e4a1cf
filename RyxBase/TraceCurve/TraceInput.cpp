/*
 * Turns touches or the mouse into brush movement along the figure's points, and into events,
 * progress and strokes for the painter. The place on the path is the pair geometryIndex_ and
 * pointIndex_, and the brush slides from that point toward its neighbour in MoveDirection. A press
 * on the brush starts a drag; a drag step repeats PathTest, which calls ForwardStep or
 * BackwardStep, then places the brush and queues the stroke. Between shapes that do not continue,
 * the mover takes over and Update reads no input until it is done.
 */
#include "RyxBase/TraceCurve/TraceInput.h"

#include <algorithm>
#include <cmath>

#include "RyxBase/TraceCurve/MathHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace TraceCurve {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kMoveEps = 1e-10f;
float DistXY(Vec3 a, Vec3 b) { return (a.xy() - b.xy()).Length(); }
float DistXY(Vec2 a, Vec3 b) { return (a - b.xy()).Length(); }
} // namespace

// ---- derived values ----

const std::vector<GeometryData>& TraceInput::Segments() const {
    // The result refers to the container's own list and goes stale when UpdateSegments replaces
    // that list, so it must not be held across an event call.
    static const std::vector<GeometryData> none;
    auto* c = GeometryContainer.get();
    return c ? c->SegmentsData : none;
}

bool TraceInput::HasPoints() const {
    const auto& s = Segments();
    return geometryIndex_ >= 0 && geometryIndex_ < static_cast<int>(s.size()) &&
           !s[static_cast<size_t>(geometryIndex_)].Points.empty();
}

const std::vector<Vec3>& TraceInput::Points() const {
    static const std::vector<Vec3> none;
    return HasPoints() ? Segments()[static_cast<size_t>(geometryIndex_)].Points : none;
}

int TraceInput::LastPointIndex() const { return static_cast<int>(Points().size()) - 1; }
int TraceInput::LastGeometryIndex() const { return static_cast<int>(Segments().size()) - 1; }

Vec3 TraceInput::CurrentPoint() const {
    const auto& p = Points();
    if (p.empty()) return {};
    return p[static_cast<size_t>(std::clamp(pointIndex_, 0, LastPointIndex()))];
}

// At a shape's first point this looks into the shape before. Joined shapes share a point, so the
// last but one is taken: after A, B, C, a shape starting at C gets B. At the very start the point
// itself comes back, and PathTest then refuses to go further back.
Vec3 TraceInput::PreviousPoint() const {
    const auto& p = Points();
    if (p.empty()) return {};
    if (pointIndex_ > 0) return p[static_cast<size_t>(std::min(pointIndex_ - 1, LastPointIndex()))];
    if (geometryIndex_ > 0) {
        const auto& prev = Segments()[static_cast<size_t>(geometryIndex_ - 1)].Points;
        if (prev.size() >= 2) return prev[prev.size() - 2];
        if (!prev.empty()) return prev.back();
    }
    return p.front();
}

Vec3 TraceInput::NextPoint() const {
    const auto& p = Points();
    if (p.empty()) return {};
    if (pointIndex_ < LastPointIndex()) return p[static_cast<size_t>(std::max(0, pointIndex_ + 1))];
    if (geometryIndex_ < LastGeometryIndex()) {
        const auto& next = Segments()[static_cast<size_t>(geometryIndex_ + 1)].Points;
        if (next.size() >= 2) return next[1];
        if (!next.empty()) return next.front();
    }
    return p.back();
}

bool TraceInput::IsAllFiguresFinished() const {
    return pointIndex_ >= LastPointIndex() && geometryIndex_ + 1 >= static_cast<int>(Segments().size());
}

Geometry* TraceInput::CurrentGeometry() const {
    return HasPoints() ? Segments()[static_cast<size_t>(geometryIndex_)].Object.get() : nullptr;
}

engine::Transform* TraceInput::Brush() const {
    auto* p = TracePainter.get();
    return p ? p->BrushObject.get() : nullptr;
}

// ---- public operations ----

void TraceInput::SetBrushPosition() {
    if (!HasPoints()) return;
    PlaceBrush(CurrentPoint());
    UpdateBrushAngle();
}

// Stores the indices as given and does not move the brush; SetBrushPosition does that. A shape
// index out of range makes HasPoints false, while CurrentPoint clamps the point index.
void TraceInput::SetProgress(int geometry, int point) {
    geometryIndex_ = geometry;
    pointIndex_ = point;
    finished_ = geometry == LastGeometryIndex() && point == LastPointIndex();
}

// Shapes of length 3 and 2 give the ranges 0 to 3 and 3 to 5; gaps between shapes are not counted.
// RaiseProgress calls this once, so changed points need another call.
void TraceInput::InitRanges() {
    geometryRanges_.clear();
    float start = 0;
    for (const auto& g : Segments()) {
        float len = 0;
        for (size_t i = 1; i < g.Points.size(); ++i) len += DistXY(g.Points[i - 1], g.Points[i]);
        geometryRanges_.push_back({start, start + len, g.Object});
        start += len;
    }
    rangesInited_ = true;
}

// ---- lifecycle ----

void TraceInput::Start() {
    if (!Camera) Camera = engine::Camera::main();
    if (engine::Camera* cam = Camera.get(); cam && !cam->orthographic) {
        engine::Log::Warning("Camera should be orthographic! Fixing it...");
        cam->orthographic = true;
    }
    if (TraceBrushMoverBase* mover = BrushMover.get()) {
        mover->Init(Brush());
        UpdateMoverAngle();
        // The callbacks hold a Ref, so they do nothing once this input is gone. They replace
        // handlers set earlier on the mover, and a mover assigned after Start is not set up here.
        engine::Ref<TraceInput> self(this);
        mover->OnMoveStarted = [self] {
            if (!self) return;
            self->UpdateBrushAngle();
            self->UpdateMoverAngle();
            if (auto* p = self->TracePainter.get()) p->SetCanDraw(false);
        };
        mover->OnMoveFinished = [self] {
            if (!self) return;
            self->UpdateBrushAngle();
            if (auto* p = self->TracePainter.get()) p->SetCanDraw(true);
        };
    }
    SetBrushPosition();
}

void TraceInput::Update() {
    if (TraceBrushMoverBase* mover = BrushMover.get(); mover && mover->IsBusy()) {
        mover->Move();
        return;
    }
    // A change of direction reopens a finished path, so tracing it the other way can raise start
    // and cancel events again.
    if (MoveDirection != previousMoveForward_) {
        finished_ = false;
        previousMoveForward_ = MoveDirection;
    }
    ReadInput();
}

// ---- input ----

Vec2 TraceInput::ToInputSpace(Vec2 screen) const {
    auto* p = TracePainter.get();
    if (p && p->IsCanvasOverlay()) return screen;
    engine::Camera* cam = Camera.get();
    if (!cam) return screen;
    return cam->ScreenToWorldPoint(Vec3(screen, 0)).xy();
}

void TraceInput::ReadInput() {
    const auto& touches = engine::Input::touches();
    for (const engine::Touch& t : touches) {
        mousePosition_ = Vec3(t.position, 0);
        clickPosition_ = ToInputSpace(t.position);
        bool ending = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        if (t.phase == engine::TouchPhase::Began && fingerId_ == -1) {
            // Set before PressTest, because a press on a dot can start the mover, which puts
            // fingerId_ back to -1. Storing the id afterwards would keep the finger held.
            fingerId_ = t.fingerId;
            // A press that misses the brush must not keep other fingers from tracing until it lifts.
            if (!PressTest()) {
                fingerId_ = -1;
                missedFingers_.insert(t.fingerId);
            }
            continue;
        }
        if (t.fingerId == fingerId_) {
            if (dragStarted_ && t.phase == engine::TouchPhase::Moved) DragStep();
            if (ending && t.fingerId == fingerId_) {
                fingerId_ = -1;
                Release();
            }
        } else if (ending && missedFingers_.erase(t.fingerId) && fingerId_ == -1) {
            Release(); // a tap anywhere still ends an unfinished trace
        }
    }
    // The first finger is mirrored as the mouse; reading both would handle one press twice.
    if (!touches.empty()) return;
    mousePosition_ = engine::Input::mousePosition();
    clickPosition_ = ToInputSpace(mousePosition_.xy());
    if (engine::Input::GetMouseButtonDown(0)) PressTest();
    // Release leaves the previous position at (-1,-1), so the next press counts as movement in its
    // own frame unless UpdateOnDown has stored the real one.
    if (engine::Input::GetMouseButton(0) && (mousePosition_.xy() - previousMousePosition_).SqrLength() >= kMoveEps &&
        dragStarted_)
        DragStep();
    if (engine::Input::GetMouseButtonUp(0)) Release();
}

bool TraceInput::PressTest() {
    auto* painter = TracePainter.get();
    engine::Transform* brush = Brush();
    if (!painter || !brush) return false;
    Vec2 size = painter->BrushBoundsSize() + painter->BrushExtraBounds;
    Vec2 half = size / 2.f;
    bool inside;
    if (auto* rect = painter->BrushRectTransform()) {
        Vec2 c = rect->position().xy();
        Vec2 mn = c - half, mx = c + half;
        inside = clickPosition_.x >= mn.x && clickPosition_.y >= mn.y && clickPosition_.x < mx.x && clickPosition_.y < mx.y;
    } else {
        Vec2 c = brush->position().xy();
        inside = std::fabs(clickPosition_.x - c.x) <= half.x && std::fabs(clickPosition_.y - c.y) <= half.y;
    }
    if (inside) DragStart();
    return inside;
}

void TraceInput::DragStart() {
    if (!finished_) OnGeometryStart.Invoke(CurrentGeometry());
    dragStarted_ = true;
    engine::Transform* brush = Brush();
    // Keeps the grip: pressed at 5.2 with the brush at 5.0, the offset is 0.2, and a finger at 6.2
    // aims at 6.0. Without it the brush would jump to the finger.
    dragOffset_ = clickPosition_ - (brush ? brush->position().xy() : Vec2{});
    if (UpdateOnDown) {
        previousMousePosition_ = mousePosition_.xy();
        if (auto* p = TracePainter.get()) {
            p->AddToRenderQueue({clickPosition_, clickPosition_});
            p->UpdateOnce = true;
        }
    }
    if (Geometry* g = CurrentGeometry(); g && g->CurveType() == Geometry::Type::Dot) CompleteDot();
}

// A dot's points coincide, so PathTest would refuse it and the step is taken directly on the
// press. Release then ends the drag, so a shape after the dot needs a new press even with
// ShouldContinue set.
void TraceInput::CompleteDot() {
    engine::Transform* brush = Brush();
    if (!brush) return;
    Vec3 candidate = brush->position();
    // The finger in the figure's own space: screen pixels would be miles off world-unit points.
    if (!IsAllFiguresFinished() && MoveDirection == Move::Forward) ForwardStep(clickPosition_, candidate);
    if (MoveDirection == Move::Backward) BackwardStep(clickPosition_, candidate);
    PlaceBrush(candidate);
    RaiseProgress();
    drawPositions_.push_back(candidate.xy());
    if (auto* p = TracePainter.get()) p->AddToRenderQueue(std::move(drawPositions_));
    drawPositions_.clear();
    Release();
    if (auto* p = TracePainter.get()) p->UpdateOnce = true;
}

void TraceInput::DragStep() {
    if (Segments().empty()) {
        engine::Log::Warning("Can't find segments data!");
        return;
    }
    engine::Transform* brush = Brush();
    if (!brush) return;
    Vec3 b = brush->position();
    // A BreakRange of -1 turns this off. Once the finger strays too far the drag ends, and tracing
    // resumes with a new press.
    if (BreakRange != -1 && DistXY(clickPosition_, b) > BreakRange) {
        OnBrake.Invoke();
        dragStarted_ = false;
        return;
    }
    // The stroke begins at the brush's old place and the steps below add the points they pass, so
    // corners are drawn even when a fast finger crosses several in one frame. MaxIterationsCount
    // bounds that loop.
    drawPositions_.push_back(b.xy());
    Vec2 target = clickPosition_ - dragOffset_;
    Vec3 candidate = b;
    for (int i = 0; i < MaxIterationsCount && PathTest(target, candidate); ++i) {
    }
    TraceBrushMoverBase* mover = BrushMover.get();
    // If a step started the mover, the brush already belongs to it and must not be placed here.
    if (!mover || !mover->IsBusy()) {
        // dragStarted_ is off after a jump to a separate shape; leaving candidate out then keeps a
        // stroke from being drawn across the gap.
        if (dragStarted_ && (candidate - b).SqrLength() >= kMoveEps) drawPositions_.push_back(candidate.xy());
        PlaceBrush(candidate);
        UpdateBrushAngle();
        RaiseProgress();
    }
    if (auto* p = TracePainter.get()) p->AddToRenderQueue(std::move(drawPositions_));
    drawPositions_.clear();
    previousMousePosition_ = mousePosition_.xy();
}

// The finger has to be past the line drawn across the path at the current point, on the
// neighbour's side, otherwise the brush waits.
bool TraceInput::PathTest(Vec2 target, Vec3& candidate) {
    if (!HasPoints()) return false;
    if (MoveDirection == Move::Forward) {
        auto perp = MathHelper::GetPerpendiculars(CurrentPoint().xy(), NextPoint().xy());
        if (!IsAllFiguresFinished() && MathHelper::HalfSpace(perp[0], perp[1], target))
            return ForwardStep(target, candidate);
        return false;
    }
    auto perp = MathHelper::GetPerpendiculars(CurrentPoint().xy(), PreviousPoint().xy());
    if (MathHelper::HalfSpace(perp[0], perp[1], target)) return BackwardStep(target, candidate);
    return false;
}

bool TraceInput::ForwardStep(Vec2 finger, Vec3& candidate) {
    if (!HasPoints()) return false;
    Vec3 f(finger, 0);
    Vec3 cur = CurrentPoint(), next = NextPoint();
    // cur - next points back along the path, so t is positive for a finger behind cur. With cur
    // (0,0), next (1,0) and ConnectRadius 0.1, a finger at (0.4,0.3) gives t = -0.4 and brings the
    // brush to x = 0.4; at x = 0.95 only 0.05 is left and the index advances.
    float t = MathHelper::NearestPointOnLine(cur, cur - next, f);
    Vec3 probe;
    if (t < ConnectRadius) {
        Vec3 n = MathHelper::NearestPointOnFiniteLine(cur, next, f);
        // Taken only when nearer to next, so a finger moving back does not pull the brush back.
        if (Vec3::Distance(n, next) < Vec3::Distance(candidate, next)) candidate = n;
        probe = n;
    } else {
        probe = PreviousPoint();
    }
    if (DistXY(probe, next) >= ConnectRadius) return false;

    ++pointIndex_;
    if (pointIndex_ < LastPointIndex()) {
        candidate = CurrentPoint();
        drawPositions_.push_back(candidate.xy());
        return true;
    }
    if (IsAllFiguresFinished()) {
        candidate = NextPoint();
        drawPositions_.push_back(candidate.xy());
        finished_ = true;
        dragStarted_ = false;
        Geometry* g = CurrentGeometry();
        OnGeometryFinish.Invoke(g);
        OnAllGeometryFinish.Invoke(g);
        return false;
    }
    const GeometryData& done = Segments()[static_cast<size_t>(geometryIndex_)];
    // Copied before the event, since a handler may rebuild the segments and leave done dangling;
    // the code below looks the list up again.
    Vec3 doneLast = done.Points.back();
    OnGeometryFinish.Invoke(done.Object.get());
    ++geometryIndex_;
    pointIndex_ = 0;
    Geometry* g = CurrentGeometry();
    dragStarted_ = g && g->ShouldContinue;
    if (dragStarted_) {
        candidate = CurrentPoint();
        drawPositions_.push_back(candidate.xy());
        return true;
    }
    if (TraceBrushMoverBase* mover = BrushMover.get()) {
        float z = Brush() ? Brush()->position().z : 0.f;
        const GeometryData& now = Segments()[static_cast<size_t>(geometryIndex_)];
        mover->StartMove(Segments()[static_cast<size_t>(geometryIndex_ - 1)], {doneLast.x, doneLast.y, z}, now,
                         {CurrentPoint().x, CurrentPoint().y, z});
        // Update skips input while the mover is busy, so a lift in that time would go unseen and
        // leave the finger held.
        fingerId_ = -1;
    } else {
        candidate = CurrentPoint();
    }
    drawPositions_.push_back(doneLast.xy());
    dragStarted_ = false;
    return false;
}

// Steps toward the previous point much as ForwardStep does toward the next, but takes the nearest
// point even when the brush is already closer to prev. Reaching point 0 leaves the shape.
bool TraceInput::BackwardStep(Vec2 finger, Vec3& candidate) {
    if (!HasPoints()) return false;
    Vec3 f(finger, 0);
    Vec3 cur = CurrentPoint(), prev = PreviousPoint();
    float t = MathHelper::NearestPointOnLine(cur, cur - prev, f);
    Vec3 probe;
    if (t < ConnectRadius) {
        candidate = MathHelper::NearestPointOnFiniteLine(cur, prev, f);
        probe = candidate;
    } else {
        probe = NextPoint();
    }
    if (DistXY(probe, prev) >= ConnectRadius) return false;

    Geometry* left = CurrentGeometry();
    // The join belongs to the later shape, so on the way back it is the shape being left whose
    // ShouldContinue counts.
    bool s = left && left->ShouldContinue;
    --pointIndex_;
    if (pointIndex_ > 0) {
        candidate = CurrentPoint();
        if (!s) drawPositions_.push_back(candidate.xy());
        return dragStarted_;
    }
    if (!s) {
        OnGeometryCancel.Invoke(left);
        dragStarted_ = false;
    }
    OnGeometryFinish.Invoke(left);
    Vec3 leftFirst = Points().front();
    int leftIndex = geometryIndex_;
    --geometryIndex_;
    // Going back past the first shape completes the backward trace, so the indices return to 0 and
    // the all-finished event is raised.
    if (geometryIndex_ < 0) {
        geometryIndex_ = 0;
        pointIndex_ = 0;
        finished_ = true;
        candidate = CurrentPoint();
        OnAllGeometryFinish.Invoke(CurrentGeometry());
        return false;
    }
    pointIndex_ = LastPointIndex();
    if (s) {
        candidate = CurrentPoint();
        return dragStarted_;
    }
    if (TraceBrushMoverBase* mover = BrushMover.get()) {
        float z = Brush() ? Brush()->position().z : 0.f;
        mover->StartMove(Segments()[static_cast<size_t>(leftIndex)], {leftFirst.x, leftFirst.y, z},
                         Segments()[static_cast<size_t>(geometryIndex_)], {CurrentPoint().x, CurrentPoint().y, z});
        fingerId_ = -1;
    } else {
        candidate = CurrentPoint();
    }
    drawPositions_.push_back(leftFirst.xy());
    OnGeometryCancel.Invoke(CurrentGeometry());
    dragStarted_ = false;
    return false;
}

void TraceInput::Release() {
    // A finished path is not reported as cancelled. Mouse releases and missed taps come here too,
    // even when no drag was running.
    if (!finished_) OnGeometryCancel.Invoke(CurrentGeometry());
    previousMousePosition_ = {-1, -1};
    dragStarted_ = false;
    dragOffset_ = {};
}

void TraceInput::RaiseProgress() {
    if (!HasPoints()) return;
    if (!rangesInited_) InitRanges();
    if (geometryRanges_.empty() || geometryIndex_ >= static_cast<int>(geometryRanges_.size())) return;
    const auto& pts = Points();
    float along = 0;
    int upTo = std::clamp(pointIndex_, 0, LastPointIndex());
    for (int i = 1; i <= upTo; ++i) along += DistXY(pts[static_cast<size_t>(i - 1)], pts[static_cast<size_t>(i)]);
    engine::Transform* brush = Brush();
    float toBrush = brush ? DistXY(CurrentPoint(), brush->position()) : 0.f;
    // With ranges 0 to 3 and 3 to 5, a brush 1 past the start of the second shape gives (3 + 0 +
    // 1) / 5 = 0.8, leaving Eps aside. Taking Eps off the total lets a full trace reach 1 despite
    // rounding, and a figure without length counts as 1.
    float total = geometryRanges_.back().End - Eps;
    float value = total > 0 ? (geometryRanges_[static_cast<size_t>(geometryIndex_)].Start + along + toBrush) / total : 1.f;
    progress_ = std::clamp(value, 0.f, 1.f);
    OnProgress.Invoke(progress_);
}

float TraceInput::BrushAngle() const {
    Vec3 cur = CurrentPoint(), next = NextPoint();
    float offset = TracePainter ? TracePainter->BrushAngleOffset : 0.f;
    // Measured from next back to cur: a path heading right gives 180 degrees and one heading down
    // 90, before the offset. At the end of the path both points are equal and the offset alone
    // remains.
    return std::atan2(cur.y - next.y, cur.x - next.x) * 180.f / static_cast<float>(M_PI) + offset;
}

void TraceInput::UpdateBrushAngle() {
    auto* p = TracePainter.get();
    engine::Transform* brush = Brush();
    if (!p || !brush || !p->SetBrushAngleFollowPath || !HasPoints()) return;
    Vec3 e = brush->localEulerAngles();
    brush->SetLocalEulerAngles({e.x, e.y, BrushAngle()});
}

// When OnMoveStarted calls this, the indices already stand at the target shape, so the mover turns
// toward the angle needed on arrival.
void TraceInput::UpdateMoverAngle() {
    TraceBrushMoverBase* mover = BrushMover.get();
    auto* p = TracePainter.get();
    if (!mover || !p || !HasPoints()) return;
    if (p->SetBrushAngleFollowPath) mover->EnableFollowingPath(BrushAngle());
    else mover->DisableFollowingPath();
}

void TraceInput::PlaceBrush(Vec3 p) {
    engine::Transform* brush = Brush();
    if (!brush) return;
    brush->SetPosition({p.x, p.y, brush->position().z});
}

} // namespace TraceCurve
