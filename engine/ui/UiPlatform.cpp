/*
 * Connects the UI host to the engine's screen, cameras, sorting layers and input. Installing fills
 * only the empty slots, so it can run again without replacing a provider set earlier. Each pointer
 * feed then sends the frame's touches, or the mouse as pointer 0 when there are none.
 */
#include "engine/ui/UiPlatform.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiHost.h"

namespace engine::ui {
namespace {
PointerPhase PhaseOf(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began: return PointerPhase::Began;
    case TouchPhase::Moved: return PointerPhase::Moved;
    case TouchPhase::Stationary: return PointerPhase::Stationary;
    case TouchPhase::Ended: return PointerPhase::Ended;
    case TouchPhase::Canceled: return PointerPhase::Canceled;
    }
    return PointerPhase::Stationary;
}

} // namespace

void FeedPlatformPointers(EventSystem& events) {
    // Shared by all calls, whichever event system is passed; a hover is sent only when the mouse
    // differs from this point.
    static Vec2 lastHover{-1, -1};
    const auto& touches = Input::uiTouches();
    for (const Touch& t : touches) {
        // A held finger that did not move has nothing new for the event system.
        if (t.phase == TouchPhase::Stationary) continue;
        events.ProcessPointer(t.fingerId, PhaseOf(t.phase), t.position);
    }
    if (touches.empty()) {
        Vec2 m = Input::mousePosition().xy();
        // Only a free pointer hovers; one held by a press (say, from a test) keeps its own samples.
        PointerEventData* held = events.GetPointer(0);
        bool busy = held && (held->pointerPress || held->pointerDrag || held->eligibleForClick);
        if (!(m == lastHover) && !busy) events.ProcessPointer(0, PointerPhase::Moved, m);
        // Stored even while the pointer is busy, so movement during a press is not sent as a hover
        // afterwards; the next change of position is.
        lastHover = m;
    } else {
        // After a touch ends, a mouse position equal to the first touch's last point sends no
        // hover.
        lastHover = touches.front().position;
    }
}

void InstallPlatformUiHost() {
    if (!UiHost::HasScreenSizeProvider())
        UiHost::SetScreenSizeProvider([] { return Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; });
    if (!UiHost::HasCameraViewProvider())
        UiHost::SetCameraViewProvider([](const Component* c) {
        CameraView v;
        auto* cam = dynamic_cast<const Camera*>(c);
        // A component that is not a Camera falls back to the main camera; with neither, the view
        // stays invalid.
        if (!cam) cam = Camera::main();
        if (!cam) return v;
        v.position = cam->transform()->position();
        v.orthographicHalfHeight = cam->orthographicSize;
        v.valid = true;
        return v;
    });
    if (!UiHost::HasSortingLayerProvider())
        UiHost::SetSortingLayerProvider([](const std::string& name) { return static_cast<float>(SortingLayer::GetLayerValueFromName(name)); });
    if (!UiHost::HasPointerSource()) UiHost::SetPointerSource(FeedPlatformPointers);
}

} // namespace engine::ui
