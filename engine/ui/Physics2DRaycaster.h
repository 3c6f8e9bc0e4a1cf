#pragma once
#include "engine/ui/EventSystem.h"

namespace engine::ui {

// Hits the enabled 2D colliders under a screen point, seen through the main camera, topmost first: by
// the sorting layer and order of a renderer on the collider's object, else nearer z, then the newer
// object. Triggers count; disabled colliders and inactive objects do not. The UI system keeps one per
// engine, so pointer handlers on world objects work without setup.
class Physics2DRaycaster : public Raycaster {
public:
    int eventMask = ~0;
    void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) override;
};

} // namespace engine::ui
