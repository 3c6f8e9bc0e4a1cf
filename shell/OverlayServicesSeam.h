#pragma once
#include <functional>

// The parental gate and the settings panel belong to the app object's overlay services, which are
// not part of the app yet. The shell reaches them here; those services install the hooks.
namespace OverlayServicesSeam {
struct Hooks {
    std::function<void(std::function<void()> onAccess)> openParentalGate;
    std::function<void()> showSettings;
};
void Install(Hooks hooks);
// Each logs that the service is missing when no hook is installed; without a gate, `onAccess`
// never runs, so nothing meant for adults opens.
void OpenParentalGate(std::function<void()> onAccess);
void ShowSettings();
} // namespace OverlayServicesSeam
