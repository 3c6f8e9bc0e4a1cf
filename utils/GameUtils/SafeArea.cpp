/*
 * Polls the screen's safe area every frame through a SafeAreaFitter, always on both axes, and
 * passes the listener along.
 */
#include "utils/GameUtils/SafeArea.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

engine::Rect SafeArea::GetSafeArea() { return engine::Screen::safeArea(); }

void SafeArea::Awake() {
    _panel = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (!_panel) {
        engine::Log::Error("Cannot apply safe area - no RectTransform found on " + name());
        return;
    }
    Refresh();
}

void SafeArea::Update() { Refresh(); }

void SafeArea::Refresh() {
    // The first call comes from Awake, so a listener set later hears only of the changes that
    // follow.
    fitter_.Refresh(_panel.get(), NUX::GameUtils::SafeAreaType::FullScreen, name(), OnSafeAreaChanged);
}

bool SafeArea::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const SafeArea*>(&other);
    if (!o) return false;
    OnSafeAreaChanged = o->OnSafeAreaChanged;
    return true;
}
