/*
 * Supplies an open line of at least two points as physics edges. SetPoints turns away shorter
 * lists with a warning, and an accepted change marks the shape dirty so that the base class builds
 * it again.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/Log.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

bool EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    if (points.size() < 2) {
        Log::Warning("EdgeCollider2D: a line needs at least two points");
        return false;
    }
    points_ = std::move(points);
    MarkShapeDirty();
    return true;
}

void EdgeCollider2D::SetEdgeRadius(float value) {
    if (edgeRadius_ == value) return;
    edgeRadius_ = std::max(0.f, value);
    MarkShapeDirty();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& out) const {
    // The offset is added to a copy, so points() keeps returning the line as it was set.
    std::vector<Vec2> moved;
    moved.reserve(points_.size());
    for (Vec2 p : points_) moved.push_back(p + offset());
    out.AddEdges(moved, edgeRadius_);
}

bool EdgeCollider2D::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const EdgeCollider2D*>(&other);
    if (!o) return false;
    CopyCommonFrom(*o);
    points_ = o->points_;
    edgeRadius_ = o->edgeRadius_;
    return true;
}

} // namespace engine
