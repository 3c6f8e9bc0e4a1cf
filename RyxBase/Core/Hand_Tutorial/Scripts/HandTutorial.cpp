/*
 * Glides a hand from a start to a goal while fading it, with a new round every tutorialTime
 * seconds between enable and disable. The Initialize overloads record whether each end is a fixed
 * point or a transform, and Glide chooses by those two types. They only store values, so a call
 * during a glide shows at the next round.
 */
#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorial.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

void HandTutorial::Initialize(engine::Transform* referenced, engine::Transform* goal) {
    referencedObject = referenced;
    target = goal;
    referenceType = ReferenceType::Transform;
    targetType = TargetType::Transform;
}

void HandTutorial::Initialize(engine::Vec3 start, engine::Transform* goal) {
    startPosition = start;
    target = goal;
    referenceType = ReferenceType::Vector3;
    targetType = TargetType::Transform;
}

void HandTutorial::Initialize(engine::Vec3 start, engine::Vec3 end) {
    startPosition = start;
    endPosition = end;
    referenceType = ReferenceType::Vector3;
    targetType = TargetType::Vector3;
}

void HandTutorial::OnEnable() { routine = StartCoroutine(Glide()); }

void HandTutorial::OnDisable() {
    // Stopping the routine does not end its tweens, so both are killed as well.
    if (routine) StopCoroutine(routine);
    routine = {};
    moveTween.Kill();
    fadeTween.Kill();
}

engine::Routine HandTutorial::Glide() {
    for (;;) {
        // The last glide's tweens may still have their final step to take this frame (routines run
        // before tweens): left alive, they would put the hand back at the goal, faded out.
        moveTween.Kill();
        fadeTween.Kill();
        if (referenceType == ReferenceType::Vector3) transform()->SetPosition(startPosition);
        else if (referencedObject) transform()->SetPosition(referencedObject->position());
        // Without a target transform the goal is the hand's own position, already set to the start
        // above, so it fades on the spot.
        engine::Vec3 goal = targetType == TargetType::Vector3 ? endPosition : (target ? target->position() : transform()->position());
        moveTween = engine::DoMove(transform(), goal, tutorialTime);
        if (engine::SpriteRenderer* sprite = spriteRenderer.get()) {
            // The last fade ended at alpha 0, so each round has to start opaque again.
            sprite->color = engine::Color::White();
            // InCirc starts slowly, which keeps the hand visible for much of the way: at half time
            // the eased value is 1 - sqrt(1 - 0.25) = 0.13, so alpha is still about 0.87.
            fadeTween = engine::DoFade([sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, 0.f,
                                               tutorialTime)
                            .SetEase(engine::Ease::InCirc)
                            .SetTarget(sprite);
        }
        co_await engine::WaitForSeconds(tutorialTime);
    }
}
