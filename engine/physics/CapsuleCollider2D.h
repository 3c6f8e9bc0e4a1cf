#pragma once
#include <memory>

#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A stadium shape: a box with round ends along `direction`, fitted in `size`.
class CapsuleCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 value);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D value);
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<CapsuleCollider2D>(); }

protected:
    void BuildShapes(ShapeBuilder& out) const override;

private:
    Vec2 size_{0.5f, 1.f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

} // namespace engine
