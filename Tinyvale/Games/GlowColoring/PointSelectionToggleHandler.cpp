/*
 * Ties a toggle to one number: SetNumber() stores it, subscribes to the toggle and applies its
 * present state, and switching on copies the number into the static MandalaArtHandler::NoOfPoints.
 */
#include "Tinyvale/Games/GlowColoring/PointSelectionToggleHandler.h"

#include "Tinyvale/Games/GlowColoring/MandalaArtHandler.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

void PointSelectionToggleHandler::SetNumber(int num) {
    _num = num;
    auto* toggle = GetComponent<engine::ui::Toggle>();
    if (!toggle) return;
    engine::Ref<PointSelectionToggleHandler> self(this);
    toggle->onValueChanged.AddListener([self](bool on) {
        if (self) self->OnValueChanged(on);
    });
    // The listener hears only later changes, so the state the toggle already has is applied by
    // hand.
    OnValueChanged(toggle->isOn());
}

void PointSelectionToggleHandler::OnValueChanged(bool value) {
    if (value) {
        MandalaArtHandler::NoOfPoints = _num;
        if (_isFirstTime) _isFirstTime = false;
        else if (auto* pm = PluginManager::Instance()) pm->PlayButtonClickSound();
    }
    if (auto* img = _backgroundImg.get()) img->color = value ? engine::Color(1, 235.f / 255, 4.f / 255, 1) : engine::Color::White();
}
