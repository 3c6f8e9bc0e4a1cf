/*
 * Decides what happens when a dragged object meets a basket's mouth. Contacts come by two roads,
 * the overlap search in Update while the object is held and the physics callback once it is let
 * go, and both end in HandleTrigger. A right basket completes the object, counts it and snaps it
 * into place, after which the level is told; a wrong one only plays a sound and a wobble.
 * _userTapped links pick and contact: it is set on pick and cleared on hitting a wall, so a thrown
 * object still counts until it lands.
 */
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/ObjectHandler.h"

#include <algorithm>

#include "Tinyvale/Games/PhysicsSorting/Christmas/Scripts/ObjectSelector.h"
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/PhysicsSortingGameHandler.h"
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/SortingParts.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"

namespace PhysicsSorting::Common::Scripts {

using Tinyvale::Games::PhysicsSorting::Christmas::Scripts::ObjectSelector;

namespace {
void Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (auto* pm = PluginManager::Instance()) pm->PlaySound(clip);
}
PhysicsSortingHandler* Game() { return PhysicsSortingHandler::Instance(); }
} // namespace

void ObjectHandler::Awake() {
    RigidBodyDragDropHandler::Awake();
    // The selector returns the chosen look's collider, so the look must be selected before this
    // component is added.
    if (auto* selector = GetComponent<ObjectSelector>()) _collider2D = selector->GetCollider();
    else _collider2D = GetComponent<engine::Collider2D>();
}

void ObjectHandler::OnPick() {
    if (_isComplete) return;
    // As a trigger the held object passes through others instead of shoving them; OnRelease makes
    // it solid again.
    if (_collider2D) _collider2D->SetIsTrigger(true);
    RigidBodyDragDropHandler::OnPick();
    _userTapped = true;
    _collisionAudioPlayable = true;
}

void ObjectHandler::OnRelease() {
    if (_collider2D) _collider2D->SetIsTrigger(false);
    // Forgetting the mouths lets the next pick treat one it is already touching as newly entered.
    heldOverlaps_.clear();
    RigidBodyDragDropHandler::OnRelease();
}

void ObjectHandler::Update() {
    RigidBodyDragDropHandler::Update();
    if (!_isTouched || _isComplete || !_collider2D) return;
    // The held object's own round footprint, from where the finger has put it this frame.
    engine::Vec3 c = transform()->position();
    engine::Vec3 ext = _collider2D->bounds().extents;
    // The smaller half-extent keeps the circle inside the bounds: extents of 0.8 by 0.5 give a
    // radius of 0.5. The floor of 0.05 keeps a tiny object from searching with no area.
    float radius = std::max(0.05f, std::min(ext.x, ext.y));
    std::vector<engine::Collider2D*> hits;
    engine::Physics2D::OverlapCircle({c.x, c.y}, radius, engine::ContactFilter2D::NoFilter(), hits);
    std::vector<engine::Ref<engine::Collider2D>> now;
    for (auto* hit : hits) {
        // Its own collider is a trigger while held and would otherwise be found every frame.
        if (!hit || hit == _collider2D.get() || !hit->isTrigger()) continue;
        now.emplace_back(hit);
    }
    auto wasIn = [this](engine::Collider2D* c) {
        return std::any_of(heldOverlaps_.begin(), heldOverlaps_.end(), [c](const engine::Ref<engine::Collider2D>& r) { return r.get() == c; });
    };
    std::vector<engine::Ref<engine::Collider2D>> entered;
    for (auto& hit : now)
        if (!wasIn(hit.get())) entered.push_back(hit);
    // Stored before the hits are handled, because a right answer calls OnRelease, which clears
    // this list; storing it afterwards would bring the old mouths back.
    heldOverlaps_ = now;
    // Only new contacts are handled, so staying over a wrong mouth does not repeat the sound each
    // frame. The loop runs over a local list and stops acting once one hit completes the object.
    for (auto& hit : entered)
        if (hit && !_isComplete) HandleTrigger(hit.get());
}

void ObjectHandler::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Wall")) return;
    _userTapped = false;
    // The first landing after the spawn and the first after each pick make a sound and call
    // OnHitGround; later bounces are silent. With customCollisionSoundTiming set, neither happens
    // here.
    if (_collisionAudioPlayable && !customCollisionSoundTiming) {
        if (auto* prefs = GetComponent<ObjectPreferences>()) Play(prefs->_dropAudio);
        if (OnHitGround) OnHitGround();
        _collisionAudioPlayable = false;
    }
}

void ObjectHandler::OnTriggerEnter2D(engine::Collider2D* other) {
    if (_isTouched) return; // held: the overlap pass in Update speaks for it
    HandleTrigger(other);
}

void ObjectHandler::HandleTrigger(engine::Collider2D* other) {
    if (!other || !_containerHandler || !_userTapped || !IsDraggable() || _isComplete) return;
    if (other == _containerHandler->GetTriggerCollider()) {
        engine::Log::Info("Right Ans");
        // Ends the hold first, so the collider is solid again before the object is marked complete
        // and locked against dragging.
        OnRelease();
        _isComplete = true;
        SetIsDraggable(false);
        // Spawning switched off contact with the basket's body; it is restored here so that the
        // sorted object can rest inside.
        if (_collider2D && _containerHandler->GetContainerCollider())
            engine::Physics2D::IgnoreCollision(_collider2D.get(), _containerHandler->GetContainerCollider(), false);
        // Counted at the gulp and not when the snap ends, so the basket can be full while its last
        // object is still moving.
        _containerHandler->droppedObjectList.emplace_back(gameObject());
        if (auto* g = Game()) Play(g->_eatAudio);
        if (OnCorrect) OnCorrect();
        OnRightAns();
        return;
    }
    if (other->CompareTag("Water")) return;
    engine::Transform* parent = other->transform()->parent();
    // Any collider directly under a basket, other than the object's own mouth, counts as a wrong
    // answer.
    if (parent && parent->gameObject()->GetComponent<ContainerHandler>()) {
        engine::Log::Info("Wrong Answer");
        OnWrongAnswer();
    }
}

void ObjectHandler::OnWrongAnswer() {
    if (auto* g = Game()) Play(g->_wrongAudio);
    if (wobble_.IsActive()) return; // one wobble at a time, from the object's resting angle
    engine::Vec3 e = transform()->eulerAngles();
    auto to = [e](float dz) { return engine::Vec3{e.x, e.y, e.z + dz}; };
    // From 30 degrees one loop goes to 40, 30, 20 and back to 30 in 0.2 seconds, so loops join
    // without a jump and end at the starting angle.
    wobble_ = engine::Sequence::Create()
                  .Append(engine::DoRotate(transform(), to(10), 0.05f))
                  .Append(engine::DoRotate(transform(), e, 0.05f))
                  .Append(engine::DoRotate(transform(), to(-10), 0.05f))
                  .Append(engine::DoRotate(transform(), e, 0.05f))
                  .SetLoops(3)
                  .SetTarget(transform());
}

void ObjectHandler::OnRightAns() {
    // A wobble still running would fight the turn to the drop rotation.
    wobble_.Kill();
    // Static for the length of the snap, so that gravity and collisions do not disturb the tween;
    // it turns dynamic again at the end.
    if (rigidBody2D) rigidBody2D->SetBodyType(engine::RigidbodyType2D::Static);
    if (OnRightAnsAction) OnRightAnsAction();
    if (!_containerHandler) return;
    engine::Vec2 scale = _containerHandler->GetDropScale();
    // The level may be reset and the object destroyed before the tween ends, so the callback holds
    // a checked handle instead of this.
    engine::Ref<ObjectHandler> self(this);
    engine::Sequence::Create()
        .Append(engine::DoMove(transform(), _containerHandler->GetDropPosition(), 0.25f))
        // The z scale stays 1: a flat scale would leave the object's matrix without an inverse.
        .Join(engine::DoScale(transform(), engine::Vec3{scale.x, scale.y, 1}, 0.25f))
        .Join(engine::DoRotate(transform(), _containerHandler->GetDropRotation(), 0.25f))
        .SetTarget(transform())
        .OnComplete([self] {
            if (!self) return;
            // Reported only after the snap, which is when the level checks whether all baskets are
            // full.
            if (auto* level = PhysicsSortingGameHandler::Instance()) level->AddToSortedObjects(self.get());
            int order = 7;
            if (auto* prefs = self->GetComponent<ObjectPreferences>()) order = prefs->sortingOrderOnComplete;
            engine::SpriteRenderer* r = nullptr;
            // An object with several looks has several renderers, so the selector is asked for the
            // chosen one.
            if (auto* selector = self->GetComponent<ObjectSelector>()) r = selector->GetSpriteRenderer();
            else r = self->GetComponentInChildren<engine::SpriteRenderer>();
            if (r) r->sortingOrder = order;
            if (self->rigidBody2D) self->rigidBody2D->SetBodyType(engine::RigidbodyType2D::Dynamic);
        });
}

} // namespace PhysicsSorting::Common::Scripts
