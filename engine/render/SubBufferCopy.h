#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GraphicsDevice.h"

struct SDL_Window;

namespace engine {

// Shows boxes of the drawn frame in the window without sending the whole of it, where the window
// system allows: under a software GL, the pixels of the boxes are put straight into the window
// (X11 shared memory), otherwise the boxes are copied into the window's back buffer and from there
// to the front (GLX_MESA_copy_sub_buffer). Either way the rest of the window keeps what it showed.
// A window with no GL of its own gets every frame, whole or in boxes, the first way (ForImageWindow).
class SubBufferCopy {
public:
    virtual ~SubBufferCopy() = default;
    // For the window's current GL context; null when neither way is open to it.
    static std::unique_ptr<SubBufferCopy> For(SDL_Window* window);
    // For an X11 window with no GL of its own, whose frames come from a context of no surface: every
    // box reaches it through shared memory, or as plain images where the X server cannot share our
    // memory (it runs on another machine, or refuses). Null when the window is not an X11 one of a
    // visual whose pixels this writes (0x00RRGGBB words).
    static std::unique_ptr<SubBufferCopy> ForImageWindow(SDL_Window* window);
    // Shows `boxes` (frame pixels, origin bottom-left, inside the frame) of the frame drawn into
    // `framebuffer`, placed at `content` in a drawable of surfaceWidth x surfaceHeight pixels; false
    // when it could not (the whole frame must be shown another way).
    virtual bool Show(uint32_t framebuffer, const std::vector<ScreenRect>& boxes, const ScreenRect& content,
                      int surfaceWidth, int surfaceHeight) = 0;
    // Fills boxes of the window (drawable pixels, origin bottom-left) with one opaque colour at once,
    // without GL; false where only GL draws into the window.
    virtual bool Fill(const std::vector<ScreenRect>& boxes, Color color, int surfaceHeight) { return false; }
    virtual std::string name() const = 0;
};

} // namespace engine
