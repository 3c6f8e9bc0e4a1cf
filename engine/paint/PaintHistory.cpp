/*
 * Moves whole pictures between two stacks, with the current one on top of states_. The pointers
 * that Undo and Redo return lead into states_, so use them before the next change to the history.
 */
#include "engine/paint/PaintHistory.h"

namespace engine {

void PaintHistory::Reset(const Image& initial) {
    states_.clear();
    redo_.clear();
    states_.push_back(initial);
}

void PaintHistory::Record(const Image& state) {
    if (!enabled_) return;
    states_.push_back(state);
    redo_.clear();
    // Keep `capacity_` undo steps: the oldest picture beyond them becomes the new floor.
    while (static_cast<int>(states_.size()) > capacity_ + 1) states_.erase(states_.begin());
}

const Image* PaintHistory::Undo() {
    // The last picture stays, as it is the floor.
    if (!CanUndo()) return nullptr;
    redo_.push_back(std::move(states_.back()));
    states_.pop_back();
    return &states_.back();
}

const Image* PaintHistory::Redo() {
    if (!CanRedo()) return nullptr;
    states_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return &states_.back();
}

} // namespace engine
