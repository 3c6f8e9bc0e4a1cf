#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "shell/MoreApps/MoreApp.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
}
} // namespace engine

namespace KidsAppPlugin::Modules::MoreApps {

// The home screen's strip of downloaded promoted apps, a column on the left of the home content.
// It fills from the MoreAppsHandler's list once the handler exists; apps the handler finishes
// later join it one by one. It reports ready once it has looked at the list, empty or not, so
// nothing waits on it.
class MoreAppsScrollHandler : public NUX::GameUtils::SingletonBehaviour<MoreAppsScrollHandler> {
public:
    engine::Ref<engine::GameObject> _moreAppPanel;
    // The tile template's name: a frame whose first child carries the icon image and the button.
    std::string _moreAppTemplate;
    // The home content beside the strip (optional): it gives up the strip's width while the strip shows.
    engine::Ref<engine::ui::RectTransform> _homeScreenElement;
    engine::Ref<engine::Transform> _contentTransform;
    engine::Color _iconBorder{1, 1, 1, 1};
    bool IsMoreAppsReady = false;
    float moreAppsWidth = 0;
    float homeScreenElementMaxWidth = 0;
    // Tile spacing in the content column.
    float tileSize = 150, tileSpacing = 24;

    void Start() override;
    // Adds one tile; shows the strip when it was hidden.
    void InstantiateMoreApp(const MoreApp& moreApp);
    int tileCount() const { return tileCount_; }

private:
    engine::Routine Loading();
    void ShowStrip();
    void PlaceHomeContent(bool stripShown);

    int tileCount_ = 0;
    float homeLeftOffset_ = 0;
};

// Opens a store link behind the parental gate; links of other schemes are refused (logged).
void OpenStoreLinkForGrownUps(const std::string& link);

} // namespace KidsAppPlugin::Modules::MoreApps
