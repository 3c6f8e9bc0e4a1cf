#include "core/TouchBlockHandler.h"

namespace KidsAppPlugin {

void TouchBlockHandler::Start() {
    if (auto* panel = touchBlockPanel.get()) panel->SetActive(false);
}

void TouchBlockHandler::BlockTouch(bool value) {
    if (auto* panel = touchBlockPanel.get()) panel->SetActive(value);
}

bool TouchBlockHandler::IsTouchEnabled() const {
    auto* panel = touchBlockPanel.get();
    return panel && panel->activeSelf();
}

} // namespace KidsAppPlugin
