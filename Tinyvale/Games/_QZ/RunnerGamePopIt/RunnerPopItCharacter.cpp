/*
 * Walks the figure by tweening its transform, plays the matching clip and reports arrival through
 * onMoveComplete.
 */
#include "Tinyvale/Games/_QZ/RunnerGamePopIt/RunnerPopItCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace _QZ::Games::RunnerGamePopIt::Scripts {

void RunnerPopItCharacter::MoveCharacter(engine::Vec3 position) {
    engine::Tweens::Kill(transform());
    if (transform()->position() == position) {
        // Already there: the event fires inside this call, so callers must finish their own
        // bookkeeping first.
        onMoveComplete.Invoke();
        return;
    }
    PlayWalkAnim();
    engine::Ref<RunnerPopItCharacter> self(this);
    engine::DoMove(transform(), position, kWalkSeconds).OnComplete([self] {
        // The walker may be destroyed during the walk, hence the Ref and this check.
        if (!self) return;
        self->onMoveComplete.Invoke();
        self->PlayIdleAnim();
    });
}

void RunnerPopItCharacter::PlayWalkAnim() {
    if (auto* a = _anim.get()) a->Play(WalkStateHash);
}

void RunnerPopItCharacter::PlayIdleAnim() {
    if (auto* a = _anim.get()) a->Play(IdleStateHash);
}

} // namespace _QZ::Games::RunnerGamePopIt::Scripts
