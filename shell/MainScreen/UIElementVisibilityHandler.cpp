/*
 * Moves an element between its shown and hidden heights, changing only y. Show picks the height by
 * banner state at the time of the call, so a later change needs another Show. Awake must have
 * found the RectTransform, or both calls do nothing.
 */
#include "shell/MainScreen/UIElementVisibilityHandler.h"

#include "core/AdsHandler.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace {
bool BannerLayout() {
    auto* ads = KidsAppPlugin::Scripts::AdsHandler::Instance();
    return ads && ads->IsNetworkFound();
}
} // namespace

void UIElementVisibilityHandler::Awake() { _rectTransform = gameObject()->GetComponent<engine::ui::RectTransform>(); }

void UIElementVisibilityHandler::Show(bool animate) {
    const float y = BannerLayout() ? _showPos : _noBannerShowPos;
    if (animate) {
        MoveTo(y, _showEase, TRANSITION_DURATION);
    } else if (auto* rt = _rectTransform.get(); rt && gameObject()->activeInHierarchy()) {
        // A slide still running would overwrite the height set here.
        engine::Tweens::Kill(rt);
        rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
    }
}

void UIElementVisibilityHandler::Hide(bool animate) { MoveTo(_hidePos, _hideEase, animate ? TRANSITION_DURATION : 0.f); }

void UIElementVisibilityHandler::MoveTo(float y, engine::Ease ease, float duration) {
    auto* rt = _rectTransform.get();
    // On an inactive object the request is dropped, not kept for later.
    if (!rt || !gameObject()->activeInHierarchy()) return;
    engine::Tweens::Kill(rt);
    // The tween can outlast the element, so both callbacks check this reference.
    engine::Ref<engine::ui::RectTransform> ref(rt);
    engine::Tweens::To([ref] { return ref ? ref->anchoredPosition().y : 0.f; },
                       [ref](float v) {
                           if (ref) ref->SetAnchoredPosition({ref->anchoredPosition().x, v});
                       },
                       y, duration)
        .SetEase(ease)
        .SetTarget(rt);
}
