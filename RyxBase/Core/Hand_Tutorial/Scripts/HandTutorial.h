#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine

// A hand sprite that glides from a start to a goal while it fades out, over and over while enabled.
// The goal is read at the start of every glide, so a moving target is followed.
class HandTutorial : public engine::Component {
public:
    enum class ReferenceType { Transform = 0, Vector3 = 1 };
    enum class TargetType { Transform = 0, Vector3 = 1 };

    // Template data.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float tutorialTime = 1;

    void Initialize(engine::Transform* referencedObject, engine::Transform* target);
    void Initialize(engine::Vec3 startPosition, engine::Transform* target);
    void Initialize(engine::Vec3 startPosition, engine::Vec3 endPosition);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Glide();

    engine::Ref<engine::Transform> referencedObject;
    engine::Vec3 startPosition{};
    engine::Ref<engine::Transform> target;
    engine::Vec3 endPosition{};
    ReferenceType referenceType = ReferenceType::Transform;
    TargetType targetType = TargetType::Transform;
    engine::Coroutine routine;
    engine::Tween moveTween, fadeTween;
};
