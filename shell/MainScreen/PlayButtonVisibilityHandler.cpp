/*
 * Scales the button to its shown or hidden size through one shared routine, either as a tween or
 * at once.
 */
#include "shell/MainScreen/PlayButtonVisibilityHandler.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void PlayButtonVisibilityHandler::Awake() { _rectTransform = gameObject()->GetComponent<engine::ui::RectTransform>(); }

void PlayButtonVisibilityHandler::Show(bool animate) { ScaleTo(_showScale, _showEase, animate); }
void PlayButtonVisibilityHandler::Hide(bool animate) { ScaleTo(_hideScale, _hideEase, animate); }

void PlayButtonVisibilityHandler::ScaleTo(float scale, engine::Ease ease, bool animate) {
    // A request made while the button is inactive is dropped, not kept for later.
    if (!gameObject()->activeInHierarchy()) return;
    engine::Transform* t = transform();
    engine::Tweens::Kill(t); // a newer show or hide wins over one still running
    if (animate) {
        engine::DoScale(t, {scale, scale, scale}, TRANSITION_DURATION).SetEase(ease);
    } else {
        // The instant path keeps the z scale, while the tween drives all three axes.
        const engine::Vec3 s = t->localScale();
        t->SetLocalScale({scale, scale, s.z});
    }
}
