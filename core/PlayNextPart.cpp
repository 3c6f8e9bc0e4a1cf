/*
 * Small components that act on a referenced object: one activates it after a delay, the other
 * disables an animator.
 */
#include "core/PlayNextPart.h"

void PlayNextPart::Start() {
    Invoke([this] { StartNextPart(); }, delaySecond);
}

void PlayNextPart::StartNextPart() {
    if (objNext) objNext->SetActive(true);
}

bool PlayNextPart::CopyFieldsFrom(const engine::Component& other) {
    // A component of another type is refused and leaves the fields here as they were.
    auto* o = dynamic_cast<const PlayNextPart*>(&other);
    if (!o) return false;
    objNext = o->objNext, delaySecond = o->delaySecond;
    return true;
}

void AnimatorDisabler::SetAnimatorFalse() {
    if (myAnimator) myAnimator->SetEnabled(false);
}

bool AnimatorDisabler::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const AnimatorDisabler*>(&other);
    if (!o) return false;
    myAnimator = o->myAnimator;
    return true;
}
