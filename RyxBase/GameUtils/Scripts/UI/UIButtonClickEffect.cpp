/*
 * Runs the click listeners for a submit, then tweens each live target image towards the pressed
 * colour; a disabled or non-interactable button does neither.
 */
#include "RyxBase/GameUtils/Scripts/UI/UIButtonClickEffect.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

void UIButtonClickEffect::OnSubmit() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
    const engine::Color pressed = colors.pressedColor;
    for (auto& ref : _targetImages) {
        engine::ui::Image* image = ref.get();
        if (!image) continue;
        engine::ui::DoColor(image, {pressed.r, pressed.g, pressed.b, image->color.a}, DURATION).SetUpdate(true);
    }
}
