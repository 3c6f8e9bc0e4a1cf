#pragma once
#include <memory>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// One or more closed outlines in the object's space; concave outlines are split into convex pieces.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    // The first outline.
    const std::vector<Vec2>& points() const;
    void SetPoints(std::vector<Vec2> points);
    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int count);
    std::vector<Vec2> GetPath(int index) const;
    void SetPath(int index, std::vector<Vec2> points);
    int GetTotalPointCount() const;
    // A regular polygon with `sides` corners fitting a box of `size`, centred at `offset`.
    void CreatePrimitive(int sides, Vec2 size = {1, 1}, Vec2 offset = {});

    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<PolygonCollider2D>(); }

protected:
    void BuildShapes(ShapeBuilder& out) const override;

private:
    std::vector<std::vector<Vec2>> paths_;
};

} // namespace engine
