#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace engine
namespace RyxBase::GameUtils::Scripts {
class Container;
class Counter;
namespace Basic {
class Draggable;
}
} // namespace RyxBase::GameUtils::Scripts

namespace Tinyvale::Games::PuzzlePop::Scripts::Puzzle {

// The quadrant of the picture a piece shows; pieces are made in this order.
enum class Part { TopLeft = 0, TopRight = 1, BottomRight = 2, BottomLeft = 3 };
const char* PartName(Part part);

// The picture puzzle: a faint guide picture with one drop target per quadrant.
class PuzzleHandler : public engine::Component {
public:
    static constexpr float VICTORY_WAIT_DURATION = 2.0f;
    static constexpr float EXIT_ANIMATION_DURATION = 0.5f;

    // Template data.
    std::vector<engine::Ref<RyxBase::GameUtils::Scripts::Container>> _containerList;
    engine::Ref<engine::SpriteRenderer> _mainSpriteRenderer;
    engine::Ref<RyxBase::GameUtils::Scripts::Counter> _counter;

    void SetPuzzleSprite(std::shared_ptr<engine::Sprite> sprite);
    void IncreaseCount();
    void OnComplete();
    void SetTutorial(engine::Transform* puzzlePiece);
    bool completing() const { return _completing; }

private:
    engine::Routine GameCompleteRoutine();
    bool _completing = false;
    bool _shrunk = false;
};

// One piece: the whole picture behind a piece-shaped mask, shifted and turned for its quadrant.
class PuzzlePieceBehaviour : public engine::Component {
public:
    // Pieces draw from this order up, four orders a piece (shadow, picture, outline).
    static constexpr int kFirstSortingOrder = 20;

    // Template data.
    engine::Ref<engine::Transform> _anchor;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::Transform> _spriteMask;

    void Initialize(std::shared_ptr<engine::Sprite> sprite, Part activePart);
    float GetMaskRotation() const { return MaskRotation(static_cast<int>(_activePart)); }
    engine::Vec3 GetAnchorPoint() const { return AnchorPoint(static_cast<int>(_activePart)); }
    // The geometry of a quadrant; a value outside 0..3 takes the last row.
    static float MaskRotation(int part);
    static engine::Vec3 AnchorPoint(int part);

    void OnPick();
    void OnMatchCorrect();
    void OnMatchWrong();

    Part activePart() const { return _activePart; }
    RyxBase::GameUtils::Scripts::Basic::Draggable* draggable() const { return _draggable.get(); }
    bool arrived() const { return _arrived; }

private:
    engine::Routine Animate();
    engine::Ref<RyxBase::GameUtils::Scripts::Basic::Draggable> _draggable;
    Part _activePart = Part::TopLeft;
    bool _arrived = false;
    bool _stepDone = false; // the tween the appear routine waits for has ended
};

} // namespace Tinyvale::Games::PuzzlePop::Scripts::Puzzle
