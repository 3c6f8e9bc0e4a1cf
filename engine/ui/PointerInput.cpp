#include "engine/ui/PointerInput.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ScratchList.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/UiHost.h"
#include "engine/ui/UiPlatform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {
// How an object under the pointer is drawn: its sorting group's layer and order, else its renderer's
// (on itself or, for art kept on children, the first one below it).
struct DrawKey {
    int layer = 0;
    int order = 0;
};

struct Hit {
    RaycastResult result;
    float z;
    DrawKey key;
};
// Kept between samples: a finger held over colliders allocates nothing.
ScratchList<Collider2D*> g_found;
ScratchList<Hit> g_hits;

DrawKey DrawKeyOf(GameObject* go) {
    if (auto* group = go->GetComponentInParent<SortingGroup>()) return {group->sortingLayerValue(), group->sortingOrder};
    Renderer* r = go->GetComponent<Renderer>();
    if (!r) r = go->GetComponentInChildren<Renderer>();
    if (r) return {r->sortingLayerValue(), r->sortingOrder};
    return {};
}
} // namespace

void Physics2DRaycaster::Raycast(Vec2 screen, std::vector<RaycastResult>& out) {
    Camera* camera = Camera::main();
    if (!camera) return;
    Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    ScratchList<Collider2D*>::Use found(g_found);
    ScratchList<Hit>::Use hitList(g_hits);
    std::vector<Hit>& hits = hitList.list();
    // What OverlapPointAll with the event mask answers.
    ContactFilter2D filter;
    filter.useTriggers = Physics2D::queriesHitTriggers();
    filter.SetLayerMask(eventMask);
    Physics2D::OverlapPoint({world.x, world.y}, filter, found.list());
    for (Collider2D* c : found.list()) {
        if (!c->isActiveAndEnabled()) continue;
        Hit h;
        h.z = c->transform()->position().z;
        h.result.gameObject = c->gameObject();
        h.result.worldPosition = {world.x, world.y, h.z};
        h.result.isUI = false;
        h.key = DrawKeyOf(c->gameObject());
        hits.push_back(h);
    }
    // Nearest first; at equal depth, what is drawn on top.
    StableSortShort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.key.layer != b.key.layer) return a.key.layer > b.key.layer;
        return a.key.order > b.key.order;
    });
    // Depths that keep this order among the hits and stay near -z for other raycasters.
    for (size_t i = 0; i < hits.size(); ++i) {
        hits[i].result.depth = -static_cast<double>(hits[i].z) - static_cast<double>(i) * 1e-6;
        out.push_back(hits[i].result);
    }
}

void PointerInput::Install(int colliderEventMask) {
    // The UI system keeps the collider raycaster; this picks its layers and (re)connects the input.
    UiSystem::Get().physicsRaycaster().eventMask = colliderEventMask;
    UiHost::SetPointerSource(FeedPlatformPointers);
}

void PointerInput::Uninstall() { UiHost::SetPointerSource(nullptr); }

} // namespace engine::ui
