/*
 * Turns a safe area in pixels into anchors, which are fractions of the screen, and applies them to
 * a panel. The fitter remembers the last rectangle it handled, so calling it every frame costs one
 * comparison until the area changes.
 */
#include "utils/GameUtils/SafeAreaAnchors.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace NUX::GameUtils {

// On a 1000 x 2000 screen, an area with y = 100 and height 1800 gives min.y = 0.05 and max.y =
// 0.95. With Width those two keep their current values.
Anchors SafeAreaAnchorsFor(const engine::Rect& area, engine::Vec2 screen, SafeAreaType type, const Anchors& current) {
    Anchors a = current;
    // Guards the divisions below; the anchors come back unchanged.
    if (screen.x <= 0 || screen.y <= 0) return a;
    if (type != SafeAreaType::Height) {
        a.min.x = area.x / screen.x;
        a.max.x = (area.x + area.width) / screen.x;
    }
    if (type != SafeAreaType::Width) {
        a.min.y = area.y / screen.y;
        a.max.y = (area.y + area.height) / screen.y;
    }
    return a;
}

void SafeAreaFitter::Refresh(engine::ui::RectTransform* panel, SafeAreaType type, std::string_view objectName,
                             const std::function<void(engine::Rect)>& onChanged) {
    if (!panel) return;
    const engine::Rect r = engine::Screen::safeArea();
    if (r == lastSafeArea) return;
    // Stored before the listener runs, so a Refresh called from inside it returns early instead of
    // recursing.
    lastSafeArea = r;
    if (onChanged) onChanged(r);
    const int w = engine::Screen::width(), h = engine::Screen::height();
    const Anchors a = SafeAreaAnchorsFor(r, {static_cast<float>(w), static_cast<float>(h)}, type,
                                         {panel->anchorMin(), panel->anchorMax()});
    panel->SetAnchors(a.min, a.max);
    std::ostringstream line;
    line << "New safe area applied to " << objectName << ": x=" << r.x << ", y=" << r.y << ", w=" << r.width << ", h=" << r.height
         << " on full extents w=" << w << ", h=" << h;
    engine::Log::Info(line.str());
}

} // namespace NUX::GameUtils
