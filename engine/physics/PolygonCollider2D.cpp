/*
 * Keeps a list of closed outlines and turns them into collider shapes when asked. Edits replace or
 * resize outlines and then mark the shape dirty, so no edit rebuilds anything on the spot.
 * BuildShapes later hands each outline to the ShapeBuilder, shifted by the collider's offset,
 * while the stored points stay free of that offset.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D() {
    paths_ = {{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
}

const std::vector<Vec2>& PolygonCollider2D::points() const {
    static const std::vector<Vec2> none;
    return paths_.empty() ? none : paths_.front();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    if (paths_.empty()) paths_.emplace_back();
    paths_.front() = std::move(points);
    MarkShapeDirty();
}

void PolygonCollider2D::SetPathCount(int count) {
    // A negative count empties the list; growing it adds outlines without points, to be filled by
    // SetPath.
    paths_.resize(static_cast<size_t>(std::max(0, count)));
    MarkShapeDirty();
}

std::vector<Vec2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) return {};
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0) {
        Log::Warning("PolygonCollider2D: negative path index");
        return;
    }
    // Writing past the end grows the list: index 3 on a single outline leaves 1 and 2 empty.
    if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
    MarkShapeDirty();
}

int PolygonCollider2D::GetTotalPointCount() const {
    int n = 0;
    for (auto& p : paths_) n += static_cast<int>(p.size());
    return n;
}

void PolygonCollider2D::CreatePrimitive(int sides, Vec2 size, Vec2 center) {
    if (sides < 3) {
        Log::Warning("PolygonCollider2D: a primitive needs at least 3 sides");
        return;
    }
    std::vector<Vec2> pts;
    for (int i = 0; i < sides; ++i) {
        // The first corner is at the top and the rest follow counter-clockwise: 4 sides in a 1 x 1
        // box give (0, 0.5), (-0.5, 0), (0, -0.5), (0.5, 0).
        float a = kPi * 0.5f + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        pts.push_back(center + Vec2{std::cos(a) * size.x * 0.5f, std::sin(a) * size.y * 0.5f});
    }
    paths_ = {std::move(pts)};
    MarkShapeDirty();
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& out) const {
    for (const auto& path : paths_) {
        std::vector<Vec2> moved;
        moved.reserve(path.size());
        for (Vec2 p : path) moved.push_back(p + offset());
        out.AddPolygon(moved);
    }
}

bool PolygonCollider2D::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const PolygonCollider2D*>(&other);
    if (!o) return false;
    CopyCommonFrom(*o);
    paths_ = o->paths_;
    return true;
}

} // namespace engine
