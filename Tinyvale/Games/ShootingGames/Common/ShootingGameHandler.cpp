/*
 * Runs falling targets and the cannons that shoot them. The game handler places the targets above
 * the screen and starts them one by one; a target that is hit or falls out below resets itself and
 * asks the handler for a new place. A tapped cannon asks the same handler for an active target of
 * its kind, turns, and hands that target to its shot, which homes in until the trigger contact
 * resets both. Type and state decide what can be aimed at, and the two height limits are shared by
 * all targets.
 */
#include "Tinyvale/Games/ShootingGames/Common/ShootingGameHandler.h"

#include <cmath>

#include "RyxBase/GameUtils/Scripts/MoveObject.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "utils/GameUtils/CollectionsExtension.h"

namespace Tinyvale::Games::ShootingGames::Common {

void ShootingGameHandler::Start() {
    // Starts lie 2 units inside the side edges and 1 above the top: a half height of 5 gives y =
    // 6.
    _spawnPosX = ScreenBoundsManager::GetScreenHalfWidth() - 2;
    _spawnPosY = ScreenBoundsManager::GetScreenHalfHeight() + 1;
    // The shuffled order is both the start order and the aiming order.
    NUX::GameUtils::CollectionsExtension::Shuffle(_objectHandlers);
    for (auto& o : _objectHandlers)
        if (o) o->SetPosition(GetRandomPos());
    // Stored negated: -1 makes targets inactive below y = +1. The other limit gets one more unit,
    // so a spawn height of 6 recycles them below y = -7.
    ObjectHandler::SetStatePositions(-1, _spawnPosY);
    StartCoroutine(StartMovements());
}

engine::Routine ShootingGameHandler::StartMovements() {
    // Iterates over a copy, because the routine is suspended between targets and a change to the
    // member list would upset the loop. The waits add up, so the third target starts 1.5 to 15 s
    // in.
    auto order = _objectHandlers;
    for (auto& o : order) {
        co_await engine::WaitForSeconds(engine::Random::Range(0.5f, 5.f));
        if (o) o->StartMovement();
    }
}

// Takes the first draw at least 1 unit from the previous start, or the farthest one if no draw
// gets there. With the last x at 0, a draw of 0.4 is kept as best so far and a following -1.3 ends
// the search. Starting from -1 ensures the first draw is accepted.
engine::Vec2 ShootingGameHandler::GetRandomPos() {
    engine::Vec2 best{};
    float bestDistance = -1;
    for (int i = 0; i < kMaxStartDraws; ++i) {
        engine::Vec2 p{engine::Random::Range(-_spawnPosX, _spawnPosX), _spawnPosY};
        float d = engine::Vec2::Distance(p, _lastPos);
        if (d > bestDistance) {
            best = p;
            bestDistance = d;
        }
        if (d >= 1) break;
    }
    _lastPos = best;
    return best;
}

void ShootingGameHandler::ResetObject(ObjectHandler* objectHandler) {
    if (!objectHandler) return;
    objectHandler->SetPosition(GetRandomPos());
    objectHandler->StartMovement();
}

// Returns the first match in the shuffled order, not the nearest one, and null when no target of
// the type is active.
engine::Transform* ShootingGameHandler::GetObjectOfType(ObjectType objectType) const {
    for (const auto& o : _objectHandlers)
        if (o && o->GetObjectType() == objectType && o->StateType == ObjectStateType::Active) return o->transform();
    return nullptr;
}

// --- ObjectHandler ---

void ObjectHandler::SetStatePositions(float inActivePos, float screenHeightY) {
    _inActivePosY = inActivePos;
    _screenHeightY = screenHeightY + 1;
}

void ObjectHandler::Awake() { _moveObject = engine::Ref<MoveObject>(GetComponent<MoveObject>()); }

void ObjectHandler::Start() {
    // Holds the target still until StartMovement; the reference was fetched in Awake.
    if (auto* m = _moveObject.get()) m->SetEnabled(false);
}

void ObjectHandler::Update() {
    float y = transform()->position().y;
    // Going inactive just stops new shots being aimed at it; the target keeps falling until the
    // lower limit recycles it.
    if (y < -_inActivePosY) StateType = ObjectStateType::Inactive;
    if (y < -_screenHeightY) ResetObject();
}

void ObjectHandler::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    auto* shot = other->gameObject()->GetComponent<HitObjectHandler>();
    // A shot of another kind passes through and flies on.
    if (!shot || shot->GetObjectType() != _objectType) return;
    // Resetting the shot first switches its collider off before the target is moved.
    shot->ResetObject();
    OnHit();
}

void ObjectHandler::SetPosition(engine::Vec2 pos) { transform()->SetPosition({pos.x, pos.y, 0}); }

void ObjectHandler::StartMovement() {
    if (auto* m = _moveObject.get()) m->SetEnabled(true);
    StateType = ObjectStateType::Active;
}

void ObjectHandler::OnHit() {
    engine::Log::Info("ShootingGame: a shot hits its fruit, which goes back up");
    ResetObject();
}

// Stops the target, then lets the game place and restart it at once, so it normally comes out
// Active. With no game instance it stays stopped.
void ObjectHandler::ResetObject() {
    if (auto* m = _moveObject.get()) m->SetEnabled(false);
    StateType = ObjectStateType::Inactive;
    if (auto* game = ShootingGameHandler::Instance()) game->ResetObject(this);
}

// --- HitObjectHandler ---

void HitObjectHandler::Awake() {
    _collider2D = engine::Ref<engine::Collider2D>(GetComponent<engine::Collider2D>());
    if (auto* c = _collider2D.get()) c->SetEnabled(false);
}

void HitObjectHandler::Update() {
    engine::Transform* target = _targetTransform.get();
    if (!target) return;
    engine::Vec3 p = transform()->position();
    engine::Vec3 to = target->position();
    engine::Vec3 d = to - p;
    float step = SPEED * engine::Time::deltaTime();
    float len = d.Length();
    // Lands exactly on the target when it is within one step, which avoids overshooting and a
    // division by zero. At 0.02 s a frame the step is 0.2, so from 0.5 away it covers 0.4 of the
    // way.
    transform()->SetPosition(len <= step ? to : p + d * (step / len));
}

void HitObjectHandler::SetTarget(engine::Transform* targetTransform) {
    // Moves to the muzzle before the collider goes on, so the shot can't touch something from its
    // resting place.
    if (auto* fire = _fireTransform.get()) transform()->SetPosition(fire->position());
    _targetTransform = engine::Ref<engine::Transform>(targetTransform);
    if (auto* c = _collider2D.get()) c->SetEnabled(true);
}

void HitObjectHandler::ResetObject() {
    // Without a target Update does nothing, so the shot rests at its parent's origin with its
    // collider off until the next SetTarget.
    _targetTransform = {};
    transform()->SetLocalPosition({0, 0, 0});
    if (auto* c = _collider2D.get()) c->SetEnabled(false);
}

// --- ShootingHandler ---

void ShootingHandler::Start() {
    // The cannon's type overrides the shot's, so a shot counts as a hit on the kind its cannon
    // aims at.
    if (auto* shot = _hitObjectHandler.get()) shot->SetType(_targetObjectType);
}

void ShootingHandler::OnPointerClick(engine::ui::PointerEventData&) { Shoot(); }

bool ShootingHandler::Shoot() {
    auto* game = ShootingGameHandler::Instance();
    engine::Transform* target = game ? game->GetObjectOfType(_targetObjectType) : nullptr;
    if (!target) return false;
    Aim(target);
    return true;
}

float ShootingHandler::GetAngle(engine::Transform* targetTransform) const {
    engine::Vec3 d = targetTransform->position() - transform()->position();
    // The barrel points up at rest, hence the 90 taken off: a target straight above gives 0, one
    // up and to the right at 45 degrees gives -45.
    return std::atan2(d.y, d.x) * 180.f / 3.14159265f - 90.f;
}

// Turns for 0.2 s, fires, holds 0.4 s and turns back for 0.2 s. Angle and target are fixed at the
// tap, but the shot follows the target as it falls.
void ShootingHandler::Aim(engine::Transform* targetTransform) {
    engine::Transform* barrel = _cannonTransform ? _cannonTransform.get() : transform();
    float angle = GetAngle(targetTransform);
    engine::Ref<engine::Transform> target(targetTransform);
    engine::Ref<ShootingHandler> self(this);
    engine::Sequence::Create()
        .Append(engine::DoRotate(barrel, {0, 0, angle}, ANIM_DURATION))
        .AppendCallback([self, target] {
            // The callback runs after the turn, when the cannon or the target may be gone, so both
            // are checked again.
            if (!self || !target) return;
            if (auto* shot = self->_hitObjectHandler.get()) shot->SetTarget(target.get());
            if (self->fireSound)
                if (auto* app = PluginManager::Instance()) app->PlaySound(self->fireSound);
            engine::Log::Info("ShootingGame: a cannon fires at its fruit");
        })
        .AppendInterval(0.4f)
        .Append(engine::DoRotate(barrel, {0, 0, 0}, ANIM_DURATION))
        .SetTarget(barrel);
}

} // namespace Tinyvale::Games::ShootingGames::Common
