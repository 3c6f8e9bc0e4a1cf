#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine::ui {
class Canvas;
class Graphic;
class RectTransform;
} // namespace engine::ui

// The full-screen circle wipe: a circle grows over the screen, the caller's action swaps what is
// behind it, and the circle shrinks away. Touch is blocked for the whole wipe.
class CircleTransitionHandler : public NUX::GameUtils::SingletonBehaviour<CircleTransitionHandler> {
public:
    static constexpr float TRANSITION_PANEL_DURATION = 0.5f;
    static constexpr float TRANSITION_WAIT_DURATION = 0.f;

    // Run once, at full cover; cleared when the wipe ends.
    std::function<void()> OnTransitionAction;

    void Start() override;
    void OnDestroy() override;

    void ChangeColor(engine::Color color);
    void ShowPanel();
    bool isTransitioning() const { return _inTransition; }

private:
    engine::Routine HidePanel();
    void BlockTouch(bool value);

    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::Graphic> _circle;
    const engine::Vec3 _transitionScale{30, 30, 30};
    bool _inTransition = false;
};
