/*
 * Ties the ad network's privacy requirement to one button. OnEnable removes the button when it has
 * no use, Start wires the click, and closing the form refreshes whether it can be pressed. Awake
 * must run first, since the other methods reach the button through the reference it stores.
 */
#include "core/ConsentPrivacyButton.h"

#include "core/AdsHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/AdNetwork.h"

namespace KidsAppPlugin::Scripts {

bool ConsentPrivacyButton::EntryPointRequired() {
    return engine::AdNetworkService::Get().GetPrivacyOptionsRequirementStatus() ==
           engine::PrivacyOptionsRequirementStatus::Required;
}

void ConsentPrivacyButton::Awake() { privacyButton = GetComponent<engine::ui::Button>(); }

void ConsentPrivacyButton::OnEnable() {
    // A status that is neither Required nor NotRequired keeps the button, but Start then leaves it
    // not interactable.
    if (!AdsHandler::IsNetworkReachable() ||
        engine::AdNetworkService::Get().GetPrivacyOptionsRequirementStatus() == engine::PrivacyOptionsRequirementStatus::NotRequired) {
        if (auto* b = privacyButton.get()) engine::Destroy(b->gameObject());
        engine::Log::Info("privacyButton Destroyed!!");
    }
}

void ConsentPrivacyButton::Start() {
    auto* b = privacyButton.get();
    if (!b) return;
    b->onClick.AddListener(this, [this] { ShowPrivacyOptionsForm(); });
    b->interactable = EntryPointRequired();
}

void ConsentPrivacyButton::ShowPrivacyOptionsForm() {
    engine::Log::Info("Showing privacy options form using button.");
    // The form may close after this component is gone, so the callback holds a Ref and checks it.
    engine::Ref<ConsentPrivacyButton> self(this);
    engine::AdNetworkService::Get().ShowPrivacyOptionsForm([self](std::optional<engine::AdError> error) {
        if (error) engine::Log::Error("Error showing privacy options form with error: " + error->message);
        if (auto* me = self.get()) me->OnFormDismissed(std::nullopt);
    });
}

void ConsentPrivacyButton::OnFormDismissed(std::optional<engine::AdError>) {
    if (auto* b = privacyButton.get()) b->interactable = EntryPointRequired();
}

} // namespace KidsAppPlugin::Scripts
