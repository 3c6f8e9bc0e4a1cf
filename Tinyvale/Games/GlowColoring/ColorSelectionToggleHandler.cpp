/*
 * Links a UI toggle to a swatch colour and a stored callback, through a listener that ignores
 * switching off.
 */
#include "Tinyvale/Games/GlowColoring/ColorSelectionToggleHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace Tinyvale::GlowColoring {

void ColorSelectionToggleHandler::Awake() { _toggle = GetComponent<engine::ui::Toggle>(); }

void ColorSelectionToggleHandler::InitToggle(engine::Color color, std::function<void()> onSelection) {
    if (!_toggle) _toggle = GetComponent<engine::ui::Toggle>();
    if (transform()->childCount() > 0)
        if (auto* img = transform()->GetChild(0)->GetComponent<engine::ui::Image>()) img->color = color;
    _onSelection = std::move(onSelection);
    auto* toggle = _toggle.get();
    if (!toggle) return;
    // The listener tests this reference before use, in case the toggle calls it after the handler
    // is gone.
    engine::Ref<ColorSelectionToggleHandler> self(this);
    auto changed = [self](bool on) {
        if (on && self && self->_onSelection) self->_onSelection();
    };
    toggle->onValueChanged.AddListener(changed);
    // The listener hears only later changes, so a toggle that is already on runs its action here.
    changed(toggle->isOn());
}

} // namespace Tinyvale::GlowColoring
