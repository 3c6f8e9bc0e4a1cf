#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Tinyvale/Games/PinataGame/Common/Scripts/PinataData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class AudioClip;
class Collider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class TargetJoint2D;
class Transform;
} // namespace engine

namespace PinataGame::Common::Scripts {

class PinataGameHandler;

// The pinata on its rope: taps knock it about, the tenth bursts it and the next one comes in behind the
// circle wipe; it can be dragged about on its rope.
class PinataHandler : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler,
                      public engine::ITriggerHandler2D {
public:
    static constexpr float HORIZONTAL_FORCE = 10000;
    static constexpr float BOUNCY_FORCE = 10000;
    static constexpr float PINATA_TRANSITION_DURATION = 0;
    static constexpr int kTapsToBurst = 10;

    // Loads a pinata template by name and answers whether it exists, on this or a later frame. The
    // default goes through the asset catalogue when it is up, else straight to the registered templates.
    using Loader = std::function<void(const std::string& name, std::function<void(bool)> done)>;
    static void SetLoader(Loader loader);

    // Template data.
    engine::Ref<engine::Transform> _hookTransform;
    engine::Ref<PinataGameHandler> _game;
    engine::Ref<engine::GameObject> _handTutorial;
    std::shared_ptr<engine::AudioClip> _hitAudio, _confettiSound;

    void Start() override;
    void SpawnPinata(PinataData* data);
    void ChangePinata(PinataData* data);

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

    int clickCount() const { return _clickCount; }
    bool isComplete() const { return _isComplete; }
    bool isDragging() const { return _isDragging; }
    engine::GameObject* currentPinata() const { return _currentPinata.get(); }
    engine::GameObject* mainBody() const { return _pinataMainBody.get(); }
    engine::Collider2D* pinataCollider() const { return _collider2D.get(); }
    bool isTriggered() const { return _isTriggered; }

private:
    engine::Routine SpawnPinataRoutine(PinataData data);
    engine::Routine PinataEnter();
    engine::Routine PinataExit(PinataData* next);
    std::string StoredKey() const;

    engine::Ref<engine::GameObject> _pinataMainBody, _currentPinata;
    engine::Ref<engine::ParticleSystem> _hitParticleSystem, _smokeParticleSystem;
    engine::Ref<engine::Rigidbody2D> _rb;
    engine::Ref<engine::Collider2D> _collider2D;
    engine::Ref<engine::TargetJoint2D> _targetJoint;
    engine::Vec3 _hookStartPosition{};
    int _clickCount = 0;
    int _spawnGeneration = 0; // the latest spawn wins over loads still pending
    bool _isTriggered = false, _isDragging = false, _isComplete = false;
};

} // namespace PinataGame::Common::Scripts
