#pragma once
#include <memory>
#include <vector>

#include "Tinyvale/Games/FarmThemeGames/_HayBlocksGame/Scripts/Box.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace HayBlocksGame::Scripts {

// One hay block: square boxes at whole-number offsets that fall, faster and faster, until they rest on the
// field's floor or on other blocks, and that carry the blocks resting on them when picked up.
class BlockMovementController : public engine::Component {
public:
    // The fall factor grows this much per second (the fall speeds up the same at any frame rate).
    static constexpr float kFallGrowthPerSecond = 6.f;
    // No fall step is longer than this, so a slow frame never carries a box past a cell.
    static constexpr float kMaxFallStep = 0.5f;

    // Template data.
    engine::Ref<engine::Transform> boxesParent;
    float fallSpeed = 1;
    std::vector<engine::Ref<Box>> boxes;
    engine::Ref<engine::SpriteRenderer> mySprite;
    engine::Ref<engine::ParticleSystem> dustParticles;

    bool toMoveRelatively = false;
    engine::Vec3 offset{};
    engine::Vec3 initialPosition{};
    engine::Ref<engine::Transform> _relativeObj;
    bool IsMovable = false;
    engine::Vec3 InitScale{1, 1, 1};
    engine::BindableEvent<> onBlockTapped, onBlockDragged, onBlockPlaced;

    void Start() override;

    void DropInToTheGrid();
    virtual engine::Routine FallRoutine();
    engine::Routine RelativeFallRoutine();
    virtual bool CheckValid() const;
    void RegisterBlock();
    void UpdateStackPositions();
    void UpdateStack();
    virtual bool IsMyNewPositionIsValidPosition() const;
    virtual bool IsMyBoxInGrid() const;
    bool IsValidDropPosition() const;
    bool HasTheBox(const engine::GameObject* box) const;
    bool IsStacked(int row, int col) const;
    void GoBackToInitialPosition();
    void PlayDust();
    void UpdateSortingLayer();
    void ResetSortingLayer();
    void SetRelativeObj(engine::Transform* obj) { _relativeObj = obj; }
    const std::vector<engine::Ref<Box>>& GetBoxes() const { return boxes; }

    // The box objects (children of boxesParent), in child order.
    std::vector<engine::Transform*> BoxTransforms() const;

    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<BlockMovementController>(); }

private:
    engine::Coroutine fall_;
};

} // namespace HayBlocksGame::Scripts
