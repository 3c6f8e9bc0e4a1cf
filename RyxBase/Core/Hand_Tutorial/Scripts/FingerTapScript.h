#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

// A hand that jumps onto a target and plays a tap or a rub.
class FingerTapScript : public engine::Component {
public:
    static constexpr const char* kTapState = "HandTapAnimSR";
    static constexpr const char* kRubState = "HandRub";

    // Template data.
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Animator> anim;
    bool isTap = true;
    bool isRub = false;
    bool doScreenToWorld = false;
    bool setParentAlso = false;
    float scaleReq = -1; // -1 keeps the hand's scale after re-parenting

    void SetTargetTransform(engine::Transform* target, bool setParent, float scaleRequirement);
    void SetTargetPosition(engine::Vec3 position) { targetPos = position; }
    void ShowTutoMethod();
    void SetParent(engine::Transform* parent);
    void SetNoParent();

    void OnEnable() override;

private:
    engine::Vec3 targetPos{};
};
