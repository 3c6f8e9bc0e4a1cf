#pragma once

namespace engine {
class Transform;
namespace ui {
class RectTransform;
}
} // namespace engine

namespace KidsAppPlugin::Modules::MoreApps {

class MoreAppsScrollHandler;

// The home screen's promoted-app strip, built into an empty rect (the home panel's slot): the
// hidden strip panel filling the slot, a vertically scrolling column for the tiles, the tile
// template, and the MoreAppsScrollHandler on the slot. Also makes the persistent MoreAppsHandler
// when there is none yet. `homeContent`, when given, is the home content beside the strip; it
// gives up the strip's width while the strip shows.
class MoreAppsStrip {
public:
    static MoreAppsScrollHandler* Build(engine::Transform* slot, engine::ui::RectTransform* homeContent = nullptr);

    static constexpr const char* kTileTemplate = "MoreAppTile";
    static void RegisterTileTemplate();
};

} // namespace KidsAppPlugin::Modules::MoreApps
