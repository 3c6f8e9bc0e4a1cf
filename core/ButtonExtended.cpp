/*
 * Sends button and toggle clicks through ButtonAnimator, which fires the immediate event first and
 * runs the base class click as its last step.
 */
#include "core/ButtonExtended.h"

#include "core/ButtonAnimator.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"

ButtonExtended* AddChildButton(engine::GameObject* go) {
    auto* button = go->AddComponent<ButtonExtended>();
    button->m_animatePopEffect = true;
    button->m_OnClickImmediate.AddListener([] {
        if (auto* app = PluginManager::Instance()) app->PlayButtonClickSound();
    });
    return button;
}

void ButtonExtended::OnPointerClick(engine::ui::PointerEventData&) {
    engine::Ref<ButtonExtended> self(this);
    // A button that is not interactable skips the pop, yet its immediate event still fires and the
    // base click follows at once.
    ButtonAnimator::OnPointerClick(
        transform(), m_animatePopEffect && IsInteractable(), [self] { if (self) self->m_OnClickImmediate.Invoke(); },
        [self] {
            // The base click may run long after this call has returned, so it gets its own event
            // instead of the caller's reference.
            engine::ui::PointerEventData e;
            if (self) self->Button::OnPointerClick(e);
        });
}

void ToggleExtended::OnPointerClick(engine::ui::PointerEventData&) {
    engine::Ref<ToggleExtended> self(this);
    ButtonAnimator::OnPointerClick(
        transform(), m_animatePopEffect, [self] { if (self) self->m_OnClickImmediate.Invoke(); },
        [self] {
            engine::ui::PointerEventData e;
            if (self) self->Toggle::OnPointerClick(e);
        });
}
