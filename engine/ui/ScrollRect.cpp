/*
 * Moves the content's anchored position from drags, wheel steps and leftover velocity, and keeps
 * it within the view as movementType asks. Bounds measures both rects in the view's local space,
 * OffsetFor turns that into the correction that would bring the content back to the edges, and the
 * movers apply it through SetContentPosition. A drag runs from OnInitializePotentialDrag through
 * OnBeginDrag and OnDrag to OnEndDrag; LateUpdate measures velocity while dragging, glides or
 * springs afterwards, and raises onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace scrollmath {
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result grows with the pull but stays below viewSize: 100 units past the edge in a 200
    // unit view gives (1 - 1 / 1.275) * 200, about 43. The sign of over is kept.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // No overshoot past the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}
} // namespace scrollmath

RectTransform* ScrollRect::view() const {
    if (viewport) return viewport.get();
    return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::LocalPoint(const PointerEventData& e, Vec2& out) const {
    RectTransform* v = view();
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!v || !canvas) return false;
    Vec3 world = UiScreenToWorld(canvas, e.position);
    out = v->InverseTransformPoint({world.x, world.y, v->position().z}).xy();
    return true;
}

void ScrollRect::Bounds(Rect& cb, Rect& vb) const {
    RectTransform* v = view();
    vb = v ? v->rect() : Rect{};
    cb = {};
    if (!content || !v) return;
    Vec3 corners[4];
    content->GetWorldCorners(corners);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (auto& c : corners) {
        Vec2 p = v->InverseTransformPoint(c).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, grown around its pivot.
    Vec2 size{hi.x - lo.x, hi.y - lo.y};
    Vec2 pivot = content->pivot();
    // With a view 100 wide, content 60 wide and pivot.x 0, the missing 40 go to the right side, so
    // the content keeps its left edge.
    if (size.x < vb.width) {
        float d = vb.width - size.x;
        lo.x -= d * pivot.x;
        hi.x += d * (1 - pivot.x);
    }
    if (size.y < vb.height) {
        float d = vb.height - size.y;
        lo.y -= d * pivot.y;
        hi.y += d * (1 - pivot.y);
    }
    cb = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Gives the move that would close the gap if the content were shifted by delta first. Content
// spanning -10..290 in a view of 0..100, shifted by 30, would start at 20, so offset.x is -20. One
// edge per axis is enough, because Bounds makes the content at least as large as the view.
Vec2 ScrollRect::OffsetFor(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Rect cb, vb;
    Bounds(cb, vb);
    float minX = cb.x + delta.x, maxX = cb.xMax() + delta.x, minY = cb.y + delta.y, maxY = cb.yMax() + delta.y;
    if (horizontal) {
        if (minX > vb.x) offset.x = vb.x - minX;
        else if (maxX < vb.xMax()) offset.x = vb.xMax() - maxX;
    }
    if (vertical) {
        if (minY > vb.y) offset.y = vb.y - minY;
        else if (maxY < vb.yMax()) offset.y = vb.yMax() - maxY;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    if (!content) return;
    Vec2 cur = content->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (!(p == cur)) content->SetAnchoredPosition(p);
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect cb, vb;
    Bounds(cb, vb);
    auto axis = [](float cmin, float csize, float vmin, float vsize) {
        if (csize <= vsize + 1e-4f) return vmin > cmin ? 1.f : 0.f;
        return (vmin - cmin) / (csize - vsize);
    };
    return {axis(cb.x, cb.width, vb.x, vb.width), axis(cb.y, cb.height, vb.y, vb.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    if (!content) return;
    Rect cb, vb;
    Bounds(cb, vb);
    Vec2 p = content->anchoredPosition();
    float newMinX = vb.x - n.x * (cb.width - vb.width), newMinY = vb.y - n.y * (cb.height - vb.height);
    p.x += newMinX - cb.x;
    p.y += newMinY - cb.y;
    SetContentPosition(p);
    // LateUpdate compares with previous_, so storing the position here keeps a set from code from
    // raising onValueChanged.
    previous_ = content->anchoredPosition();
}

void ScrollRect::Scroll(Vec2 delta) {
    if (!content) return;
    Vec2 d{horizontal ? delta.x : 0, vertical ? -delta.y : 0};
    Vec2 p = content->anchoredPosition() + d * scrollSensitivity;
    // Elastic content may be scrolled past the edge here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) p = p + OffsetFor(p - content->anchoredPosition());
    SetContentPosition(p);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    // From where the finger went down, so the content stays under it past the drag threshold.
    PointerEventData start = e;
    start.position = e.pressPosition;
    if (!LocalPoint(start, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vec2 local;
    if (!LocalPoint(e, local)) return;
    // Computed from the start of the drag rather than step by step, so rounding and edge
    // corrections do not pile up and the content meets the finger again on the way back.
    Vec2 pos = contentStart_ + (local - pointerStart_);
    Vec2 offset = OffsetFor(pos - content->anchoredPosition());
    pos = pos + offset;
    if (movementType == MovementType::Elastic) {
        Rect cb, vb;
        Bounds(cb, vb);
        // offset has already put pos at the edge; a part of the overshoot is given back, in the
        // opposite direction to offset.
        if (offset.x != 0) pos.x -= scrollmath::RubberDelta(offset.x, vb.width);
        if (offset.y != 0) pos.y -= scrollmath::RubberDelta(offset.y, vb.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    if (!hasPrevious_) {
        previous_ = content->anchoredPosition();
        hasPrevious_ = true;
    }
    Vec2 offset = OffsetFor({});
    if (!dragging_ && dt > 0 && (offset.SqrLength() > 0 || velocity_.SqrLength() > 0)) {
        Vec2 pos = content->anchoredPosition();
        float* p[2] = {&pos.x, &pos.y};
        float* v[2] = {&velocity_.x, &velocity_.y};
        float off[2] = {offset.x, offset.y};
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && off[a] != 0) {
                float speed = *v[a];
                *p[a] = scrollmath::SmoothDamp(*p[a], *p[a] + off[a], speed, elasticity, dt);
                *v[a] = std::fabs(speed) < 1 ? 0 : speed;
                if (std::fabs(off[a]) < 0.01f) *p[a] += off[a];
            } else if (inertia) {
                *v[a] *= std::pow(decelerationRate, dt);
                // decelerationRate is the share of speed left after one second: at 0.135 and 60
                // frames a second, a frame keeps about 97%. Under 1 unit a second the axis stops,
                // which ends the glide.
                if (std::fabs(*v[a]) < 1) *v[a] = 0;
                *p[a] += *v[a] * dt;
            } else {
                *v[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vec2 o = OffsetFor(pos - content->anchoredPosition());
            pos = pos + o;
            if (o.x != 0) velocity_.x = 0;
            if (o.y != 0) velocity_.y = 0;
        }
        SetContentPosition(pos);
    }
    if (dragging_ && inertia && dt > 0) {
        Vec2 now = content->anchoredPosition();
        Vec2 fresh{(now.x - previous_.x) / dt, (now.y - previous_.y) / dt};
        // Velocity is blended over about a tenth of a second, so one uneven frame before release
        // does not set the glide: at 60 frames a second k is about 0.17.
        float k = std::min(1.f, dt * 10);
        velocity_ = {velocity_.x + (fresh.x - velocity_.x) * k, velocity_.y + (fresh.y - velocity_.y) * k};
    }
    // previous_ is updated after the velocity was taken from it, so the order of these blocks
    // matters.
    Vec2 now = content->anchoredPosition();
    if (!(now == previous_)) {
        previous_ = now;
        onValueChanged.Invoke(normalizedPosition());
    }
}

} // namespace engine::ui
