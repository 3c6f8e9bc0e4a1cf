/*
 * Moves board toys after the finger and plays their sounds, from pointer, physics and per-frame
 * callbacks. The jointed toys share one cycle: drag begin gets a target joint through
 * AddDragJoint, the drag moves or turns the toy, and drag end either drops the joint or, for a
 * band or chain over its catch, keeps it so the toy stays put. Turning parts need the finger's
 * direction stored at drag begin, because each drag event adds only the angle swept since the last
 * one. Flags set by one callback decide what a later one does, such as whether a release locks or
 * a landing is heard.
 */
#include "Tinyvale/Games/BusyBoard/PhysicsToys/PhysicsToys.h"

#include <cmath>

#include "Tinyvale/Games/BusyBoard/Common/BoardAudio.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardGame.h"
#include "Tinyvale/Games/BusyBoard/Common/DialBase.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace BusyBoard::Common::Scripts {

// A band or chain left locked still has its joint, so the next drag gets that one back and a
// second is not stacked on the object.
engine::Ref<engine::TargetJoint2D> AddDragJoint(engine::Component* owner, engine::Ref<engine::TargetJoint2D> joint) {
    if (joint) return joint;
    return engine::Ref<engine::TargetJoint2D>(owner->gameObject()->AddComponent<engine::TargetJoint2D>());
}

// Clearing the caller's reference matters as much as the Destroy: AddDragJoint returns any joint
// that is still set, so the next drag would otherwise be handed the one being destroyed.
void RemoveDragJoint(engine::Ref<engine::TargetJoint2D>& joint) {
    if (joint) engine::Destroy(joint.get());
    joint = {};
}

void HoldAt(engine::Component* owner, const engine::Ref<engine::TargetJoint2D>& joint, engine::Vec2 point) {
    engine::Transform* t = owner->transform();
    t->SetPosition({point.x, point.y, t->position().z});
    // The joint holds the toy where the finger put it, rather than pulling it back to where the drag began.
    if (joint) joint->SetTarget(point);
}

// Scales by radius / len, which keeps the direction: (3, 4) has length 5, so with radius 2 it
// becomes (1.2, 1.6). A vector already within the radius comes back unchanged, and the len > 0
// test keeps the division away from zero whatever radius is passed.
engine::Vec2 ClampLength(engine::Vec2 v, float radius) {
    float len = v.Length();
    return len > radius && len > 0 ? v * (radius / len) : v;
}

// Without a sound player or a clip this does nothing, so toys may pass clips that were never set.
void PlayOnce(const AudioClipPtr& clip) {
    if (auto* s = Sounds(); s && clip) s->PlaySound(clip);
}

} // namespace BusyBoard::Common::Scripts

using namespace BusyBoard::Common::Scripts;

namespace {
// A reference that was already set wins; otherwise the component is looked up on the toy's own
// object, and the result may still be null.
template <class T> engine::Ref<T> Own(engine::Component* c, const engine::Ref<T>& set) {
    return set ? set : engine::Ref<T>(c->gameObject()->GetComponent<T>());
}
engine::Vec2 Position(const engine::Transform* t) { return t ? t->position().xy() : engine::Vec2{}; }
// Turns `turned` by the angle the finger swept about `centre` since `last`, which becomes the finger's new direction.
void TurnAfterFinger(engine::Transform* turned, engine::Vec2 centre, engine::Vec3& last) {
    engine::Vec2 d = PrimaryFingerPoint() - centre;
    // Adding the swept angle, not pointing the part straight at the finger, keeps it from jumping
    // when it is grabbed off-centre. If the finger goes from right of the centre to directly above
    // it, the part makes a quarter turn from whatever angle it had.
    SetWorldAngle(turned, WorldAngle(turned) + engine::SignedAngle(last.xy(), d));
    last = engine::Vec3(d, 0);
}
} // namespace

// Rubber band.

void BandController::OnBeginDrag(engine::ui::PointerEventData&) {
    _targetJoint = AddDragJoint(this, _targetJoint);
    isDragging = true;
}

void BandController::OnDrag(engine::ui::PointerEventData&) { HoldAt(this, _targetJoint, PrimaryFingerPoint()); }

void BandController::OnTriggerEnter2D(engine::Collider2D* other) {
    // Entering counts only during a drag, so a loose band swinging across the peg does not lock.
    // The match is by object name, so another object named like the peg would count too.
    if (targetLock && other && other->gameObject()->name == targetLock->gameObject()->name && isDragging) isLocked = true;
}

void BandController::OnTriggerExit2D(engine::Collider2D* other) {
    // Leaving clears the lock whether or not a drag is on. A band lifted and let go without
    // leaving the peg is therefore still locked and snaps back on.
    if (targetLock && other && other->gameObject()->name == targetLock->gameObject()->name) isLocked = false;
}

void BandController::OnEndDrag(engine::ui::PointerEventData&) {
    if (isLocked && targetLock) {
        // The joint stays on with its target at the peg, which is what holds the band there after
        // release.
        HoldAt(this, _targetJoint, Position(targetLock.get()));
        PlayOnce(_bandCloseAudio);
    } else {
        RemoveDragJoint(_targetJoint);
        PlayOnce(_bandOpenAudio);
    }
    isDragging = false;
}

// Bell.

void BellController::OnBeginDrag(engine::ui::PointerEventData&) {
    _targetJoint = AddDragJoint(this, _targetJoint);
    FireBoardEvent(transform());
}

void BellController::OnDrag(engine::ui::PointerEventData&) {
    if (!_anchor) return;
    engine::Vec2 a = Position(_anchor.get());
    // The reach is measured from the anchor, not from where the drag began: a finger 5 units to
    // the right of it leaves the bell 2 units to the right.
    HoldAt(this, _targetJoint, a + ClampLength(PrimaryFingerPoint() - a, MOVEMENT_RADIUS));
}

void BellController::OnEndDrag(engine::ui::PointerEventData&) {
    RemoveDragJoint(_targetJoint);
    PlayOnce(bellSound);
}

// Door chain.

namespace BusyBoard::Scripts::ChainLock {

void ChainLockController::OnBeginDrag(engine::ui::PointerEventData&) {
    _targetJoint = AddDragJoint(this, _targetJoint);
    FireBoardEvent(transform());
}

// Only raises the flag; FixedUpdate does the moving, so the chain is put back at the finger on
// each physics step even when the finger rests and sends no drag events.
void ChainLockController::OnDrag(engine::ui::PointerEventData&) { isDragging = true; }

void ChainLockController::FixedUpdate() {
    if (!isDragging || !_anchor) return;
    engine::Vec2 a = Position(_anchor.get());
    HoldAt(this, _targetJoint, a + ClampLength(PrimaryFingerPoint() - a, MOVEMENT_RADIUS));
}

void ChainLockController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->gameObject()->name == "Slide") isPlaced = true;
}

void ChainLockController::OnTriggerExit2D(engine::Collider2D* other) {
    if (other && other->gameObject()->name == "Slide") isPlaced = false;
}

void ChainLockController::OnEndDrag(engine::ui::PointerEventData&) {
    if (isPlaced && _slideTransform) {
        engine::Vec2 p = Position(transform());
        // Only the height snaps to the rail; the chain keeps the x where it was let go. The joint
        // is kept, so it stays there until the next drag.
        HoldAt(this, _targetJoint, {p.x, _slideTransform->position().y});
        // An empty list would leave no valid index to pick, so the chain then locks silently.
        if (!_chainLockSounds.empty())
            PlayOnce(_chainLockSounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_chainLockSounds.size())))]);
    } else {
        RemoveDragJoint(_targetJoint);
        PlayOnce(_chainFreeSound);
    }
    // From here FixedUpdate leaves the chain alone; otherwise it would carry it back to the finger
    // and undo the lock.
    isDragging = false;
}

} // namespace BusyBoard::Scripts::ChainLock

// Latch hook.

void HookController::Start() {
    _spriteRenderer = Own(this, _spriteRenderer);
    // The order set on the renderer replaces the field's default, so release puts back what the
    // hook had before it was ever held.
    if (_spriteRenderer) _freeSortOrder = _spriteRenderer->sortingOrder;
}

void HookController::OnBeginDrag(engine::ui::PointerEventData&) {
    _targetJoint = AddDragJoint(this, _targetJoint);
    if (_collisionCollider) _collisionCollider->SetEnabled(false);
    if (_spriteRenderer) _spriteRenderer->sortingOrder = _holdSortOrder;
    // Measured from the hinge, not from the hook, because OnDrag turns the hinge about its own
    // position and both directions must share that centre.
    startDirection = engine::Vec3(PrimaryFingerPoint() - Position(transform()->parent()), 0);
    isHeld = true;
    // Arms the drop sound for this drag; Update spends it once, after release.
    isAudioReady = true;
    FireBoardEvent(transform());
}

void HookController::OnDrag(engine::ui::PointerEventData&) {
    if (engine::Transform* hinge = transform()->parent()) TurnAfterFinger(hinge, Position(hinge), startDirection);
}

void HookController::OnEndDrag(engine::ui::PointerEventData&) {
    RemoveDragJoint(_targetJoint);
    if (_collisionCollider) _collisionCollider->SetEnabled(true);
    if (_spriteRenderer) _spriteRenderer->sortingOrder = _freeSortOrder;
    isHeld = false;
}

void HookController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // The hook's collider may be reported on either side of the contact, so both are compared.
    if (_hookCollider && (collision.collider == _hookCollider.get() || collision.otherCollider == _hookCollider.get()))
        PlayOnce(lockAudio);
}

void HookController::Update() {
    if (isHeld || !tip || !transform()->parent()) return;
    // The hook has dropped once its tip is lower than the hinge. One that stays latched above
    // keeps the sound armed until it falls, and clearing the flag stops it from repeating every
    // frame while the hook hangs.
    if (tip->position().y < transform()->parent()->position().y && isAudioReady) {
        PlayOnce(unlockAudio);
        isAudioReady = false;
    }
}

// Pulley thread.

void ThreadController::Start() {
    if (Hook) hookRest_ = Hook->localPosition().y;
    if (OtherHook) otherRest_ = OtherHook->localPosition().y;
}

void ThreadController::OnBeginDrag(engine::ui::PointerEventData&) { previousYPosition = PrimaryFingerPoint().y; }

void ThreadController::OnDrag(engine::ui::PointerEventData&) {
    const float y = PrimaryFingerPoint().y;
    // Upward movement returns before previousYPosition is updated, so the lowest point reached
    // stays the reference. After a pull from 3.0 to 2.6, rising to 2.9 does nothing, and going
    // down to 2.5 then pulls by only 0.1.
    if (y >= previousYPosition || !Hook || !OtherHook) return;
    float delta = previousYPosition - y;
    // Within the template's travel: the loaded side goes no lower, the other no higher, than it allows.
    delta = std::min(delta, Hook->localPosition().y - (hookRest_ - travel));
    // Both loads must have room, and the smaller room wins, so they move by equal amounts. With
    // Hook at rest height 2, travel 1.5 and now at 0.7, 0.2 is left, and a pull of 0.4 is cut to
    // 0.2.
    delta = std::min(delta, otherRest_ + travel - OtherHook->localPosition().y);
    if (delta > 0) {
        engine::Vec3 h = Hook->localPosition(), o = OtherHook->localPosition();
        Hook->SetLocalPosition({h.x, h.y - delta, h.z});
        OtherHook->SetLocalPosition({o.x, o.y + delta, o.z});
    }
    // Takes the finger's full movement even when the pull was cut short, so the part beyond the
    // limit is not saved up for later.
    previousYPosition = y;
}

// Movable face parts.

void BodyMovements::OnBeginDrag(engine::ui::PointerEventData&) {
    _targetJoint = AddDragJoint(this, _targetJoint);
    startDirection = engine::Vec3(PrimaryFingerPoint() - Position(transform()), 0);
    FireBoardEvent(transform());
    PlayOnce(_TouchSound);
}

void BodyMovements::OnDrag(engine::ui::PointerEventData&) { TurnAfterFinger(transform(), Position(transform()), startDirection); }

void BodyMovements::OnEndDrag(engine::ui::PointerEventData&) { RemoveDragJoint(_targetJoint); }

// Wind chimes and gong.

void BarChimesController::OnPointerEnter(engine::ui::PointerEventData&) {
    FireBoardEvent(transform());
    auto* body = GetComponent<engine::Rigidbody2D>();
    const float finger = PrimaryFingerPoint().x, bar = transform()->position().x;
    // A finger exactly level with the bar gives no side to push from, so no force is added.
    if (!body || finger == bar) return;
    // The push is away from the finger: a finger at x 3 and a bar at x 2 give a force of -speed,
    // to the left.
    body->AddForce({finger > bar ? -static_cast<float>(speed) : static_cast<float>(speed), 0});
}

void BarChimesController::OnPointerExit(engine::ui::PointerEventData&) { PlayOnce(bellSound); }

void GongController::OnPointerDown(engine::ui::PointerEventData&) {
    FireBoardEvent(transform());
    // The force follows the gong's own up direction, so it turns with the gong as it swings.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->AddForce(transform()->up().xy() * static_cast<float>(speed));
}

void GongController::OnPointerUp(engine::ui::PointerEventData&) { PlayOnce(bellSound); }

// Basketball.

namespace BusyBoard::Scripts::BasketBall {

void BallHandler::Start() {
    _rigidBody = Own(this, _rigidBody);
    _collider = Own(this, _collider);
    _spriteRenderer = Own(this, _spriteRenderer);
}

void BallHandler::Update() {
    auto* game = BasketballGameHandler::Instance();
    if (!game || !game->resetPoint || !game->dropPoint) return;
    if (transform()->position().y < game->resetPoint->position().y) {
        engine::Vec3 drop = game->dropPoint->position();
        transform()->SetPosition({drop.x, drop.y, transform()->position().z});
        // Without this the ball would re-enter at the speed it had gained while falling.
        if (_rigidBody) _rigidBody->SetVelocity({});
    }
}

// Takes the ball out of the simulation for the hold: no gravity or leftover speed to pull it off
// the finger, and as a trigger it passes through things without bouncing. It also arms the landing
// sound for the coming release.
void BallHandler::OnPointerDown(engine::ui::PointerEventData&) {
    if (_rigidBody) {
        _rigidBody->SetGravityScale(0);
        _rigidBody->SetVelocity({});
    }
    if (_collider) _collider->SetIsTrigger(true);
    if (_spriteRenderer) _spriteRenderer->sortingOrder = 5;
    isBallAudioReady = true;
    if (auto* game = BasketballGameHandler::Instance()) PlayOnce(game->ballHeldAudio);
    isHeld = true;
    FireBoardEvent(transform());
}

void BallHandler::OnDrag(engine::ui::PointerEventData& e) {
    engine::Vec2 p = FingerPoint(e.position);
    transform()->SetPosition({p.x, p.y, transform()->position().z});
}

// Writes fixed values, not remembered ones, so gravity scale 1, a solid collider and sorting order
// 3 are what a free ball has after any press.
void BallHandler::OnPointerUp(engine::ui::PointerEventData&) {
    if (_rigidBody) _rigidBody->SetGravityScale(1);
    if (_collider) _collider->SetIsTrigger(false);
    if (_spriteRenderer) _spriteRenderer->sortingOrder = 3;
    isHeld = false;
}

void BallHandler::OnCollisionEnter2D(const engine::Collision2D&) {
    // Only the first contact after a press is heard; later bounces stay silent until the ball is
    // picked up again.
    if (!isBallAudioReady) return;
    if (auto* game = BasketballGameHandler::Instance()) PlayOnce(game->ballDroppedAudio);
    isBallAudioReady = false;
}

void BallHandler::OnTriggerExit2D(engine::Collider2D* other) {
    // A held ball is a trigger too and can be carried through the hoop, so only a free one counts.
    // Any object with "Hoop" in its name will do.
    if (isHeld || !other || other->gameObject()->name.find("Hoop") == std::string::npos) return;
    if (auto* game = BasketballGameHandler::Instance()) PlayOnce(game->basketAudio);
}

} // namespace BusyBoard::Scripts::BasketBall

// Maze marble.

void ObjectController::OnPointerDown(engine::ui::PointerEventData&) {
    _isClicked = true;
    engine::Log::Debug("Click");
}

void ObjectController::OnPointerUp(engine::ui::PointerEventData&) { _isClicked = false; }

void ObjectController::Update() {
    // Polled each frame from the pressed flag, so the marble goes to the finger on a plain press
    // as well, before any drag.
    if (!_isClicked) return;
    const engine::Vec2 p = PrimaryFingerPoint();
    // The first collider under the finger at the marble's own depth (so not the board behind), looking
    // past the marble's own: the maze's floor lets it through, a wall or anything else keeps it there.
    const float z = transform()->position().z;
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(p, engine::Physics2D::kDefaultRaycastLayers, z - 0.1f, z + 0.1f)) {
        if (c->gameObject() == gameObject()) continue;
        engine::Log::Debug(c->gameObject()->name);
        if (c->gameObject()->name == "Maze") transform()->SetPosition({p.x, p.y, transform()->position().z});
        break;
    }
}

// Abacus.

void AbacusRowHandler::Start() {
    if (!_abacusGameHandler) _abacusGameHandler = engine::Ref<AbacusGameHandler>(gameObject()->GetComponentInParent<AbacusGameHandler>());
    for (const auto& bead : beads) beadStackLeft.push(bead);
    // Beads are pushed left to right, so the rightmost is on top and those at x above 0 are peeled
    // off first. Beads at -3, -2, 1 and 2 leave -2 on top of the left stack and 1 on top of the
    // right, so each top is the bead next to the gap. This relies on the list being in order; the
    // loop stops at the first bead not right of 0, or at an empty reference.
    while (!beadStackLeft.empty() && beadStackLeft.top() && beadStackLeft.top()->transform()->localPosition().x > 0) {
        beadStackRight.push(beadStackLeft.top());
        beadStackLeft.pop();
    }
}

void AbacusRowHandler::Move(std::stack<engine::Ref<BeadHandler>>& from, std::stack<engine::Ref<BeadHandler>>& to, float direction) {
    // A tap during a slide is dropped, not queued, which keeps the stacks in step with where the
    // beads are.
    if (from.empty() || !isReady) return;
    engine::Ref<BeadHandler> bead = from.top();
    from.pop();
    to.push(bead);
    // An empty entry changes stacks but starts no slide, so it must return before isReady is
    // cleared: only the end of a slide sets it again.
    if (!bead) return;
    isReady = false;
    const float distance = _abacusGameHandler ? _abacusGameHandler->distanceToMove : 1.f;
    engine::Transform* t = bead->transform();
    // The row may be gone when the slide ends half a second later, so the callback checks this
    // reference before touching it.
    engine::Ref<AbacusRowHandler> self(this);
    engine::DoLocalMoveX(t, t->localPosition().x + direction * distance, 0.5f).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (self) self->isReady = true;
    });
    PlayOnce(bead->_beadAudio);
}

void AbacusRowHandler::MoveRight() { Move(beadStackLeft, beadStackRight, +1); }
void AbacusRowHandler::MoveLeft() { Move(beadStackRight, beadStackLeft, -1); }

void RowClickHandler::Start() {
    if (!_abacusRowHandler) _abacusRowHandler = engine::Ref<AbacusRowHandler>(gameObject()->GetComponentInParent<AbacusRowHandler>());
}

void RowClickHandler::OnPointerDown(engine::ui::PointerEventData&) {
    if (!_abacusRowHandler) return;
    // The tapped side is the one that gives up a bead: a tap on the left sends its innermost bead
    // to the right.
    if (_side == Side::Left) _abacusRowHandler->MoveRight();
    else _abacusRowHandler->MoveLeft();
}

// Loose bead.

void BeadController::Start() { _rigidbody = Own(this, _rigidbody); }

void BeadController::OnBeginDrag(engine::ui::PointerEventData&) {
    if (auto* s = Sounds()) s->PlaySoundWithLoop(_beadSound);
    FireBoardEvent(transform());
}

void BeadController::OnDrag(engine::ui::PointerEventData& e) {
    if (_rigidbody) _rigidbody->MovePosition(FingerPoint(e.position));
}

void BeadController::OnEndDrag(engine::ui::PointerEventData&) {
    // Pairs with the looped start in OnBeginDrag; without it the rattle would go on repeating
    // after release.
    if (auto* s = Sounds()) s->SetSoundLoop(false);
}

// Googly eyes.

void EyeController::Update() {
    // While the button is held the pupils are placed directly on each frame; the glide back starts
    // only on the frame of release, so it is begun once.
    if (engine::Input::GetMouseButton(0)) {
        if (!_eyeBaseTransform) return;
        engine::Vec2 d = PrimaryFingerPoint() - Position(_eyeBaseTransform.get());
        float len = d.Length();
        // Only the direction counts, so the pupils sit at full _eyeRadius however far the finger
        // is. A finger offset of (3, 4) gives (0.6, 0.8), and with radius 0.3 a pupil at (0.18,
        // 0.24). A finger practically on the centre gives zero, which centres the pupils and
        // avoids dividing by nearly nothing.
        engine::Vec2 n = len < 0.00001f ? engine::Vec2{} : d * (1.f / len);
        for (auto& pupil : _eyeTransforms)
            if (pupil) pupil->SetLocalPosition({n.x * _eyeRadius, n.y * _eyeRadius, 0});
    } else if (engine::Input::GetMouseButtonUp(0)) {
        for (auto& pupil : _eyeTransforms)
            if (pupil) engine::DoLocalMove(pupil.get(), {0, 0, 0}, 0.5f);
    }
}
