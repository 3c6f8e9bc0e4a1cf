/*
 * Makes balloons on a timer as children of its own transform, gives each a random look and splash
 * from the BalloonDataHandler on the same object, and keeps the tap hint on the newest one.
 * PopColoringManager switches canSpawn and clears the balloons when pictures change, while each
 * picture sends its lane through SetLimits. InitializeBalloon runs right after a balloon is
 * placed.
 */
#include "Tinyvale/Games/PopColoring/Scripts/Main/BalloonSpawner.h"

#include <algorithm>

#include "RyxBase/Common/Scripts/TutorialMode.h"
#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "Tinyvale/Games/PopColoring/Scripts/Balloon/BalloonMovement.h"
#include "Tinyvale/Games/PopColoring/Scripts/Balloon/BalloonSplashHandler.h"
#include "Tinyvale/Games/PopColoring/Scripts/Balloon/BalloonSpriteHandler.h"
#include "Tinyvale/Games/PopColoring/Scripts/Main/BalloonDataHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tinyvale::Games::PopColoring::Scripts::Main {

using Common::Scripts::TutorialPrefsHandler;

void BalloonSpawner::SetLimits(float left, float right) {
    leftLimit = left;
    rightLimit = right;
}

void BalloonSpawner::Start() {
    _balloonDataHandler = GetComponent<BalloonDataHandler>();
    StartCoroutine(TutorialRoutine());
}

// Waits for the first balloon, since the hint needs a transform to sit on. After that the destroy
// callback moves the hint along.
engine::Routine BalloonSpawner::TutorialRoutine() {
    while (!latestBalloon) co_await engine::NextFrame{};
    SetTutorialOnLatestBalloon();
}

void BalloonSpawner::Update() {
    if (!canSpawn) return;
    timer += engine::Time::deltaTime();
    // The timer stands still while canSpawn is off and keeps its value: stopped at 0.7 with an
    // interval of 1, the next balloon comes about 0.3 seconds after spawning resumes.
    if (timer <= _spawnInterval) return;
    timer = 0;
    auto* handler = _balloonDataHandler.get();
    if (!handler) return;
    engine::Vec3 here = transform()->position();
    // The limits may come in either order: SetLimits(3, -2) still gives a range from -2 to 3.
    float lo = std::min(leftLimit, rightLimit), hi = std::max(leftLimit, rightLimit);
    engine::GameObject* balloon = engine::Instantiate(handler->_balloonTemplate, transform());
    if (!balloon) return;
    balloon->transform()->SetPosition({engine::Random::Range(lo, hi), here.y, here.z});
    latestBalloon = balloon;
    InitializeBalloon(balloon);
}

void BalloonSpawner::InitializeBalloon(engine::GameObject* balloon) {
    auto* handler = _balloonDataHandler.get();
    if (!balloon || !handler) return;
    BalloonData look = handler->GetRandomBalloonData();
    if (auto* s = balloon->GetComponent<Balloon::BalloonSpriteHandler>()) s->SetBalloonSprite(look.sprite);
    if (auto* splash = balloon->GetComponent<Balloon::BalloonSplashHandler>()) {
        splash->SetSplashColor(look.burstColor);
        splash->SetSplashData(handler->GetRandomSplashData());
    }
}

void BalloonSpawner::SetTutorialOnLatestBalloon() {
    engine::GameObject* balloon = latestBalloon.get();
    auto* hint = TutorialPrefsHandler::Instance();
    if (!balloon || !hint) return;
    hint->SetMode(Common::Scripts::TutorialMode::TapTemplate, balloon->transform(), nullptr);
    hint->Show(false);
    // The hint moves on to the newest balloon when this one pops or falls away.
    if (auto* move = balloon->GetComponent<Balloon::BalloonMovement>()) {
        // The balloon may outlive the spawner, so the callback holds a Ref and checks it instead
        // of capturing a bare this.
        engine::Ref<BalloonSpawner> self(this);
        move->OnDestroyAction.Add([self] {
            if (self) self->SetTutorialOnLatestBalloon();
        });
    }
}

void BalloonSpawner::DestroyAllBalloons() {
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) engine::Destroy(t->GetChild(i)->gameObject());
}

} // namespace Tinyvale::Games::PopColoring::Scripts::Main
