/*
 * Reports the graphics of one canvas that lie under a pointer. While enabled it is registered with
 * the event system, which calls Raycast with a shared result list. Hits are appended in visiting
 * order, and their depth carries the drawing order for whoever sorts them.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void GraphicRaycaster::OnEnable() {
    EventSystem::current()->AddRaycaster(this);
    registered_ = true;
}

void GraphicRaycaster::OnDisable() {
    // The flag makes a second call harmless, as when destruction follows a disable.
    if (registered_) EventSystem::current()->RemoveRaycaster(this);
    registered_ = false;
}

void GraphicRaycaster::OnDestroy() { OnDisable(); }

void GraphicRaycaster::Raycast(Vec2 point, std::vector<RaycastResult>& out) {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    int index = 0;
    // The root canvas's sort key outweighs the position in the tree: key 2 and the 15th object
    // give 2000015. This holds while a canvas has under a million objects.
    double base = double(canvas->rootCanvas()->SortKey()) * 1e6;
    gameObject()->VisitPreOrder(false, [&](const GameObject& go) {
        // Counted before any filter, so the index depends only on the visiting order and later
        // objects rank higher.
        ++index;
        // Nested raycasters answer for their own canvases.
        if (&go != gameObject() && go.GetComponent<GraphicRaycaster>()) return true;
        // Each object's graphics are read before its children are visited: one list for all, kept.
        thread_local std::vector<Graphic*> graphics;
        go.GetComponents(graphics);
        for (auto* g : graphics) {
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            if (!CanvasGroup::EffectiveBlocksRaycasts(&go)) continue;
            if (!g->Raycast(point)) continue;
            RaycastResult r;
            r.gameObject = const_cast<GameObject*>(&go);
            r.worldPosition = UiScreenToWorld(canvas, point);
            r.depth = base + index;
            r.isUI = true;
            out.push_back(r);
        }
        return true;
    });
}

} // namespace engine::ui
