/*
 * Holds one shared set of hooks and forwards the shell's requests to them, logging a warning when
 * the needed hook is empty.
 */
#include "shell/OverlayServicesSeam.h"

#include "engine/core/Log.h"

namespace OverlayServicesSeam {
namespace {
Hooks& Installed() {
    static Hooks hooks;
    return hooks;
}
} // namespace

// Replaces both hooks together, so a member left empty removes the one installed before.
void Install(Hooks hooks) { Installed() = std::move(hooks); }

void OpenParentalGate(std::function<void()> onAccess) {
    if (Installed().openParentalGate) Installed().openParentalGate(std::move(onAccess));
    else engine::Log::Warning("No parental gate in the app yet");
}

void ShowSettings() {
    if (Installed().showSettings) Installed().showSettings();
    else engine::Log::Warning("No settings panel in the app yet");
}
} // namespace OverlayServicesSeam
