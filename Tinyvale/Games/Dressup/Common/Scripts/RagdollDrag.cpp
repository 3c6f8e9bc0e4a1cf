#include "Tinyvale/Games/Dressup/Common/Scripts/RagdollDrag.h"

#include <algorithm>

#include "core/AdsHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "shell/GameScreen/GameLoader.h"

void RagdollDrag::Start() {
    _camera = engine::Ref<engine::Camera>(engine::Camera::main());
    bool banner = GameLoader::Instance() && GameLoader::Instance()->showad;
    auto* ads = KidsAppPlugin::Scripts::AdsHandler::Instance();
    bannerHeight = banner && ads ? ads->GetGameBannerAdHeightInWorldUnits() + 0.5f : 0.f;
}

engine::Vec2 RagdollDrag::WorldPoint(const engine::ui::PointerEventData& e) const {
    auto* cam = _camera ? _camera.get() : engine::Camera::main();
    if (!cam) return e.position;
    engine::Vec3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    return {w.x, w.y};
}

void RagdollDrag::OnPointerDown(engine::ui::PointerEventData& e) { PressAt(WorldPoint(e)); }

void RagdollDrag::OnDrag(engine::ui::PointerEventData& e) {
    MoveTo(WorldPoint(e));
    if (isBody) onDrag.Invoke();
}

void RagdollDrag::OnPointerUp(engine::ui::PointerEventData&) { Release(); }

void RagdollDrag::PressAt(engine::Vec2 p) {
    if (!isBody) {
        engine::Vec3 limb = transform()->position();
        // A press above the banner gap counts as one at its edge: the screen's top is half its
        // height above the middle, not its whole height.
        _difference = {p.x - limb.x, std::min(p.y, kScreenHalfHeight - bannerHeight) - limb.y};
        pointer_ = p;
        StopCoroutine(_dragRoutine);
        _dragRoutine = StartCoroutine(DragRoutine());
    }
    onDown.Invoke();
}

engine::Routine RagdollDrag::DragRoutine() {
    while (true) {
        transform()->SetPosition({pointer_.x - _difference.x, pointer_.y - _difference.y, 0});
        // A resting figure sleeps, and a move by code does not wake it: the joints only pull the
        // rest along while the held limb is awake.
        if (auto* rb = gameObject()->GetComponent<engine::Rigidbody2D>()) rb->WakeUp();
        engine::Log::Debug("In Drag");
        onDrag.Invoke();
        co_await engine::NextFrame{};
    }
}

void RagdollDrag::Release() {
    StopCoroutine(_dragRoutine);
    _dragRoutine = {};
    onUp.Invoke();
}

void Ragdoll_IgnoreSelfCollisions::Start() {
    auto colliders = GetComponentsInChildren<engine::Collider2D>(true);
    for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t j = i + 1; j < colliders.size(); ++j) engine::Physics2D::IgnoreCollision(colliders[i], colliders[j], true);
}
