/*
 * Steps a hand through a list of hints. A tap places the hand and fires one trigger, while a drag
 * repeats in a routine until it is stopped. PlayNextTutorial advances through the list and hides
 * the hand once it is used up; PlayTutorial plays a given step and leaves the counter alone. Awake
 * has to run first, as it finds the transform and animator the other methods use.
 */
#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace RyxBase::Core::Hand_Tutorial::Scripts {

void HandTutorialHandler::Awake() {
    handTransform = transform();
    // Both levels are checked before the lookup. In a shallower hierarchy handAnimator stays
    // empty, and the triggers are skipped.
    if (transform()->childCount() > 0 && transform()->GetChild(0)->childCount() > 0)
        handAnimator = transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
    if (touchPanel) touchPanel->SetActive(false);
}

engine::GameObject* HandTutorialHandler::animatedHand() const { return handAnimator ? handAnimator->gameObject() : nullptr; }

void HandTutorialHandler::StopDragLoop() {
    if (routine) StopCoroutine(routine);
    routine = {};
}

void HandTutorialHandler::PlayTutorial(const HandAnimation& step) {
    if (auto* hand = animatedHand()) hand->SetActive(true);
    // A move already running finishes unless the caller killed it.
    StopDragLoop();
    switch (step.handTutorialType) {
    case HandTutorialType::Tap:
        if (step.fromPositionTransform) TapAt(step.fromPositionTransform->position());
        break;
    case HandTutorialType::Drag:
        if (step.fromPositionTransform && step.toPositionTransform)
            routine = StartCoroutine(Drag(step.fromPositionTransform->position(), step.toPositionTransform->position(), step.duration));
        break;
    }
}

void HandTutorialHandler::PlayNextTutorial() {
    // Stopping the drag routine leaves its move tween alive, and that would pull the hand away
    // from where the next step puts it.
    if (handTransform) engine::Tweens::Kill(handTransform.get());
    // With two steps, the first two calls play indexes 0 and 1. The third hides the hand and
    // leaves counter_ at 2, so further calls hide it again.
    if (counter_ < static_cast<int>(handAnimations.size())) {
        PlayTutorial(handAnimations[static_cast<size_t>(counter_)]);
        ++counter_;
        return;
    }
    if (auto* hand = animatedHand()) hand->SetActive(false);
    if (touchPanel) touchPanel->SetActive(false);
}

void HandTutorialHandler::HideTutorial() {
    // The loop goes first, so that it cannot start another move. counter_ is kept, and a later
    // PlayNextTutorial carries on from there.
    StopDragLoop();
    if (handTransform) engine::Tweens::Kill(handTransform.get());
    if (auto* hand = animatedHand()) hand->SetActive(false);
    if (touchPanel) touchPanel->SetActive(false);
}

void HandTutorialHandler::TapAt(engine::Vec3 position) {
    if (handTransform) handTransform->SetPosition(position);
    if (handAnimator) handAnimator->SetTrigger(TapTrigger);
}

// The positions are copies taken when the step began, so objects that move later are not followed.
// With a duration of 1, a round lasts 0.3 + 1 + 1 = 2.3 seconds.
engine::Routine HandTutorialHandler::Drag(engine::Vec3 from, engine::Vec3 to, float duration) {
    for (;;) {
        if (!handTransform) co_return;
        handTransform->SetPosition(from);
        if (handAnimator) handAnimator->SetTrigger(DownTrigger);
        co_await engine::WaitForSeconds(kPressSeconds);
        // Checked again because the hand may have gone during the wait.
        if (!handTransform) co_return;
        engine::DoMove(handTransform.get(), to, duration).SetEase(engine::Ease::InOutQuad);
        co_await engine::WaitForSeconds(duration);
        co_await engine::WaitForSeconds(kRestSeconds);
    }
}

} // namespace RyxBase::Core::Hand_Tutorial::Scripts
