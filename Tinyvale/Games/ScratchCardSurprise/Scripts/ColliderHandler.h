#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace engine {
class Collider2D;
class Transform;
} // namespace engine

namespace Tinyvale::Games::ScratchCardSurprise::Scripts {

class HiddenObjectHandler;

// A probe under the cover: the finger's circle passing over it while held scratches it, once.
class ColliderHandler : public engine::Component, public engine::ITriggerHandler2D {
public:
    engine::Ref<HiddenObjectHandler> _hiddenObjectHandler;
    engine::Ref<engine::Collider2D> _collider;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override { OnTriggerEnter2D(other); }
};

// The finger's trigger circle: as wide as the brush that scratches the cover.
class MouseColliderHandler : public engine::Component {
public:
    engine::Ref<engine::Transform> WhiteBg;
    void Start() override;
};

} // namespace Tinyvale::Games::ScratchCardSurprise::Scripts
