/*
 * Loops one coroutine that puts the hand at the start object, plays the first state, moves it to
 * the end object and pauses. ShowTuto restarts that loop and ResetMethod ends it. Both targets are
 * read anew each round, so a changed target takes effect without a restart.
 */
#include "RyxBase/Core/Hand_Tutorial/Scripts/FingerDragDropTutoScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void FingerDragDropTutoScript::ShowTuto() {
    StopAllCoroutines();
    if (!animStates.empty()) StartCoroutine(DragLoop());
}

void FingerDragDropTutoScript::ChangeStartPos(engine::Transform* start) {
    if (start) transform()->SetPosition(start->position());
}

void FingerDragDropTutoScript::ResetMethod() {
    StopAllCoroutines();
    // The tween runs apart from the coroutine and would finish its move if only the loop were
    // stopped.
    moveTween.Kill();
}

engine::Routine FingerDragDropTutoScript::DragLoop() {
    for (;;) {
        co_await engine::NextFrame{};
        engine::Log::Info("Move to starting position ");
        if (startTransform) transform()->SetPosition(startTransform->position());
        engine::Log::Info("After errro/////////");
        if (!animStates.empty() && anim) anim->Play(animStates[0]);
        co_await engine::WaitForSeconds(tapWaitTime);
        if (animStates.size() > 1 && anim) anim->Play(animStates[1]);
        if (endTransform) moveTween = engine::DoMove(transform(), endTransform->position(), handMoveTime);
        if (doRubAtEndPos) co_return; // the hand stays at the end object
        engine::Log::Info("Tuto method is getting called if block");
        // Covers the move as well as the pause: 1 + 0.5 = 1.5 seconds with the defaults.
        co_await engine::WaitForSeconds(handMoveTime + pauseTime);
    }
}
