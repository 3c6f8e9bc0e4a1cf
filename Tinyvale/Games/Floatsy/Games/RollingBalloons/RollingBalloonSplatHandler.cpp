/*
 * Decides when a rolling balloon bursts and what it leaves behind. The character is a trigger and
 * the ground a solid collider, so the two arrive through different physics callbacks, but both
 * follow the same order: set burst_, copy the colours, ask the manager for a stain and a spray,
 * remove the body, and play the pop. A hit on the character also starts its expression animation.
 */
#include "Tinyvale/Games/Floatsy/Games/RollingBalloons/RollingBalloonSplatHandler.h"

#include "Tinyvale/Games/Balloons/Common/BalloonDataSetter.h"
#include "Tinyvale/Games/Balloons/SplashCharacters/SplashCharacterScripts.h"
#include "Tinyvale/Games/Floatsy/Games/RollingBalloons/RollingBalloonManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

using Tinyvale::Games::Floatsy::Games::RollingBalloons::Scripts::RollingBalloonManager;

void RollingBalloonSplatHandler::Awake() {
    balloonDataSetter = engine::Ref<BalloonDataSetter>(GetComponent<BalloonDataSetter>());
}

// Called at the moment of bursting and not in Awake, because MakeBalloon applies the colours after
// the balloon has been instantiated. With no setter the colours keep their earlier values.
void RollingBalloonSplatHandler::CopyColours() {
    if (auto* s = balloonDataSetter.get()) {
        balloonColor = s->balloonColor;
        balloonSplashColor = s->balloonPopEffectColor;
    }
}

// Without its rigidbody the balloon no longer falls or rolls while the pop plays.
void RollingBalloonSplatHandler::RemoveBody() {
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) engine::Destroy(rb);
}

void RollingBalloonSplatHandler::OnTriggerEnter2D(engine::Collider2D* other) {
    // The flag matters because one balloon can touch several colliders before it is gone; without
    // it each contact would add another splash.
    if (burst_ || !other || other->gameObject()->tag != "Player") return;
    auto* main = other->GetComponent<MainTransformScript>();
    engine::Transform* target = main ? main->GetMainTransform() : nullptr;
    // Tested before burst_ is set, so touching a "Player" collider that leads to no main transform
    // leaves the balloon whole and able to burst later.
    if (!target) return;
    burst_ = true;
    CopyColours();
    engine::Vec3 p = transform()->position();
    if (auto* m = RollingBalloonManager::Instance()) {
        // The last argument asks for the head as parent, so the stain moves with the character.
        // The stain is drawn at scale 2 and the spray at 1, against 0.45 for both on the ground.
        m->SpawnSplash(p, target, balloonSplashColor, false, 2, true);
        m->SpawnSplash_New(p, target, balloonSplashColor, false, 1, true);
    }
    RemoveBody();
    PlayPopEffect();
    if (auto* expressions = target->GetComponent<CharacterExpressionScript>()) expressions->PlayExpressionAnim();
    engine::Log::Info("RollingBalloons: a balloon splashed the " + target->gameObject()->name);
}

void RollingBalloonSplatHandler::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // The hills carry no "Ground" tag, so a balloon can roll down them and bursts once it reaches
    // the floor.
    if (burst_ || !collision.gameObject || collision.gameObject->tag != "Ground") return;
    burst_ = true;
    CopyColours();
    engine::Vec3 p = transform()->position();
    if (auto* m = RollingBalloonManager::Instance()) {
        m->SpawnSplash(p, collision.transform, balloonSplashColor, false, 0.45f, false);
        m->SpawnSplash_New(p, collision.transform, balloonSplashColor, false, 0.45f, false);
    }
    RemoveBody();
    PlayPopEffect();
}
