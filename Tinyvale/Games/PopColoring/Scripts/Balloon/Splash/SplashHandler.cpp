/*
 * Runs a splash's short life on two independent timers started together: a scale tween that
 * reports when it ends, and a routine that waits, fades and destroys the object.
 */
#include "Tinyvale/Games/PopColoring/Scripts/Balloon/Splash/SplashHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Tinyvale::Games::PopColoring::Scripts::Balloon::Splash {

void SplashHandler::Initialize(std::shared_ptr<engine::Sprite> sprite, engine::Color splashColor, std::function<void()> OnSpawnComplete) {
    engine::SpriteRenderer* r = _spriteRenderer.get();
    if (r && sprite) r->sprite = std::move(sprite);
    // Starts from zero so that the splash doesn't flash at full size before the tween's first
    // step.
    transform()->SetLocalScale({0, 0, 0});
    engine::DoScale(transform(), _splashScale, _scaleDuration).OnComplete([cb = std::move(OnSpawnComplete)] {
        if (cb) cb();
    });
    if (r) r->color = splashColor;
    StartCoroutine(FadeRoutine());
}

engine::Routine SplashHandler::FadeRoutine() {
    co_await engine::WaitForSeconds(_fadeDelay);
    // Checked references, since the splash may be destroyed while the fade is still running.
    engine::Ref<engine::SpriteRenderer> r = _spriteRenderer;
    engine::Ref<engine::GameObject> self(gameObject());
    if (r) {
        engine::DoFade([r] { return r ? r->color.a : 0.f; },
                       [r](float a) {
                           if (r) r->color.a = a;
                       },
                       0, _fadeDuration)
            .SetTarget(r.get())
            .OnComplete([self] {
                if (self) engine::Destroy(self.get());
            });
    } else {
        // With no renderer there is nothing to fade, so the object goes as soon as the delay ends.
        engine::Destroy(gameObject());
    }
}

} // namespace Tinyvale::Games::PopColoring::Scripts::Balloon::Splash
