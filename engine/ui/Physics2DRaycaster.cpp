/*
 * Reports the active 2D colliders under a screen point, as seen by the main camera. Hits are
 * appended unsorted; their order lies in depth, which combines draw order, z and instance id.
 */
#include "engine/ui/Physics2DRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

void Physics2DRaycaster::Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) {
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec3 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    for (Collider2D* c : Physics2D::OverlapPointAll(world.xy(), eventMask & Physics2D::kDefaultRaycastLayers)) {
        if (!c || !c->isActiveAndEnabled()) continue;
        GameObject* go = c->gameObject();
        RaycastResult r;
        r.gameObject = go;
        r.worldPosition = {world.x, world.y, go->transform()->position().z};
        double key = 0;
        if (auto* rend = go->GetComponent<Renderer>(); rend && rend->isActiveAndEnabled())
            key = 1 + rend->sortingLayerValue() * 100000.0 + (rend->sortingOrder + 50000);
        // With z held to 1000 either way, two hits differ by at most 20000 through z, less than
        // the 100000 one step of sorting order adds.
        double z = std::clamp(static_cast<double>(go->transform()->position().z), -1000.0, 1000.0);
        r.depth = key * 1e5 - z * 10 + go->GetInstanceID() * 1e-6;
        r.isUI = false;
        out.push_back(r);
    }
}

} // namespace engine::ui
