/*
 * Describes a capsule as a box with a circle at each end, or as a single circle when the size
 * leaves no straight part. A setter that changes a value marks the shape dirty, and the base class
 * then makes new fixtures through BuildShapes.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <cmath>

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CapsuleCollider2D::SetSize(Vec2 value) {
    if (size_ == value) return;
    size_ = value;
    MarkShapeDirty();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D value) {
    if (direction_ == value) return;
    direction_ = value;
    MarkShapeDirty();
}

void CapsuleCollider2D::BuildShapes(ShapeBuilder& out) const {
    float w = std::fabs(size_.x), h = std::fabs(size_.y);
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    // With a vertical size of 0.5 by 1, r is 0.25 and core is 0.5, so the end circles sit 0.25
    // above and below the offset.
    float across = vertical ? w : h, along = vertical ? h : w;
    float r = across * 0.5f;
    float core = std::max(0.f, along - across); // length between the two end centres
    Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
    Vec2 c = offset();
    if (core <= 0) {
        out.AddCircle(c, r);
        return;
    }
    out.AddBox(c, vertical ? Vec2{across, core} : Vec2{core, across});
    out.AddCircle(c + axis * (core * 0.5f), r);
    out.AddCircle(c - axis * (core * 0.5f), r);
}

bool CapsuleCollider2D::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const CapsuleCollider2D*>(&other);
    if (!o) return false;
    CopyCommonFrom(*o);
    size_ = o->size_;
    direction_ = o->direction_;
    return true;
}

} // namespace engine
