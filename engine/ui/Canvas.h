#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. Overlay canvases are laid out in screen pixels (origin bottom-left) divided by
// the scale factor; camera canvases are placed in front of their camera so the UI fills its view.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Component> worldCamera;   // the camera of a camera canvas
    float planeDistance = 100;
    std::string sortingLayerName = "UI";
    int sortingOrder = 0;
    bool overrideSorting = false; // nested canvases sort on their own only when set
    float referencePixelsPerUnit = 100;

    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform* rectTransform() const;
    // Screen pixels per canvas unit, and the conversion from a screen point to this canvas's local plane.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 local) const;
    // Sorting key among canvases: overlays above camera canvases, then layer and order.
    int SortKey() const;

    // Keeps the root rect matched to the screen (called by the UI system every frame).
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
};

} // namespace engine::ui
