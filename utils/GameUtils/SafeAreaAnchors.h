#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine::ui {
class RectTransform;
}

namespace NUX::GameUtils {

enum class SafeAreaType { FullScreen = 0, Width = 1, Height = 2 };

struct Anchors {
    engine::Vec2 min;
    engine::Vec2 max;
};

// The anchors that make a panel cover the safe area (pixels) of a screen of `screenSize` pixels;
// Width and Height change only their own axis of `current`.
Anchors SafeAreaAnchorsFor(const engine::Rect& safeArea, engine::Vec2 screenSize, SafeAreaType type, const Anchors& current);

// What both safe-area components share: re-anchors the panel only when the screen's safe area changed
// since the last time, and says so on the console.
struct SafeAreaFitter {
    engine::Rect lastSafeArea{};
    // `onChanged` runs after the new area is stored and before the anchors change.
    void Refresh(engine::ui::RectTransform* panel, SafeAreaType type, std::string_view objectName,
                 const std::function<void(engine::Rect)>& onChanged = {});
};

} // namespace NUX::GameUtils
