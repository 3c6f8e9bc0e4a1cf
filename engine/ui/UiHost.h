#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Component;
}

namespace engine::ui {

// What the UI needs from the screen and cameras; the renderer installs these.
struct CameraView {
    Vec3 position{0, 0, -10};
    float orthographicHalfHeight = 5.76f;
    bool valid = false;
};

class EventSystem;

struct UiHost {
    // Feeds this frame's pointer samples into the event system (the input module installs it).
    static void SetPointerSource(std::function<void(EventSystem&)> source);
    static void FeedPointers(EventSystem& events);
    static Vec2 ScreenSize();
    static void SetScreenSizeProvider(std::function<Vec2()> provider);
    static CameraView ViewOf(const Component* camera);
    static void SetCameraViewProvider(std::function<CameraView(const Component*)> provider);
    static float SortingLayerValue(const std::string& name);
    static void SetSortingLayerProvider(std::function<float(const std::string&)> provider);
    // Which providers were set (the platform wiring fills only the missing ones, so tests may pin them).
    static bool HasScreenSizeProvider();
    static bool HasCameraViewProvider();
    static bool HasSortingLayerProvider();
    static bool HasPointerSource();
};

} // namespace engine::ui
