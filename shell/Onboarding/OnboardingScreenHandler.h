#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
}
} // namespace engine

class OnboardingDataHandler;

// One onboarding page: fades in when shown, hands its answers on and cross-fades to the next page.
class OnboardingScreenHandler : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Ref<engine::GameObject> nextScreen;
    bool isFadeTransition = true;

    // Submits, shows the next page and fades this one out over 1 s, then deactivates it.
    void LoadNextScreen();
    void SubmitData();
    // The page's alpha (canvas group and sprites under it) to endValue over duration seconds.
    void FadeAll(float endValue, float duration, std::function<void()> onComplete = nullptr);

    void OnEnable() override;
    void Start() override;

private:
    OnboardingDataHandler* DataHandler();
    engine::Ref<OnboardingDataHandler> _onboardingDataHandler;
    bool lookedUp_ = false;
};
