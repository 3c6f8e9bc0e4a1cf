/*
 * Moves a balloon down the screen and turns a press on it into a burst, a splash and finally
 * paint. The press spawns both effects under the manager's effects parent and then destroys the
 * balloon, so whatever the splash needs later is copied into its callback. That callback paints
 * the picture once the splash has grown.
 */
#include "Tinyvale/Games/PopColoring/Scripts/Balloon/BalloonMovement.h"
#include "Tinyvale/Games/PopColoring/Scripts/Balloon/BalloonSplashHandler.h"
#include "Tinyvale/Games/PopColoring/Scripts/Balloon/BalloonSpriteHandler.h"
#include "Tinyvale/Games/PopColoring/Scripts/Balloon/Splash/SplashHandler.h"
#include "Tinyvale/Games/PopColoring/Scripts/Main/PopColoringManager.h"
#include "Tinyvale/Games/PopColoring/Scripts/PaintObject/PaintObjectHandler.h"
#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Tinyvale::Games::PopColoring::Scripts::Balloon {

using Main::PopColoringManager;

// A null sprite leaves the current one in place, so empty balloon data keeps the body the template
// was built with.
void BalloonSpriteHandler::SetBalloonSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (auto* r = _balloonSpriteRenderer.get(); r && sprite) r->sprite = std::move(sprite);
}

// Speed is per second, whatever the frame rate. The limit is measured from world y 0: with a half
// height of 5 the balloon goes below -6.
void BalloonMovement::Update() {
    engine::Vec3 p = transform()->position();
    p.y -= _moveSpeed * engine::Time::deltaTime();
    transform()->SetPosition(p);
    if (p.y < -(ScreenBoundsManager::GetScreenHalfHeight() + _destroyOffset)) engine::Destroy(gameObject());
}

// Popping and falling off the screen both end in Destroy, so listeners hear of either here.
void BalloonMovement::OnDestroy() { OnDestroyAction.Invoke(); }

// Works without a manager, in which case the burst has no parent; without a camera there is no
// world point and nothing appears.
void BalloonSplashHandler::SpawnPopEffect(engine::Vec3 screen) {
    auto* manager = PopColoringManager::Instance();
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vec3 at = cam->ScreenToWorldPoint(screen);
    // Drops the depth that came from the camera so that the effect lies in the game's plane.
    at.z = 0;
    engine::GameObject* fx = engine::Instantiate(_popEffectTemplate, manager ? manager->_effectsParent.get() : nullptr);
    if (!fx) return;
    fx->transform()->SetPosition(at);
    fx->transform()->SetLocalScale({_popScaleMultiplier, _popScaleMultiplier, _popScaleMultiplier});
    if (auto* colour = fx->GetComponent<ParticleColorHandler>()) colour->SetColor(_splashColor);
}

// Unlike the burst this needs the manager, which supplies the current picture as well as the
// parent.
void BalloonSplashHandler::SpawnSplash(engine::Vec3 screen) {
    auto* manager = PopColoringManager::Instance();
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !manager) return;
    engine::Vec3 at = cam->ScreenToWorldPoint(screen);
    at.z = 0;
    engine::GameObject* go = engine::Instantiate(_splashTemplate, manager->_effectsParent.get());
    if (!go) return;
    go->transform()->SetPosition(at);
    auto* splash = go->GetComponent<Splash::SplashHandler>();
    // The splash paints the picture it was thrown at: once that one is leaving or gone (done, next or
    // previous pressed while the splash grew), the paint is dropped rather than landing on the next one.
    engine::Ref<PaintObject::PaintObjectHandler> picture = manager->_currentPaintObject;
    if (splash) {
        // Local copies, because the balloon is destroyed right after the press while the callback
        // runs later; capturing this would leave it dangling.
        Main::SplashData data = _splashData;
        engine::Color colour = _splashColor;
        engine::Vec2 p = screen.xy();
        splash->Initialize(data.sprite, colour, [picture, data, colour, p] {
            if (auto* target = picture.get(); target && !target->isLeaving) target->PaintSplash(p, data, colour);
        });
    }
    if (auto* app = PluginManager::Instance()) app->PlaySound(_splashAudio);
}

void BalloonSplashHandler::OnPointerDown(engine::ui::PointerEventData& e) {
    if (popped_) return; // a second finger on the same frame pops it once
    popped_ = true;
    engine::Vec3 p(e.position, 0);
    SpawnPopEffect(p);
    SpawnSplash(p);
    engine::Destroy(gameObject());
}

} // namespace Tinyvale::Games::PopColoring::Scripts::Balloon
