#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace PhysicsSorting::Size1::Scripts {

// A glass with water in it that hangs tilted: the water sits on a pivot turned against the glass, so
// its surface stays level. It spills out of sight while held and settles back when the glass lands.
class WaterLayerHandler : public engine::Component, public engine::ICollisionHandler2D {
public:
    static constexpr float kHangAngle = 10.f;

    engine::Ref<engine::SpriteRenderer> waterLayerSprite;
    engine::Ref<engine::Transform> pivot;
    engine::Ref<engine::Rigidbody2D> rb;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<WaterLayerHandler>(); }

private:
    // The glass the water sits in: the water is drawn just over it, whatever order sorting gives it.
    engine::Ref<engine::SpriteRenderer> glass_;
};

} // namespace PhysicsSorting::Size1::Scripts
