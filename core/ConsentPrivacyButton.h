#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/services/AdTypes.h"
#include "engine/ui/Selectable.h"

namespace KidsAppPlugin::Scripts {

// On a UI button: opens the ad network's privacy options form. Goes away without network or when
// no privacy entry point is required; interactable exactly when one is.
class ConsentPrivacyButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> privacyButton;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void ShowPrivacyOptionsForm();

private:
    static bool EntryPointRequired();
    void OnFormDismissed(std::optional<engine::AdError> error);
};

} // namespace KidsAppPlugin::Scripts
