#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"

#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

void CircleTransitionHandler::Start() {
    _canvas = gameObject()->GetComponentInParent<engine::ui::Canvas>();
    _rectTransform = gameObject()->GetComponent<engine::ui::RectTransform>();
    _circle = gameObject()->GetComponent<engine::ui::Graphic>();
    if (_canvas) _canvas->worldCamera = engine::Camera::main();
    // At rest the circle is not seen; it shows only while it wipes.
    if (_circle && !_inTransition) _circle->SetEnabled(false);
}

void CircleTransitionHandler::OnDestroy() {
    // A wipe cut short must not leave the app deaf to touches.
    if (_inTransition) BlockTouch(false);
    SingletonBehaviour::OnDestroy();
}

void CircleTransitionHandler::BlockTouch(bool value) {
    if (auto* app = PluginManager::Instance()) app->BlockTouch(this, value);
}

void CircleTransitionHandler::ChangeColor(engine::Color color) {
    if (!_circle) _circle = gameObject()->GetComponent<engine::ui::Graphic>();
    if (_circle) _circle->SetColor(color);
}

void CircleTransitionHandler::ShowPanel() {
    _inTransition = true;
    if (!_circle) _circle = gameObject()->GetComponent<engine::ui::Graphic>();
    if (_circle) _circle->SetEnabled(true);
    BlockTouch(true);
    engine::DoScale(transform(), _transitionScale, TRANSITION_PANEL_DURATION)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([this] {
            if (OnTransitionAction) OnTransitionAction();
            StartCoroutine(HidePanel());
        });
}

engine::Routine CircleTransitionHandler::HidePanel() {
    // A zero wait still lets one frame pass, so the swapped scene is drawn under the full circle.
    if (TRANSITION_WAIT_DURATION > 0) co_await engine::WaitForSeconds(TRANSITION_WAIT_DURATION);
    else co_await engine::NextFrame{};
    engine::DoScale(transform(), engine::Vec3{1, 1, 1}, TRANSITION_PANEL_DURATION)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([this] {
            _inTransition = false;
            if (_circle) _circle->SetEnabled(false);
            BlockTouch(false);
            OnTransitionAction = nullptr;
        });
}
