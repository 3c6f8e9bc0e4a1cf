#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

// The food of a bunch: eaten when it lands on the frog, sinks when it reaches the water.
class AttachmentScript : public engine::Component, public engine::ITriggerHandler2D {
public:
    engine::Ref<engine::SpriteRenderer> visualSR;
    engine::Color attachmentColor{0, 0, 0, 0};
    std::string eatEffectTemplate;
    bool eatAtColliderPosition = false;
    bool playAnimationAtDetector = false;

    void SetAttachmentColor(engine::Color c) { attachmentColor = c; }
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine EatAtMouth(engine::Vec2 mouth);
    engine::Routine Sink();
    void RemoveBody();
    bool done_ = false;
};
