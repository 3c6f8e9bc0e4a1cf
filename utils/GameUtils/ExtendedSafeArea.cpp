/*
 * Each frame the component hands its panel and axis setting to a SafeAreaFitter, which decides
 * whether anything has to move. Awake finds the panel first; without one the fitter returns at
 * once.
 */
#include "utils/GameUtils/ExtendedSafeArea.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace NUX::GameUtils {

engine::Rect ExtendedSafeArea::GetSafeArea() { return engine::Screen::safeArea(); }

void ExtendedSafeArea::Awake() {
    _panel = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (!_panel) {
        engine::Log::Error("Cannot apply safe area - no RectTransform found on " + name());
        return;
    }
    fitter_.Refresh(_panel.get(), safeAreaType, name());
}

// A safeAreaType changed at run time shows up only when the screen's safe area next changes,
// because the fitter compares nothing but the rectangle.
void ExtendedSafeArea::Update() { fitter_.Refresh(_panel.get(), safeAreaType, name()); }

bool ExtendedSafeArea::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const ExtendedSafeArea*>(&other);
    if (!o) return false;
    safeAreaType = o->safeAreaType;
    return true;
}

} // namespace NUX::GameUtils
