#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine::ui {

// A transform laid out in its parent's rectangle: anchors (fractions of the parent's rect), a pivot
// (fraction of its own rect), an anchored position (pivot relative to the anchor point) and a size
// delta (size beyond the anchors' span). Sizes and positions are in the parent's local units.
class RectTransform : public Transform {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    Vec3 anchoredPosition3D() const;
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    // The rect in local units, relative to the pivot.
    Rect rect() const;
    Vec2 size() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetAnchoredPosition3D(Vec3 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    enum class Axis { Horizontal, Vertical };
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretch to fill the parent.
    void StretchToParent();

    // World-space corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 out[4]) const;
    // Root canvases drive their own size.
    void SetDrivenSize(Vec2 size);

    // The parent's rect as this transform last saw it; re-anchors when the parent was resized.
    void SyncWithParent();

protected:
    void CopyFrom(const Transform& other) override;

private:
    Rect ParentRect() const;
    Vec2 AnchorReference(const Rect& parentRect) const;
    void ApplyPosition(Vec2 anchored, float z);
    void SizeChanged();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Rect seenParent_{};
};

} // namespace engine::ui
