#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace Tinyvale::Games::PuzzlePop::Scripts::Balloon {

class BalloonSpriteHandler : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> _balloonSpriteRenderer;
    void SetBalloonSprite(std::shared_ptr<engine::Sprite> sprite);
};

// Rises at a steady speed and is removed three units above the top of the view.
class BalloonMovement : public engine::Component {
public:
    static constexpr float _destroyOffset = 3.0f;
    float _moveSpeed = 2;
    engine::Event<> OnDestroyAction;

    void Update() override;
    void OnDestroy() override { OnDestroyAction.Invoke(); }
};

// A press pops the balloon: a tinted burst, maybe a puzzle piece, then the balloon is gone.
class BalloonSplashHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    std::string _popEffectTemplate;
    float _popScaleMultiplier = 3;
    engine::Color _burstColor = engine::Color::White();

    void SetBurstColor(engine::Color color) { _burstColor = color; }
    void SpawnPopEffect(engine::Vec3 position);
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    // The pop at a world point, as a press there does it.
    void PopAt(engine::Vec3 point);

private:
    bool _popped = false;
};

} // namespace Tinyvale::Games::PuzzlePop::Scripts::Balloon
