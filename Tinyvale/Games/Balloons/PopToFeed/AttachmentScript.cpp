/*
 * Decides what becomes of a falling food from the tag of the trigger it enters. Player and
 * Destroyer end the fall: the body is removed, then tweens take the food to the mouth or sink it,
 * and it destroys itself when it has shrunk away. Detector only brings a reaction and lets the
 * food fall on. Sounds and frog animations go through the PopToFeedManager instance, and are
 * skipped if there is none.
 */
#include "Tinyvale/Games/Balloons/PopToFeed/AttachmentScript.h"

#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "Tinyvale/Games/Balloons/PopToFeed/PopToFeedManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

// Without its body the food is no longer moved by physics, so the tweens that follow have sole
// control of its position.
void AttachmentScript::RemoveBody() {
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) engine::Destroy(rb);
}

void AttachmentScript::OnTriggerEnter2D(engine::Collider2D* other) {
    // Set by the first Player or Destroyer trigger, so a food can't be both eaten and sunk, or
    // eaten twice by overlapping colliders.
    if (done_ || !other) return;
    auto* m = PopToFeedManager::Instance();
    const std::string& tag = other->gameObject()->tag;
    if (tag == "Player") {
        done_ = true;
        if (m) {
            m->PlayCharacterAnimation(CharacterScript::FrogAnimations::Eat);
            m->PlayEatingAudio(0);
        }
        RemoveBody();
        engine::Log::Info("PopToFeed: the frog ate the food");
        if (eatAtColliderPosition) {
            // Aims at the collider's centre: a collider at (1, -3) with offset (0, 0.5) gives (1,
            // -2.5).
            engine::Vec3 c = other->transform()->position();
            engine::Vec2 off = other->offset();
            engine::Ref<engine::GameObject> self(gameObject());
            engine::DoMove(transform(), {c.x + off.x, c.y + off.y, c.z}, 0.25f).SetTarget(gameObject()).OnComplete([self] {
                if (!self) return;
                engine::DoScale(self->transform(), 0.f, 0.25f).SetTarget(self.get()).OnComplete([self] {
                    if (self) engine::Destroy(self.get());
                });
            });
            return;
        }
        CharacterScript* frog = other->GetComponentInParent<CharacterScript>();
        // With no frog above the collider, the food's own position serves as the mouth and it
        // shrinks where it is.
        engine::Vec2 mouth = frog ? frog->GetMouthPos() : engine::Vec2{transform()->position().x, transform()->position().y};
        StartCoroutine(EatAtMouth(mouth));
    } else if (tag == "Detector") {
        // The flag moves the wrong sound: with it set the frog looks sad here and the sound waits
        // for the Destroyer trigger; otherwise the sound plays here and not there.
        if (playAnimationAtDetector) {
            if (m) m->PlayCharacterAnimation(CharacterScript::FrogAnimations::Sad);
        } else if (m) {
            m->PlayWrongAudio(0);
        }
    } else if (tag == "Destroyer") {
        done_ = true;
        if (playAnimationAtDetector && m) m->PlayWrongAudio(0.8f);
        RemoveBody();
        StartCoroutine(Sink());
        engine::Log::Info("PopToFeed: the food sank in the pond");
    }
}

// The wait equals the move's 0.25 s, so the burst appears on arrival; the shrink then takes
// another 0.25 s.
engine::Routine AttachmentScript::EatAtMouth(engine::Vec2 mouth) {
    engine::DoMove(transform(), {mouth.x, mouth.y, 0}, 0.25f).SetTarget(gameObject());
    co_await engine::WaitForSeconds{0.25f};
    engine::GameObject* burst = engine::Instantiate(eatEffectTemplate, nullptr);
    if (burst) {
        burst->transform()->SetPosition({mouth.x, mouth.y, 0});
        if (auto* tint = burst->GetComponent<ParticleColorHandler>()) tint->SetColor(attachmentColor);
        // The burst has no parent and its own 2 second life, so it can outlast the food.
        engine::Destroy(burst, 2);
    }
    engine::Ref<engine::GameObject> self(gameObject());
    engine::DoScale(transform(), 0.f, 0.25f).SetTarget(gameObject()).OnComplete([self] {
        if (self) engine::Destroy(self.get());
    });
}

engine::Routine AttachmentScript::Sink() {
    if (auto* m = PopToFeedManager::Instance()) m->PlayDropInWaterAudio(0);
    co_await engine::WaitForSeconds{0};
    if (auto* r = visualSR.get()) {
        // The fade's getter and setter hold a reference and test it, as the renderer may vanish
        // during the 0.35 s.
        engine::Ref<engine::SpriteRenderer> ref(r);
        engine::DoFade([ref] { return ref ? ref->color.a : 0.f; }, [ref](float a) { if (ref) ref->color.a = a; }, 0.f, 0.35f)
            .SetTarget(r);
    }
    engine::Ref<engine::GameObject> self(gameObject());
    // Runs alongside the fade for the same 0.35 s; the end of this tween is what destroys the
    // food.
    engine::DoScale(transform(), 0.f, 0.35f).SetTarget(gameObject()).OnComplete([self] {
        if (self) engine::Destroy(self.get());
    });
}
