#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

// A continue button that can be tapped only while one of its toggles is on.
class OnboardingContinueButtonHandler : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Toggle>> _toggles;

    // Bound to the toggles' value changes.
    void VisibilityHandler();

    void Start() override;

private:
    engine::Ref<engine::ui::Button> btn;
};
