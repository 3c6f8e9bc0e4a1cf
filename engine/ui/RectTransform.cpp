/*
 * Keeps a rectangle anchored inside its parent's. The anchored position is not stored but derived
 * from the local position, the anchors and seenParent_, the parent's rect at the last sync.
 * Getters read that stored rect, so a change of the parent reaches them through SyncWithParent.
 * SizeChanged syncs the children, and each child whose own size changes passes it on.
 */
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return {};
}

Vec2 RectTransform::AnchorReference(const Rect& pr) const {
    Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x, anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vec2 RectTransform::anchoredPosition() const {
    Vec2 ref = AnchorReference(seenParent_);
    Vec3 lp = localPosition();
    return {lp.x - ref.x, lp.y - ref.y};
}

Vec3 RectTransform::anchoredPosition3D() const {
    Vec2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

// A parent 400 wide with anchors 0.25 and 0.75 and a size delta of -20 gives 180; with equal
// anchors the delta is the whole size.
Vec2 RectTransform::size() const {
    Rect pr = seenParent_;
    return {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::offsetMin() const {
    Vec2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::ApplyPosition(Vec2 anchored, float z) {
    Vec2 ref = AnchorReference(seenParent_);
    Vec3 want{ref.x + anchored.x, ref.y + anchored.y, z};
    if (!(localPosition() == want)) SetLocalPosition(want);
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    SyncWithParent();
    ApplyPosition(v, localPosition().z);
}

void RectTransform::SetAnchoredPosition3D(Vec3 v) {
    SyncWithParent();
    ApplyPosition({v.x, v.y}, v.z);
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SyncWithParent();
    // Read before the anchors change, because it is derived from them. The offset from the anchors
    // is kept, so the object itself may move.
    Vec2 ap = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyPosition(ap, localPosition().z);
    SizeChanged();
}

void RectTransform::SetPivot(Vec2 v) {
    SyncWithParent();
    Vec2 ap = anchoredPosition();
    pivot_ = v;
    ApplyPosition(ap, localPosition().z);
    SizeChanged();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    SyncWithParent();
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    SizeChanged();
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // The opposite corner is read before the size delta changes, since it depends on it, and stays
    // fixed. Moving the minimum from 10 to 30 with the maximum at 110 leaves a length of 80 and,
    // at pivot 0.5, an anchored position of 70.
    Vec2 max = offsetMax();
    Vec2 sd{max.x - v.x, max.y - v.y};
    sizeDelta_ = sd;
    ApplyPosition({v.x + sd.x * pivot_.x, v.y + sd.y * pivot_.y}, localPosition().z);
    SizeChanged();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 min = offsetMin();
    Vec2 sd{v.x - min.x, v.y - min.y};
    sizeDelta_ = sd;
    ApplyPosition({min.x + sd.x * pivot_.x, min.y + sd.y * pivot_.y}, localPosition().z);
    SizeChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    SyncWithParent();
    Rect pr = seenParent_;
    Vec2 sd = sizeDelta_;
    // Takes off what the anchors already span: a length of 250 over half of a 400 wide parent
    // needs a delta of 50.
    if (axis == Axis::Horizontal) sd.x = s - pr.width * (anchorMax_.x - anchorMin_.x);
    else sd.y = s - pr.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::StretchToParent() {
    SyncWithParent();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    ApplyPosition({0, 0}, localPosition().z);
    SizeChanged();
}

void RectTransform::SetDrivenSize(Vec2 s) {
    // A root canvas has no parent rect: its size is all size delta.
    seenParent_ = {};
    if (sizeDelta_ == s) return;
    sizeDelta_ = s;
    SizeChanged();
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Rect r = rect();
    out[0] = TransformPoint({r.x, r.y, 0});
    out[1] = TransformPoint({r.x, r.yMax(), 0});
    out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = TransformPoint({r.xMax(), r.y, 0});
}

void RectTransform::SyncWithParent() {
    Rect pr = ParentRect();
    if (pr == seenParent_) return;
    // Position and size must be read while seenParent_ still holds the old rect. If the size comes
    // out the same, as with equal anchors, the children need no update.
    Vec2 ap = anchoredPosition();
    Vec2 before = size();
    seenParent_ = pr;
    ApplyPosition(ap, localPosition().z);
    if (!(size() == before)) SizeChanged();
}

void RectTransform::SizeChanged() {
    for (Transform* c : Children())
        if (auto* rt = dynamic_cast<RectTransform*>(c)) rt->SyncWithParent();
}

void RectTransform::CopyFrom(const Transform& other) {
    Transform::CopyFrom(other);
    if (auto* o = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin_ = o->anchorMin_;
        anchorMax_ = o->anchorMax_;
        pivot_ = o->pivot_;
        sizeDelta_ = o->sizeDelta_;
        // Copied along with the local position, which gives the right anchored position only
        // against the same parent rect.
        seenParent_ = o->seenParent_;
    }
}

} // namespace engine::ui
