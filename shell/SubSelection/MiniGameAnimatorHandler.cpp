/*
 * Holds a character's animator at speed 0 from Awake on and sets it running when the panel raises
 * the event that Start subscribes to.
 */
#include "shell/SubSelection/MiniGameAnimatorHandler.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SortingGroup.h"
#include "shell/SubSelection/MiniGamesSelectionScreenHandler.h"

void MiniGameAnimatorHandler::Awake() {
    _animator = gameObject()->GetComponent<engine::Animator>();
    if (_animator) _animator->speed = 0;
}

void MiniGameAnimatorHandler::Start() {
    // Without a panel there is no event to wait for, and the animator stays at speed 0.
    if (auto* panel = _miniGamesSelectionScreenHandler.get()) panel->OnInitialized.Add(this, [this] { StartMoving(); });
}

void MiniGameAnimatorHandler::StartMoving() {
    if (_sortingGroup) _sortingGroup->sortingOrder = -1;
    if (_animator) _animator->speed = 1;
}

void MiniGameAnimatorHandler::HighlightButton(int index) {
    if (auto* panel = _miniGamesSelectionScreenHandler.get()) panel->HighlightButton(index);
}
