/*
 * Keeps a drop shadow in step with whether its button is pressed. The effect's Awake adds the
 * shadow and the state watcher where they are absent and fills in both. The watcher then compares
 * values in LateUpdate and calls Apply only on a change.
 */
#include "RyxBase/GameUtils/Scripts/UI/UISoftShadowEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

void UISoftShadow::Apply() {
    // The distance runs along the diagonal away from a light at the top left.
    const float d = distance * 0.70710678f;
    // A distance of 5 becomes about 3.54 to the right and 3.54 down.
    effectDistance = {d, -d};
    // Size acts as a switch here: above zero the shadow shows at 0.35 alpha, otherwise it is
    // clear.
    effectColor.a = size > 0 ? 0.35f : 0.f;
}

void UISoftShadowStates::LateUpdate() {
    auto* shadow = gameObject()->GetComponent<UISoftShadow>();
    if (!shadow) return;
    auto* button = gameObject()->GetComponent<engine::ui::Selectable>();
    const State& s = button && button->IsPressed() ? pressed : normal;
    if (shadow->size == s.size && shadow->distance == s.distance) return;
    shadow->size = s.size;
    shadow->distance = s.distance;
    shadow->Apply();
}

void UISoftShadowEffect::Awake() {
    auto* shadow = gameObject()->GetComponent<UISoftShadow>();
    if (!shadow) shadow = gameObject()->AddComponent<UISoftShadow>();
    if (!shadow) return;
    shadow->size = SHADOW_SIZE;
    shadow->distance = SHADOW_DISTANCE;
    shadow->Apply();
    auto* states = gameObject()->GetComponent<UISoftShadowStates>();
    if (!states) states = gameObject()->AddComponent<UISoftShadowStates>();
    states->normal = states->hover = states->selected = {SHADOW_SIZE, SHADOW_DISTANCE};
    states->pressed = {0, 0};
}
