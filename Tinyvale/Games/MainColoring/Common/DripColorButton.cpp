#include "Tinyvale/Games/MainColoring/Common/DripColorButton.h"

#include "Tinyvale/Games/MainColoring/PaintColoring/DrawManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace Tinyvale::Games::MainColoring::Common::Scripts {

using PaintColoring::Scripts::DrawManager;

void DripColorButton::Start() {
    if (auto* image = GetComponent<engine::ui::Image>()) _color = image->color;
    if (auto* b = button.get()) b->onClick.AddListener(this, [this] {
        ChangeColor();
        if (auto* manager = DrawManager::Instance()) manager->PlayTapSound();
    });
}

void DripColorButton::ChangeColor() {
    if (auto* manager = DrawManager::Instance()) manager->lineColor = _color;
    if (auto* parent = transform()->parent())
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* other = parent->GetChild(i)->GetComponent<DripColorButton>())
                if (auto* o = other->outline.get()) o->SetActive(false);
    if (auto* o = outline.get()) o->SetActive(true);
}

} // namespace Tinyvale::Games::MainColoring::Common::Scripts
