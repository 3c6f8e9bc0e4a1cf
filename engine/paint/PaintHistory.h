#pragma once
#include <vector>

#include "engine/assets/Image.h"

namespace engine {

// Undo and redo of a painted picture as whole snapshots. While disabled nothing is recorded, so a run of
// intermediate stamps (a growing fill) becomes one step when the recorder is enabled for the last one.
class PaintHistory {
public:
    explicit PaintHistory(int capacity = 8) : capacity_(capacity < 1 ? 1 : capacity) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // The starting picture; forgets every step.
    void Reset(const Image& initial);
    // Records the picture after a step, when enabled; a new step drops what could be redone.
    void Record(const Image& state);
    bool CanUndo() const { return states_.size() > 1; }
    bool CanRedo() const { return !redo_.empty(); }
    // The picture to show after stepping back or forward; null when there is no step.
    const Image* Undo();
    const Image* Redo();
    int steps() const { return static_cast<int>(states_.size()) - 1; }

private:
    int capacity_;
    bool enabled_ = true;
    std::vector<Image> states_; // states_[0] is the oldest kept picture
    std::vector<Image> redo_;
};

} // namespace engine
