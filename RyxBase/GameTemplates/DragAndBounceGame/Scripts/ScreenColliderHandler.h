#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Camera;
class Collider2D;
class Transform;
} // namespace engine

namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts {

// Four physics walls whose inner faces lie on the visible screen edges, the top one lowered to leave
// room for the banner ad. Built once, when the component is created.
class ScreenColliderHandler : public NUX::GameUtils::SingletonBehaviour<ScreenColliderHandler> {
public:
    enum class Side { Top = 0, Bottom = 1, Right = 2, Left = 3 };

    static constexpr float COLLIDER_OFFSET = 2.f;
    static constexpr float COLLIDER_WIDTH = 4.f;
    static constexpr const char* WALL_TAG = "Wall";

    // Template data: the collision tag the walls' reporters compare.
    std::string tagOnColliders;

    void SetColliderActive(Side side, bool value);
    // Along x for the side walls, along y for the top and bottom.
    void MoveCollider(Side side, float value);
    // A screen point in world space, kept one unit inside the screen edges.
    engine::Vec3 GetInputPositionWithinScreenBounds(engine::Vec3 mousePosition) const;
    void SetScreenBoundariesColliderMaterial(std::shared_ptr<engine::PhysicsMaterial2D> material);

    engine::Collider2D* collider(Side side) const;
    bool toLeaveGapForAd() const { return _toLeaveGapForAd; }
    float gapValue() const { return _gapValue; }
    float screenXDistance() const { return _screenXDistance; }
    float screenYDistance() const { return _screenYDistance; }

    void Awake() override;

private:
    void CreateWall(const char* name, Side side, engine::Vec3 position, engine::Vec2 size);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _edgeParentTransform;
    float _screenXDistance = 0;
    float _screenYDistance = 0;
    std::map<Side, engine::Ref<engine::Collider2D>> _colliderDict;
    bool _toLeaveGapForAd = false;
    float _gapValue = 1.75f;
};

} // namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts
