/*
 * Converts between a canvas's world space and screen pixels, and uses that to decide whether a
 * point touches a graphic. A hit must lie in the graphic's own rect and in that of every enabled
 * mask above it. The colour that reaches the screen is combined here too.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHost.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Vec2 UiWorldToScreen(const Canvas* canvas, Vec3 world) {
    // An overlay canvas, or none, has world units equal to pixels, so no camera is involved.
    if (!canvas || canvas->renderMode == RenderMode::ScreenSpaceOverlay) return world.xy();
    Vec2 screen = UiHost::ScreenSize();
    CameraView view = UiHost::ViewOf(canvas->worldCamera.get());
    // World units per pixel, from the camera's visible height: a half height of 5 on a 1000 pixel
    // screen gives 0.01. A zero screen height counts as 1 to keep the division finite.
    float perPixel = 2.f * view.orthographicHalfHeight / (screen.y > 0 ? screen.y : 1);
    return {(world.x - view.position.x) / perPixel + screen.x / 2, (world.y - view.position.y) / perPixel + screen.y / 2};
}

Vec3 UiScreenToWorld(const Canvas* canvas, Vec2 p) {
    if (!canvas || canvas->renderMode == RenderMode::ScreenSpaceOverlay) return {p.x, p.y, 0};
    Vec2 screen = UiHost::ScreenSize();
    CameraView view = UiHost::ViewOf(canvas->worldCamera.get());
    float perPixel = 2.f * view.orthographicHalfHeight / (screen.y > 0 ? screen.y : 1);
    return {(p.x - screen.x / 2) * perPixel + view.position.x, (p.y - screen.y / 2) * perPixel + view.position.y,
            canvas->transform()->position().z};
}

static bool InsideRect(const RectTransform* rt, const Canvas* c, Vec2 screenPoint) {
    Vec3 world = UiScreenToWorld(c, screenPoint);
    // The point takes the rect's own z, so that depth does not shift it in local space.
    Vec3 local = rt->InverseTransformPoint({world.x, world.y, rt->position().z});
    return rt->rect().Contains(local.xy());
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    RectTransform* rt = rectTransform();
    Canvas* c = canvas();
    if (!rt || !c) return false;
    if (!InsideRect(rt, c, screenPoint)) return false;
    // Clipping masks above cut the hit area too.
    for (Transform* t = rt->parent(); t; t = t->parent()) {
        auto* mask = t->gameObject()->GetComponent<RectMask>();
        auto* mrt = dynamic_cast<RectTransform*>(t);
        if (mask && mask->isActiveAndEnabled() && mrt && !InsideRect(mrt, c, screenPoint)) return false;
    }
    return true;
}

Color Graphic::EffectiveColor() const {
    Color c = color * tint;
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

} // namespace engine::ui
