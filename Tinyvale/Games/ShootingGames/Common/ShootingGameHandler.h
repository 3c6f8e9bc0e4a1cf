#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "utils/GameUtils/SingletonBehaviour.h"

class MoveObject;
namespace engine {
class Collider2D;
class Transform;
} // namespace engine

namespace Tinyvale::Games::ShootingGames::Common {

enum class ObjectType { Type1 = 0, Type2 = 1, Type3 = 2 };
enum class ObjectStateType { Active = 0, Inactive = 1 };

class ObjectHandler;

// Runs the falling targets: where each starts, when it starts falling, and which one a cannon aims at.
class ShootingGameHandler : public NUX::GameUtils::SingletonBehaviour<ShootingGameHandler> {
public:
    // Draws of a start point before the farthest one so far is taken: a band too narrow for two
    // points 1 unit apart must still give one.
    static constexpr int kMaxStartDraws = 32;

    // Template data.
    std::vector<engine::Ref<ObjectHandler>> _objectHandlers;

    // Run time.
    float _spawnPosY = 0;
    float _spawnPosX = 0;
    engine::Vec2 _lastPos{};

    void Start() override;
    void ResetObject(ObjectHandler* objectHandler);
    engine::Transform* GetObjectOfType(ObjectType objectType) const;
    engine::Vec2 GetRandomPos();

private:
    engine::Routine StartMovements();
};

// A falling target; a shot of its own kind sends it back above the screen.
class ObjectHandler : public engine::Component, public engine::ITriggerHandler2D {
public:
    // Template data.
    ObjectType _objectType = ObjectType::Type1;

    // Run time.
    ObjectStateType StateType = ObjectStateType::Inactive;

    static void SetStatePositions(float inActivePos, float screenHeightY);
    static float InactivePosY() { return _inActivePosY; }
    static float ScreenHeightY() { return _screenHeightY; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void SetPosition(engine::Vec2 pos);
    void StartMovement();
    ObjectType GetObjectType() const { return _objectType; }
    virtual void OnHit();
    void ResetObject();

private:
    static inline float _inActivePosY = 1;
    static inline float _screenHeightY = 7.76f;
    engine::Ref<MoveObject> _moveObject;
};

// A cannon's shot: it homes in on its target until it touches a target of its own kind.
class HitObjectHandler : public engine::Component {
public:
    static constexpr float SPEED = 10;

    // Template data.
    engine::Ref<engine::Transform> _fireTransform;

    void Awake() override;
    void Update() override;
    void SetType(ObjectType type) { _objectType = type; }
    ObjectType GetObjectType() const { return _objectType; }
    void SetTarget(engine::Transform* targetTransform);
    engine::Transform* target() const { return _targetTransform.get(); }
    void ResetObject();

private:
    ObjectType _objectType = ObjectType::Type1;
    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<engine::Collider2D> _collider2D;
};

// A cannon: a tap turns it to the first target of its kind still high enough and fires.
class ShootingHandler : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    static constexpr float ANIM_DURATION = 0.2f;

    // Template data.
    ObjectType _targetObjectType = ObjectType::Type1;
    engine::Ref<engine::Transform> _cannonTransform;
    engine::Ref<HitObjectHandler> _hitObjectHandler;
    std::shared_ptr<engine::AudioClip> fireSound;

    void Start() override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    // What a tap does; false when no target of its kind can be aimed at.
    bool Shoot();
    float GetAngle(engine::Transform* targetTransform) const;

private:
    void Aim(engine::Transform* targetTransform);
};

} // namespace Tinyvale::Games::ShootingGames::Common
