#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "RyxBase/GameUtils/Scripts/RigidBodyDragDropHandler.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Collider2D;
}

namespace PhysicsSorting::Common::Scripts {

class ContainerHandler;

// One object to sort, added at spawn: dragged by the finger, gulped by its own basket's mouth, wobbled
// away from any other basket's.
class ObjectHandler : public RigidBodyDragDropHandler, public engine::ICollisionHandler2D, public engine::ITriggerHandler2D {
public:
    engine::Ref<ContainerHandler> _containerHandler;
    engine::Ref<engine::Collider2D> _collider2D;
    bool _userTapped = false;
    bool _collisionAudioPlayable = true;
    bool customCollisionSoundTiming = false;
    std::function<void()> OnHitGround;
    std::function<void()> OnCorrect;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void OnRightAns();
    void OnWrongAnswer();
    ContainerHandler* GetContainerHandler() const { return _containerHandler.get(); }
    void SetContainerHandler(ContainerHandler* c) { _containerHandler = c; }
    engine::Collider2D* GetCollider2D() const { return _collider2D.get(); }
    bool isComplete() const { return _isComplete; }

    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<ObjectHandler>(); }

protected:
    void OnPick() override;
    void OnRelease() override;

private:
    void HandleTrigger(engine::Collider2D* other);
    engine::Sequence wobble_;
    // Mouths overlapped while held: a held body is kinematic, so the physics step reports no trigger
    // contacts for it and the handler looks for them itself.
    std::vector<engine::Ref<engine::Collider2D>> heldOverlaps_;
};

} // namespace PhysicsSorting::Common::Scripts
