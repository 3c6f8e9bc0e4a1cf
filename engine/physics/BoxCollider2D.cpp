/*
 * Holds a box's size and edge radius and passes them, with the collider's offset, to the shape
 * builder. The setters mark the shape dirty only when the value really changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/ShapeBuilder.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 value) {
    if (size_ == value) return;
    size_ = value;
    MarkShapeDirty();
}

void BoxCollider2D::SetEdgeRadius(float value) {
    if (edgeRadius_ == value) return;
    edgeRadius_ = value;
    MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(ShapeBuilder& out) const {
    out.AddBox(offset(), size_, edgeRadius_);
}

bool BoxCollider2D::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const BoxCollider2D*>(&other);
    if (!o) return false;
    CopyCommonFrom(*o);
    size_ = o->size_;
    edgeRadius_ = o->edgeRadius_;
    return true;
}

} // namespace engine
