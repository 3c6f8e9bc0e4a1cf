#pragma once
#include "Tinyvale/Games/WhackAMole/Scripts/WhackAMoleGameHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Collider2D;
class TweenAnimation;
} // namespace engine

namespace WhackAMole::Scripts {

// A hole: its animal rides the hole's path up and down; a tap stops it for a funny face.
class MoleHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    // Template data.
    bool isFlipped = false;

    // Run time.
    engine::Ref<engine::GameObject> _currentMoleObject;
    MoleData _currentMoleData;
    AnimationData _currentAnimationData;
    engine::Ref<engine::GameObject> handTutorial;

    void Awake() override;
    void Start() override;
    void ChangeMole();
    void ChangeAnimation(const AnimationData& data);
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    bool IsReacting() const { return reacting_; }
    engine::TweenAnimation* tweenPath() const { return _tweenPath.get(); }

private:
    engine::Routine React();
    engine::Ref<engine::TweenAnimation> _tweenPath;
    engine::Ref<engine::Collider2D> _collider2D;
    bool reacting_ = false;
};

} // namespace WhackAMole::Scripts
