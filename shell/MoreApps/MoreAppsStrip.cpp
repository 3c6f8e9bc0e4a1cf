/*
 * Builds the strip's object tree and wires it to a MoreAppsScrollHandler. Build registers the tile
 * template, makes sure the app list's handler exists, then nests panel, viewport and content
 * inside the slot. The content starts with no height; the scroll handler stretches it as it adds
 * tiles made from the template.
 */
#include "shell/MoreApps/MoreAppsStrip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shapes.h"
#include "shell/MoreApps/MoreAppsHandler.h"
#include "shell/MoreApps/MoreAppsScrollHandler.h"

namespace KidsAppPlugin::Modules::MoreApps {

namespace {
namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;

// Stretches an object over its parent, leaving `inset` free on all four sides. It adds the
// RectTransform itself, so it is meant for an object that has none yet.
ui::RectTransform* Fill(GameObject* go, float inset = 0) {
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({inset, inset});
    rt->SetOffsetMax({-inset, -inset});
    return rt;
}
} // namespace

void MoreAppsStrip::RegisterTileTemplate() {
    engine::Templates::Register(kTileTemplate, [](GameObject& root) {
        root.AddComponent<ui::RectTransform>()->SetSizeDelta({150, 150});
        // The frame is the tile's border: the icon is inset by 9, so a 150 tile shows a 132 icon.
        // The icon's anchors stretch, so it follows when the scroll handler resizes the tile. The
        // border colour is set per tile by that handler.
        auto* frame = root.AddComponent<ui::RoundedRect>();
        frame->cornerRadius = 38;
        // Taps belong to the icon's button, not to the frame around it.
        frame->raycastTarget = false;
        auto* icon = GameObject::Create("Icon", root.transform());
        Fill(icon, 9);
        auto* image = icon->AddComponent<ui::Image>();
        image->preserveAspect = true;
        auto* button = icon->AddComponent<ui::Button>();
        button->targetGraphic = image;
    });
}

MoreAppsScrollHandler* MoreAppsStrip::Build(engine::Transform* slot, ui::RectTransform* homeContent) {
    if (!slot) {
        engine::Log::Error("More apps: no slot for the home strip");
        return nullptr;
    }
    // The scroll handler finds the template by name, so it has to be registered before the first
    // tile is made.
    RegisterTileTemplate();
    MoreAppsHandler::EnsureCreated();

    auto* panel = GameObject::Create("MoreAppPanel", slot);
    Fill(panel);
    auto* back = panel->AddComponent<ui::RoundedRect>();
    back->color = Color(1, 1, 1, 0.55f);
    back->cornerRadius = 48;

    auto* viewport = GameObject::Create("Viewport", panel->transform());
    auto* viewRect = Fill(viewport, 6);
    auto* hit = viewport->AddComponent<ui::RoundedRect>();
    hit->color = Color(1, 1, 1, 0); // catches the drags between tiles
    viewport->AddComponent<ui::RectMask>()->showMaskGraphic = false;

    auto* content = GameObject::Create("Content", viewport->transform());
    auto* contentRect = content->AddComponent<ui::RectTransform>();
    // Pinned to the viewport's top edge and as wide as the viewport, so the column grows downwards
    // as its height is raised.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, 0});
    contentRect->SetAnchoredPosition({0, 0});

    auto* scroll = viewport->AddComponent<ui::ScrollRect>();
    scroll->content = contentRect;
    scroll->viewport = viewRect;
    scroll->horizontal = false;
    scroll->vertical = true;

    // The handler sits on the slot rather than on the panel, because its Start deactivates the
    // panel and its loading routine must keep running while the strip is hidden.
    auto* strip = slot->gameObject()->AddComponent<MoreAppsScrollHandler>();
    strip->_moreAppPanel = panel;
    strip->_moreAppTemplate = kTileTemplate;
    strip->_contentTransform = content->transform();
    strip->_iconBorder = Color::FromRGBA8(0xFFD166FF);
    if (homeContent) strip->_homeScreenElement = homeContent;
    return strip;
}

} // namespace KidsAppPlugin::Modules::MoreApps
