/*
 * Makes a palette button set the shared brush colour. Awake reads the colour from the button's
 * image and hooks up the click; the click puts every paint manager back on the brush, then runs
 * ChangeColor and plays a sound. ChangeColor can be called alone to select a colour silently.
 */
#include "Tinyvale/Games/ColoringGames/ColorButton.h"

#include "core/PluginManager.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/paint/PaintController.h"
#include "engine/paint/PaintManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace ColoringGames::Common::Scripts {

void ColorButton::Awake() {
    _button = GetComponentInChildren<engine::ui::Button>(true);
    if (auto* b = _button.get()) {
        if (auto* img = b->GetComponent<engine::ui::Image>()) _color = img->color;
        // The listener holds a Ref and tests it, so a click after this component is gone does
        // nothing.
        engine::Ref<ColorButton> self(this);
        b->onClick.AddListener([self] {
            if (self) self->OnClick_ColorButton();
        });
    }
    if (auto* t = transform()->Find("Outline")) _outline = t->gameObject();
    _clickSound = engine::SoundSynth::Get("click");
}

void ColorButton::OnClick_ColorButton() {
    for (auto* m : engine::PaintController::Get().managers()) m->tool = engine::PaintTool::Brush;
    ChangeColor();
    if (auto* pm = PluginManager::Instance()) pm->PlaySound(_clickSound);
}

void ColorButton::ChangeColor() {
    auto& controller = engine::PaintController::Get();
    controller.useSharedSettings = true;
    controller.brush.color = _color;
    // The loop clears this button's outline too, so its own must be lit after it.
    if (auto* parent = transform()->parent())
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* other = parent->GetChild(i)->GetComponent<ColorButton>()) other->ToggleButton(false);
    ToggleButton(true);
}

void ColorButton::ToggleButton(bool value) {
    if (auto* o = _outline.get()) o->SetActive(value);
}

} // namespace ColoringGames::Common::Scripts
