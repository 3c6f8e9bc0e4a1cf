#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/services/AdTypes.h"
#include "engine/services/HouseAdMediation.h"
#include "engine/services/HouseAdNetwork.h"

namespace engine {
class GameObject;
namespace ui {
class Canvas;
class RectTransform;
} // namespace ui
} // namespace engine

namespace KidsAppPlugin::Scripts {

// Where an ad of `size` pixels sits on a screen of `screen` pixels (origin bottom-left).
engine::Rect AdScreenRect(engine::AdPosition position, engine::Vec2 size, engine::Vec2 screen);
// The close button of a full-screen ad: a square in its top-right corner.
engine::Rect CloseButtonRect(engine::Vec2 screen);
// An ad of `adSize` pixels shrunk (never grown) to fit `area`, its shape kept, centred in it.
engine::Rect FitInside(engine::Vec2 adSize, const engine::Rect& area);
// A bright backdrop colour per house creative, so each reads as its own ad.
engine::Color CreativeColor(const std::string& creative);

// Draws the house ads that are on screen, from the local ad network's and mediation's state: banners
// and medium rectangles where their views sit, full-screen ads over everything with a close button.
// One canvas above the app's own (popups, transition and touch blocker), in screen pixels.
class HouseAdCanvas : public engine::Component {
public:
    static constexpr int kSortingOrder = 32500;
    static constexpr float kCloseButtonSize = 120;

    void Awake() override;
    void LateUpdate() override;
    // Brings the drawn ads up to date now (LateUpdate does it every frame).
    void Sync();
    // While `area` (a UI rect on any canvas) is active, medium rectangles are drawn inside it, not
    // where their views sit: the popup that shows one keeps its room for it. Null lets go.
    static void SetMediumRectangleArea(engine::ui::RectTransform* area);
    // The screen rect of the area now, when one is set and active.
    static std::optional<engine::Rect> MediumRectangleArea();

    engine::ui::Canvas* canvas() const { return canvas_.get(); }
    // The drawn object of an ad ("HouseAd_<key>"), or null.
    engine::GameObject* Drawn(const std::string& key) const;
    int DrawnCount() const { return static_cast<int>(drawn_.size()); }

private:
    struct Shown {
        engine::Rect rect;
        std::string creative;
        bool fullScreen = false;
        int networkId = 0;   // > 0: an ad of the ad network
        bool mediation = false;
    };
    engine::GameObject* Make(const std::string& key, const Shown& ad);
    struct Keyed {
        std::string key;
        Shown ad;
    };
    // This frame's ads, and what they were read from: entries are written over, so a frame's sync
    // allocates nothing once they have grown.
    std::vector<Keyed> now_;
    std::vector<engine::HouseAdNetwork::VisibleAd> networkAds_;
    std::vector<engine::HouseAdMediation::Shown> mediationAds_;

    engine::Ref<engine::ui::Canvas> canvas_;
    std::map<std::string, engine::Ref<engine::GameObject>> drawn_;
};

} // namespace KidsAppPlugin::Scripts
