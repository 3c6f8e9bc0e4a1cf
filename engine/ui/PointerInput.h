#pragma once
#include <vector>

#include "engine/ui/EventSystem.h"

namespace engine::ui {

// Finds the 2D colliders under a screen point through the main camera; nearer objects (smaller z)
// come first and, at equal z, the one drawn on top (sorting group, else renderer). Colliders on layers outside eventMask are not hit.
class Physics2DRaycaster : public Raycaster {
public:
    int eventMask = -1;
    void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) override;
};

// Feeds the engine's pointers (touches, the mouse as finger 0, the mouse hovering) into the event
// system every frame, and lets presses reach 2D colliders as well as the UI. Touches that did not move
// send nothing, so drag handlers hear only of movement. The UI system does this by default with every
// collider layer; Install picks the layers and reconnects the input after a test pinned another source.
class PointerInput {
public:
    static void Install(int colliderEventMask = -1);
    static void Uninstall();
};

} // namespace engine::ui
