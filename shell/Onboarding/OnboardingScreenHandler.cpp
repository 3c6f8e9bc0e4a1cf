/*
 * Fades one onboarding page in and out and passes the flow to the next page. Enabling a page snaps
 * it to transparent and fades it in. Moving on saves the answers, activates the next page while
 * this one fades out, and switches this one off at the end. FadeAll does the alpha work for both
 * directions and cancels earlier fades first, so a page never has two fades pulling at the same
 * alpha.
 */
#include "shell/Onboarding/OnboardingScreenHandler.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "shell/Onboarding/OnboardingDataHandler.h"

void OnboardingScreenHandler::Start() { DataHandler(); }

// The lookup runs once and its result is kept even when it is null, so a data handler added to the
// page after the first call is not found.
OnboardingDataHandler* OnboardingScreenHandler::DataHandler() {
    if (!lookedUp_) {
        _onboardingDataHandler = GetComponent<OnboardingDataHandler>();
        lookedUp_ = true;
    }
    return _onboardingDataHandler.get();
}

void OnboardingScreenHandler::OnEnable() {
    if (!isFadeTransition) return;
    // The zero-duration call sets alpha 0 at once; without it the one-second fade would start from
    // whatever alpha the page was left with.
    FadeAll(0, 0);
    FadeAll(1, 1);
}

void OnboardingScreenHandler::SubmitData() {
    if (auto* data = DataHandler()) data->SaveData();
}

void OnboardingScreenHandler::LoadNextScreen() {
    SubmitData();
    if (auto* next = nextScreen.get()) next->SetActive(true);
    // The callback runs a second later, so it holds a Ref and checks it instead of keeping a raw
    // pointer to the page.
    engine::Ref<engine::GameObject> self(gameObject());
    FadeAll(0, 1, [self] {
        if (auto* go = self.get()) go->SetActive(false);
    });
}

void OnboardingScreenHandler::FadeAll(float endValue, float duration, std::function<void()> onComplete) {
    auto* group = _canvasGroup.get();
    // A new fade replaces one still running (a page left while it is still fading in).
    if (group) engine::Tweens::Kill(group);
    // The flag is taken to include inactive children, so that sprites switched on later have the
    // page's alpha too.
    auto sprites = gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true);
    for (auto* s : sprites) engine::Tweens::Kill(s);
    if (duration <= 0) {
        if (group) group->alpha = endValue;
        // Colour is set to white with the new alpha, so any tint on a sprite under the page is
        // lost after a fade.
        for (auto* s : sprites) s->color = engine::Color(1, 1, 1, endValue);
        if (onComplete) onComplete();
        return;
    }
    if (group) {
        auto tween = engine::ui::DoFade(group, endValue, duration);
        if (onComplete) tween.OnComplete(std::move(onComplete));
    } else if (onComplete) {
        // Without a canvas group there is no main tween to carry the callback, so a timer of the
        // same length stands in for it.
        engine::Tweens::DelayedCall(duration, std::move(onComplete)).SetTarget(this);
    }
    for (auto* s : sprites) {
        engine::Ref<engine::SpriteRenderer> ref(s);
        engine::DoColor([ref] { return ref ? ref->color : engine::Color(); },
                        [ref](engine::Color c) {
                            if (auto* r = ref.get()) r->color = c;
                        },
                        engine::Color(1, 1, 1, endValue), duration)
            .SetTarget(s);
    }
}
