#include "engine/ui/PointerInput.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiHost.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Physics2DRaycaster::Raycast(Vec2 screen, std::vector<RaycastResult>& out) {
    Camera* camera = Camera::main();
    if (!camera) return;
    Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    for (Collider2D* c : Physics2D::OverlapPointAll({world.x, world.y}, eventMask)) {
        RaycastResult r;
        r.gameObject = c->gameObject();
        r.worldPosition = {world.x, world.y, c->transform()->position().z};
        r.depth = -static_cast<double>(r.worldPosition.z);
        r.isUI = false;
        out.push_back(r);
    }
}

namespace {
Physics2DRaycaster g_raycaster;

PointerPhase PhaseOf(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began: return PointerPhase::Began;
    case TouchPhase::Moved: return PointerPhase::Moved;
    case TouchPhase::Stationary: return PointerPhase::Stationary;
    case TouchPhase::Ended: return PointerPhase::Ended;
    case TouchPhase::Canceled: return PointerPhase::Canceled;
    }
    return PointerPhase::Moved;
}
} // namespace

void PointerInput::Install(int colliderEventMask) {
    UiSystem::Get(); // the pointers are fed in its frame hook

    g_raycaster.eventMask = colliderEventMask;
    UiHost::SetPointerSource([](EventSystem& events) {
        events.AddRaycaster(&g_raycaster);
        for (const Touch& t : Input::touches()) {
            if (t.phase == TouchPhase::Stationary) continue;
            events.ProcessPointer(t.fingerId, PhaseOf(t.phase), t.position);
        }
    });
}

void PointerInput::Uninstall() { UiHost::SetPointerSource(nullptr); }

} // namespace engine::ui
