/*
 * Turns points between world, viewport and screen space for an orthographic camera, and puts the
 * camera on the render system's list that main() searches. Conversions between world and screen go
 * through viewport space. They work from the transform, orthographicSize and the target's pixel
 * size at each call, with no matrix kept here, so there is nothing to refresh after a change.
 * Drawing itself is handed to the render system.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    RenderSystem* rs = RenderSystem::Current();
    if (!rs) return nullptr;
    // The first by depth (ties in the order they came) tagged as the main camera, else the first by
    // depth: read off the list as it is, since games ask for it every frame.
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (Camera* c : rs->registeredCameras()) {
        if (!first || c->depth < first->depth) first = c;
        // Depth is tested before the tag, so tags are compared only for cameras that could still
        // win. A tagged camera at depth 5 is returned over an untagged one at depth 0.
        if ((!tagged || c->depth < tagged->depth) && c->gameObject()->CompareTag("MainCamera")) tagged = c;
    }
    return tagged ? tagged : first;
}

std::vector<Camera*> Camera::allCameras() {
    RenderSystem* rs = RenderSystem::Current();
    return rs ? rs->cameras() : std::vector<Camera*>{};
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

Mat4 Camera::worldToCameraMatrix() const {
    // Scale does not zoom a camera; only position and rotation place it.
    return Mat4::TRS(transform()->position(), transform()->rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::projectionMatrix() const {
    float h = orthographicSize, w = orthographicSize * aspect();
    return Mat4::Ortho(-w, w, -h, h, -1000.f, 1000.f);
}

// With orthographicSize 5, a point 2.5 units above the camera's centre gets y = (2.5 / 5 + 1) *
// 0.5 = 0.75. z stays in world units.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 local = worldToCameraMatrix().MultiplyPoint(world);
    float h = orthographicSize, w = orthographicSize * aspect();
    return {(local.x / w + 1.f) * 0.5f, (local.y / h + 1.f) * 0.5f, local.z};
}

// Undoes WorldToViewportPoint: at size 5, y = 0.75 becomes (1.5 - 1) * 5 = 2.5 units up. The
// placing matrix must keep unit scale, as in worldToCameraMatrix, or the round trip would drift.
Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
    float h = orthographicSize, w = orthographicSize * aspect();
    Vec3 local{(vp.x * 2.f - 1.f) * w, (vp.y * 2.f - 1.f) * h, vp.z};
    return Mat4::TRS(transform()->position(), transform()->rotation(), Vec3::One()).MultiplyPoint(local);
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    // A target with no width or height counts as one pixel, which avoids dividing by zero.
    return {s.x / static_cast<float>(std::max(pixelWidth(), 1)), s.y / static_cast<float>(std::max(pixelHeight(), 1)), s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 vp) const {
    return {vp.x * static_cast<float>(pixelWidth()), vp.y * static_cast<float>(pixelHeight()), vp.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

void Camera::Render() {
    if (RenderSystem* rs = RenderSystem::Get()) rs->RenderCamera(*this);
}

// A new setting must be added here too, or copies keep its default. The texture is shared with the
// source camera, not duplicated.
bool Camera::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const Camera*>(&other);
    if (!o) return false;
    orthographic = o->orthographic;
    orthographicSize = o->orthographicSize;
    backgroundColor = o->backgroundColor;
    clearFlags = o->clearFlags;
    cullingMask = o->cullingMask;
    depth = o->depth;
    targetTexture = o->targetTexture;
    renderType = o->renderType;
    cameraStack = o->cameraStack;
    bloom = o->bloom;
    return true;
}

void Camera::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Get()) rs->RegisterCamera(this);
}

// main() dereferences listed cameras unchecked, so a camera has to leave the list before it is
// destroyed.
void Camera::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Current()) rs->UnregisterCamera(this);
}

} // namespace engine
