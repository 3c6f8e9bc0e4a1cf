/*
 * Supplies one circle at the collider's offset; a changed radius marks the shape dirty so that the
 * base class makes the fixture again.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void CircleCollider2D::SetRadius(float value) {
    if (radius_ == value) return;
    radius_ = value;
    MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(ShapeBuilder& out) const {
    out.AddCircle(offset(), radius_);
}

bool CircleCollider2D::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const CircleCollider2D*>(&other);
    if (!o) return false;
    CopyCommonFrom(*o);
    radius_ = o->radius_;
    return true;
}

} // namespace engine
