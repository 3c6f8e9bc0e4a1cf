#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace Tinyvale::Games::PopColoring::Scripts::Balloon::Splash {

// A paint splat that grows from nothing, calls back when full-grown (the paint lands), then fades away.
class SplashHandler : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    float _splashScale = 1;
    float _scaleDuration = 0.3f;
    float _fadeDelay = 0.6f;
    float _fadeDuration = 0.4f;

    void Initialize(std::shared_ptr<engine::Sprite> sprite, engine::Color splashColor, std::function<void()> OnSpawnComplete);

private:
    engine::Routine FadeRoutine();
};

} // namespace Tinyvale::Games::PopColoring::Scripts::Balloon::Splash
