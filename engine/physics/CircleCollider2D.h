#pragma once
#include <memory>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle; under non-uniform scale it takes the larger axis.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);

    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<CircleCollider2D>(); }

protected:
    void BuildShapes(ShapeBuilder& out) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
