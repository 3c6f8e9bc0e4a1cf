#pragma once
#include <memory>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// An open line through `points` (two-sided), optionally thickened by edgeRadius.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    // Fewer than two points leaves the previous line in place.
    bool SetPoints(std::vector<Vec2> points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return std::max(0, pointCount() - 1); }
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float value);
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<EdgeCollider2D>(); }

protected:
    void BuildShapes(ShapeBuilder& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.f}, {0.5f, 0.f}};
    float edgeRadius_ = 0.f;
};

} // namespace engine
