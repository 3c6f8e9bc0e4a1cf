#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MiniGamesSelectionScreenHandler;
namespace engine {
class Animator;
class SortingGroup;
} // namespace engine

// An animated character of the circular panel: frozen on its first pose until every game button has
// started to fly out, then moving.
class MiniGameAnimatorHandler : public engine::Component {
public:
    // Template data.
    engine::Ref<MiniGamesSelectionScreenHandler> _miniGamesSelectionScreenHandler;
    engine::Ref<engine::SortingGroup> _sortingGroup;

    void Awake() override;
    void Start() override;
    // For the characters' animation events.
    void HighlightButton(int index);

    engine::Animator* animator() const { return _animator.get(); }

private:
    void StartMoving();

    engine::Ref<engine::Animator> _animator;
};
