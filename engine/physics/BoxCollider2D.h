#pragma once
#include <memory>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// An axis-aligned box in the object's space (rotated and scaled with it), optionally with rounded corners.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 value);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float value);

    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<BoxCollider2D>(); }

protected:
    void BuildShapes(ShapeBuilder& out) const override;

private:
    Vec2 size_ = {1, 1};
    float edgeRadius_ = 0.f;
};

} // namespace engine
