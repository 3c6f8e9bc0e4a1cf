/*
 * Places the hand on a target at z 0, parents it there if asked, and plays a state. OnEnable does
 * this when a target is set. SetTargetTransform only stores its values, so an enabled hand needs a
 * ShowTutoMethod call to follow a change.
 */
#include "RyxBase/Core/Hand_Tutorial/Scripts/FingerTapScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void FingerTapScript::SetTargetTransform(engine::Transform* target, bool setParent, float scaleRequirement) {
    targetTransform = target;
    setParentAlso = setParent;
    scaleReq = scaleRequirement;
}

void FingerTapScript::OnEnable() {
    if (targetTransform) ShowTutoMethod();
}

void FingerTapScript::ShowTutoMethod() {
    // With no target, the position stored last is used, such as one from SetTargetPosition.
    if (targetTransform) targetPos = targetTransform->position();
    if (doScreenToWorld && targetTransform)
        if (engine::Camera* cam = engine::Camera::main()) targetPos = cam->ScreenToWorldPoint(targetTransform->localPosition());
    transform()->SetPosition({targetPos.x, targetPos.y, 0});
    if (setParentAlso && targetTransform) {
        SetParent(targetTransform.get());
        // Set after the re-parenting because a local scale is relative to the parent.
        if (scaleReq != -1) transform()->SetLocalScale({scaleReq, scaleReq, scaleReq});
    }
    if (!anim) return;
    if (isTap) anim->Play(kTapState);
    if (isRub) anim->Play(kRubState); // with both set the rub wins
}

void FingerTapScript::SetParent(engine::Transform* parent) { transform()->SetParent(parent, true); }

void FingerTapScript::SetNoParent() { transform()->SetParent(nullptr, true); }
