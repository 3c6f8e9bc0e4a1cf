#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class DrawContext;
class DrawFrame;
struct ScreenRect;

// Where a frame's draw commands begin to differ from the last frame's: the pass and the command in it.
struct DrawPlace {
    size_t pass = 0, command = 0;
    auto operator<=>(const DrawPlace&) const = default;
};

// The first command whose geometry or look differs between two frames of the same shape (as
// FrameDamage takes them), or none when they draw alike.
bool FirstChange(const DrawFrame& previous, const DrawFrame& current, DrawPlace& place);

// A small animation over a still screen (the menu's wobbling play button) would redraw every layer
// under it inside its box each frame. Instead, what the frame draws before the first command that
// changes is kept, drawn whole once, in a target of its own: a changed frame copies it into its
// boxes and draws only the rest there. The copy is kept while the frames before that command stay the
// same; it is made when two frames in a row begin to change at the same command (more in a row each
// time kept layers had to be dropped again soon after they were made, so a screen whose lower layers
// change every few frames does not redraw them whole every few frames).
class FrameBackdrop {
public:
    FrameBackdrop() = default;
    ~FrameBackdrop();
    FrameBackdrop(const FrameBackdrop&) = delete;
    FrameBackdrop& operator=(const FrameBackdrop&) = delete;

    // Draws `current` inside `damage` (where it differs from `previous`, the frame shown before it) into
    // the screen framebuffer of the given size from the kept layers, making them first when it is time.
    // False when it cannot (nothing is drawn then; the caller draws the boxes as usual).
    bool Issue(DrawContext& ctx, const DrawFrame& previous, const DrawFrame& current, const std::vector<ScreenRect>& damage,
               uint32_t screenFramebuffer, int width, int height);
    // The next frame will not follow the one shown now (a whole redraw, a frame not compared): the kept
    // layers no longer hold, and their target is let go.
    void Forget();
    // Whether kept layers stand ready, and below which command.
    bool ready() const { return valid_; }
    DrawPlace split() const { return split_; }
    // Whether the last frame given was drawn from them.
    bool used() const { return used_; }

private:
    static constexpr int kPaysAfter = 8, kMostSteady = 64;
    void Drop();
    bool EnsureTarget(int width, int height);
    void ReleaseTarget();

    bool valid_ = false, used_ = false;
    DrawPlace split_;
    bool lastChangeKnown_ = false;
    DrawPlace lastChange_;
    int steadyFrames_ = 0;  // frames in a row that began to change at lastChange_
    int needSteady_ = 2;    // how many such frames make the layers worth keeping
    int usedSinceMade_ = 0; // frames drawn from the layers since they were made
    uint32_t fbo_ = 0, color_ = 0, depth_ = 0, generation_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace engine
