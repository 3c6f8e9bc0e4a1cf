/*
 * Walls in the visible screen area with four box colliders and keeps world points inside it. Awake
 * does the set-up: it reads the half sizes of the screen, works out the gap under the top edge and
 * calls CreateWall once per side. Each collider is stored by side in _colliderDict, and the later
 * calls that switch, move or look up a wall go through that map, so before Awake they find nothing
 * and do no work. The half sizes are read once, so walls and clamping keep the screen size found
 * at start.
 */
#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"

#include <algorithm>
#include <sstream>

#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/RigidBody2DCollisions.h"
#include "core/AdsHandler.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts {

namespace {
std::string Line(const char* label, float value) {
    std::ostringstream s;
    s << label << value;
    return s.str();
}
} // namespace

void ScreenColliderHandler::Awake() {
    SingletonBehaviour::Awake();
    _camera = engine::Ref<engine::Camera>(engine::Camera::main());
    auto* parent = engine::GameObject::Create("Walls Parent", transform());
    parent->transform()->SetPosition({0, 0, 0});
    _edgeParentTransform = engine::Ref<engine::Transform>(parent->transform());

    _screenXDistance = ScreenBoundsManager::GetScreenHalfWidth();
    _screenYDistance = ScreenBoundsManager::GetScreenHalfHeight();
    engine::Log::Info(Line("Screen X Distance = ", _screenXDistance));
    engine::Log::Info(Line("Screen Y Distance = ", _screenYDistance));

    _toLeaveGapForAd = true;
    auto* ads = KidsAppPlugin::Scripts::AdsHandler::Instance();
    // Without an ads handler the banner counts as 0 and the gap is 0.5; a banner 1 unit high gives
    // 1.5. Either way the field's initial value is replaced.
    _gapValue = (ads ? ads->GetGameBannerAdHeightInWorldUnits() : 0.f) + 0.5f;

    const float x = _screenXDistance, y = _screenYDistance;
    // The offset of 2 is half the wall's thickness of 4, so a centre 2 units beyond an edge puts
    // the inner face on that edge. With y = 5 and a gap of 0.5 the top centre is 6.5 and its inner
    // face 4.5.
    CreateWall("Top Edge", Side::Top, {0, y + COLLIDER_OFFSET - _gapValue, 0}, {2 * x, COLLIDER_WIDTH});
    CreateWall("Bottom Edge", Side::Bottom, {0, -(y + COLLIDER_OFFSET), 0}, {2 * x, COLLIDER_WIDTH});
    // The side walls reach past the corners so nothing slips out between two walls.
    CreateWall("Left Edge", Side::Left, {-(x + COLLIDER_OFFSET), 0, 0}, {COLLIDER_WIDTH, 2 * y + 2 * COLLIDER_WIDTH});
    CreateWall("Right Edge", Side::Right, {x + COLLIDER_OFFSET, 0, 0}, {COLLIDER_WIDTH, 2 * y + 2 * COLLIDER_WIDTH});
}

void ScreenColliderHandler::CreateWall(const char* name, Side side, engine::Vec3 position, engine::Vec2 size) {
    auto* wall = engine::GameObject::Create(name);
    wall->transform()->SetPosition(position);
    auto* box = wall->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    wall->transform()->SetParent(_edgeParentTransform.get(), true);
    wall->tag = WALL_TAG;
    _colliderDict[side] = engine::Ref<engine::Collider2D>(box);
    wall->AddComponent<RigidBody2DCollisions>()->SetTag(tagOnColliders);
}

// Uses find because operator[] would insert an empty entry and can't be called on a const map.
engine::Collider2D* ScreenColliderHandler::collider(Side side) const {
    auto it = _colliderDict.find(side);
    return it == _colliderDict.end() ? nullptr : it->second.get();
}

void ScreenColliderHandler::SetColliderActive(Side side, bool value) {
    if (auto* c = collider(side)) c->SetEnabled(value);
}

// The value is added to the present position, so repeated calls add up. Positive means right or
// up, not inward: +1 takes a left wall at x = -5 to -4, into the play area, but takes the right
// wall further out.
void ScreenColliderHandler::MoveCollider(Side side, float value) {
    auto* c = collider(side);
    if (!c) return;
    engine::Vec3 p = c->transform()->position();
    if (side == Side::Left || side == Side::Right) p.x += value;
    else p.y += value;
    c->transform()->SetPosition(p);
}

// The result has z = 0. With half sizes 3 and 5 the limits are 2 and 4, so a point at (2.7, -6)
// becomes (2, -4). Both half sizes must be at least 1, as std::clamp needs its lower limit not to
// exceed the upper.
engine::Vec3 ScreenColliderHandler::GetInputPositionWithinScreenBounds(engine::Vec3 mousePosition) const {
    engine::Camera* cam = _camera ? _camera.get() : engine::Camera::main();
    engine::Vec3 w = cam ? cam->ScreenToWorldPoint(mousePosition) : mousePosition;
    float mx = _screenXDistance - 1, my = _screenYDistance - 1;
    return {std::clamp(w.x, -mx, mx), std::clamp(w.y, -my, my), 0};
}

void ScreenColliderHandler::SetScreenBoundariesColliderMaterial(std::shared_ptr<engine::PhysicsMaterial2D> material) {
    for (auto& [side, c] : _colliderDict)
        if (c) c->SetSharedMaterial(material);
}

} // namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts
