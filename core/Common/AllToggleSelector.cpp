/*
 * Pushes the state of the toggle on its own object to the listed toggles whenever ToggleAll is
 * called.
 */
#include "core/Common/AllToggleSelector.h"

#include "engine/ui/Selectable.h"

namespace Tinyvale::MainApp::Scripts::Common {

void AllToggleSelector::Start() { _toggle = GetComponent<engine::ui::Toggle>(); }

void AllToggleSelector::ToggleAll() {
    // Empty until Start has run, and the group is then left alone.
    if (!_toggle) return;
    const bool on = _toggle->isOn();
    for (auto& t : togglesToTurnOn)
        if (t) t->SetIsOn(on);
}

bool AllToggleSelector::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const AllToggleSelector*>(&other);
    if (!o) return false;
    togglesToTurnOn = o->togglesToTurnOn;
    return true;
}

} // namespace Tinyvale::MainApp::Scripts::Common
