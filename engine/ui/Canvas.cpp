/*
 * Fits a root canvas to the screen, either directly in pixels or scaled to fill a camera's view,
 * and converts points between screen and canvas. Awake adds the components the canvas needs, and
 * Refresh then sets its size, position and scale. A new scale factor refits at once, and enabling
 * or disabling adds the canvas to the UI system or removes it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiHost.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::Awake() {
    UiSystem::Get(); // wires the host to the screen before the first fit
    if (!dynamic_cast<RectTransform*>(transform())) gameObject()->AddComponent<RectTransform>();
    // The canvas draws through the render system by a renderer on its object.
    if (!GetComponent<CanvasDrawer>()) gameObject()->AddComponent<CanvasDrawer>();
    // Comes after the RectTransform is added, since Refresh returns early without one.
    Refresh();
}

void Canvas::OnEnable() { UiSystem::Get().AddCanvas(this); }
void Canvas::OnDisable() { UiSystem::Get().RemoveCanvas(this); }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Goes on to the top instead of stopping at the first canvas, so the outermost one wins; with
    // none above, this canvas is its own root.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::SetScaleFactor(float f) {
    // The factor is a divisor in Refresh and ScreenToCanvas, so zero and negative values are
    // raised to a small positive one.
    scaleFactor_ = f > 0.0001f ? f : 0.0001f;
    Refresh();
}

void Canvas::Refresh() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    Vec2 screen = UiHost::ScreenSize();
    // A 1920x1080 screen at factor 2 gives a rect of 960x540 units, which the scale below brings
    // back to full size.
    Vec2 size{screen.x / scaleFactor_, screen.y / scaleFactor_};
    // With the pivot in the middle, placing the rect at the centre of the screen or view makes it
    // cover the whole.
    rt->SetPivot({0.5f, 0.5f});
    rt->SetDrivenSize(size);
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        Vec3 pos{screen.x / 2, screen.y / 2, 0};
        Vec3 scale{scaleFactor_, scaleFactor_, 1};
        // Refresh runs every frame, so position, scale and rotation are written only when they
        // differ.
        if (!(rt->localPosition() == pos)) rt->SetLocalPosition(pos);
        if (!(rt->localScale() == scale)) rt->SetLocalScale(scale);
        if (!(rt->localRotation() == Quat::Identity())) rt->SetLocalRotation(Quat::Identity());
    } else {
        CameraView view = UiHost::ViewOf(worldCamera.get());
        // A half height of 5 on a screen 1000 pixels high gives 0.01 world units per pixel. At
        // factor 2 the rect is 500 units high and the scale 0.02, which makes 10, the full height
        // of the view.
        float worldPerPixel = 2.f * view.orthographicHalfHeight / (screen.y > 0 ? screen.y : 1);
        float s = worldPerPixel * scaleFactor_;
        Vec3 pos{view.position.x, view.position.y, view.position.z + planeDistance};
        if (!(rt->position() == pos)) rt->SetPosition(pos);
        Vec3 scale{s, s, s};
        if (!(rt->localScale() == scale)) rt->SetLocalScale(scale);
    }
}

// Canvas points count from the centre: on a screen 1920 wide at factor 2, x = 1920 becomes 480.
// CanvasToScreen is the inverse.
Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    Vec2 size = UiHost::ScreenSize();
    return {(screen.x - size.x / 2) / scaleFactor_, (screen.y - size.y / 2) / scaleFactor_};
}

Vec2 Canvas::CanvasToScreen(Vec2 local) const {
    Vec2 size = UiHost::ScreenSize();
    return {local.x * scaleFactor_ + size.x / 2, local.y * scaleFactor_ + size.y / 2};
}

int Canvas::SortKey() const {
    int mode = renderMode == RenderMode::ScreenSpaceOverlay ? 1 << 24 : 0;
    // Layer 2 with order 5 gives 131077, and 16908293 for an overlay. The ranks stay apart while
    // layer values are from 0 to 255 and orders from 0 to 65535.
    return mode + static_cast<int>(UiHost::SortingLayerValue(sortingLayerName)) * 65536 + sortingOrder;
}

} // namespace engine::ui
