#include "Tinyvale/Games/MainColoring/Common/MainColorButton.h"

#include "Tinyvale/Games/MainColoring/MainColoringHandler.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace Tinyvale::Games::MainColoring::Common::Scripts {

using Tinyvale::MainColoring::MainColoringHandler;

void MainColorButton::Awake() {
    if (auto* image = GetComponent<engine::ui::Image>()) _color = image->color;
    if (auto* b = button.get()) b->onClick.AddListener(this, [this] {
        ChangeColor();
        if (auto* game = MainColoringHandler::Instance()) game->PlayTapSound();
    });
}

void MainColorButton::ChangeColor() {
    if (auto* game = MainColoringHandler::Instance()) game->_activeColor = _color;
    if (auto* parent = transform()->parent())
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* other = parent->GetChild(i)->GetComponent<MainColorButton>())
                if (auto* o = other->outline.get()) o->SetActive(false);
    if (auto* o = outline.get()) o->SetActive(true);
}

} // namespace Tinyvale::Games::MainColoring::Common::Scripts
