/*
 * Moves the items and drives the character that eats them. OnFall sets an item moving, Update
 * carries it on each frame, and OnGotCollected stops it, shrinks it for a second and hands it back
 * through onObjectPickedUpAction. The collector caches its animator and scale on first use.
 */
#include "RyxBase/GameTemplates/ShakeWithGyro/Scripts/ShakeToFallObject.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "utils/Extensions/AnimatorExtensions.h"

namespace RyxBase::GameTemplates::ShakeWithGyro::Scripts {

void ShakeToFallObject::OnTap() {
    if (onTapAction) onTapAction(this);
}

void ShakeToFallObject::OnFall() {
    _toFall = true;
    _collecting = false;
    gameObject()->SetActive(true);
}

void ShakeToFallObject::Update() {
    if (!_toFall) return;
    transform()->SetPosition(transform()->position() - transform()->up() * (speed * engine::Time::deltaTime()));
}

void ShakeToFallObject::OnGotCollected() {
    _toFall = false;
    _collecting = true;
    // A growth still running would work against the shrinking.
    engine::Tweens::Kill(transform());
    engine::Ref<ShakeToFallObject> self(this);
    engine::DoScale(transform(), engine::Vec3{0, 0, 0}, 1.f).OnComplete([self] {
        if (!self) return;
        // Cleared before the callback, which may hang the item up again at once.
        self->_collecting = false;
        if (self->onObjectPickedUpAction) self->onObjectPickedUpAction(self.get());
    });
}

void ShakeToFallObjectCollector::Start() { EnsureStarted(); }

// Called wherever the cached values are needed, as those calls may come before Start. The scale
// must be read before RotateObject changes it, or the mirrored one would be kept as the initial
// scale.
void ShakeToFallObjectCollector::EnsureStarted() {
    if (_started) return;
    _started = true;
    _animator = GetComponentInChildren<engine::Animator>(true);
    _initScale = transform()->localScale();
}

void ShakeToFallObjectCollector::OnFoundCollectible() {
    EnsureStarted();
    if (!_animator) return;
    _animator->Play(_eatHash, -1, 0);
    if (OnPickUpAction) OnPickUpAction();
}

void ShakeToFallObjectCollector::PlayAnim(const std::string& animHash) {
    EnsureStarted();
    if (!_animator || Library::Extensions::AnimatorExtensions::IsPlaying(_animator.get(), animHash)) return;
    _animator->Play(animHash, 0);
}

void ShakeToFallObjectCollector::RotateObject() {
    EnsureStarted();
    // Built from _initScale, so a second call does not flip the character back.
    transform()->SetLocalScale({-_initScale.x, _initScale.y, _initScale.z});
}

void ShakeToFallObjectCollector::ResetRotation() {
    EnsureStarted();
    transform()->SetLocalScale(_initScale);
}

} // namespace RyxBase::GameTemplates::ShakeWithGyro::Scripts
