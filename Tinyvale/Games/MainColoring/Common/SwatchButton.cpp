/*
 * Caches the image's colour once, then on each click hands it to the game through Choose before
 * moving the outline and playing the tap.
 */
#include "Tinyvale/Games/MainColoring/Common/SwatchButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace Tinyvale::Games::MainColoring::Common::Scripts {

void SwatchButton::TakeColorAndBind() {
    if (auto* image = GetComponent<engine::ui::Image>()) _color = image->color;
    if (auto* b = button.get()) b->onClick.AddListener(this, [this] {
        ChangeColor();
        PlayTap();
    });
}

void SwatchButton::ChangeColor() {
    Choose(_color);
    if (auto* parent = transform()->parent())
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* other = parent->GetChild(i)->GetComponent<SwatchButton>())
                if (auto* o = other->outline.get()) o->SetActive(false);
    // Shown after the loop, because the loop also hides this button's own outline.
    if (auto* o = outline.get()) o->SetActive(true);
}

} // namespace Tinyvale::Games::MainColoring::Common::Scripts
