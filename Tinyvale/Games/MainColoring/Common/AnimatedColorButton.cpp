/*
 * Hands the button's image to the running AnimatedColoring game as a colour or a pattern and
 * lights the outline; a click goes the same way and adds the sound, while ChangeColor() alone is
 * silent.
 */
#include "Tinyvale/Games/MainColoring/Common/AnimatedColorButton.h"

#include "Tinyvale/Games/Coloring/AnimatedColoring.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Tinyvale::Games::MainColoring::Common::Scripts {

void AnimatedColorButton::Awake() {
    if (auto* b = button.get()) b->onClick.AddListener(this, [this] { OnClick_ColorButton(); });
}

void AnimatedColorButton::OnClick_ColorButton() {
    ChangeColor();
    if (auto* app = PluginManager::Instance()) app->PlayButtonClickSound();
}

void AnimatedColorButton::ChangeColor() {
    if (auto* game = Coloring::AnimatedColoring::Instance()) game->SetStyle(_image.get(), isPattern, true);
    // Comes after SetStyle(), so this outline ends up lit whatever that call does to it.
    ToggleButton(true);
}

void AnimatedColorButton::ToggleButton(bool value) {
    if (auto* o = outline.get()) o->SetActive(value);
}

} // namespace Tinyvale::Games::MainColoring::Common::Scripts
