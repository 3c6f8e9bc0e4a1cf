/*
 * Assembles an icon button from three layers: an invisible plate as the root, a hidden ring and
 * the picture. Only the plate takes part in raycasts, so the press area stays a full square of the
 * given size whatever the picture's outline.
 */
#include "Tinyvale/Games/PopIt/Common/PopItUi.h"

#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shapes.h"

namespace PopItGames::Common::Scripts {

using Tinyvale::Games::Common::UiNode;

engine::ui::Button* MakeIconButton(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                                   engine::Vec2 pos, float size, const std::string& sprite) {
    auto* rt = UiNode(name, parent, anchor, pos, {size, size});
    auto* hit = rt->gameObject()->AddComponent<engine::ui::Image>();
    hit->color = {1, 1, 1, 0}; // a clear plate that takes the press
    // The ring reaches 9 units past the icon on each side, and a corner radius of half its size
    // makes it a circle: size 100 gives 118 and radius 59.
    auto* outline = UiNode("Outline", rt, {0.5f, 0.5f}, {0, 0}, {size + 18, size + 18});
    auto* ring = outline->gameObject()->AddComponent<engine::ui::RoundedRect>();
    ring->cornerRadius = (size + 18) / 2;
    ring->color = {1, 1, 1, 0.95f};
    ring->raycastTarget = false;
    outline->gameObject()->SetActive(false);
    auto* icon = UiNode("Icon", rt, {0.5f, 0.5f}, {0, 0}, {size, size});
    auto* img = icon->gameObject()->AddComponent<engine::ui::Image>();
    img->SetSprite(sprite);
    img->preserveAspect = true;
    img->raycastTarget = false;
    auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
    // The button's visual response goes to the icon, since the plate is transparent.
    button->targetGraphic = img;
    return button;
}

} // namespace PopItGames::Common::Scripts
