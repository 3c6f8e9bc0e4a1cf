#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GraphicsDevice.h"

struct SDL_Window;

namespace engine {

// Shows boxes of the drawn frame in the window without sending the whole of it, where the window
// system allows: under a software GL, the pixels of the boxes are put straight into the window
// (X11 shared memory), otherwise the boxes are copied into the window's back buffer and from there
// to the front (GLX_MESA_copy_sub_buffer). Either way the rest of the window keeps what it showed.
class SubBufferCopy {
public:
    virtual ~SubBufferCopy() = default;
    // For the window's current GL context; null when neither way is open to it.
    static std::unique_ptr<SubBufferCopy> For(SDL_Window* window);
    // Shows `boxes` (frame pixels, origin bottom-left, inside the frame) of the frame drawn into
    // `framebuffer`, placed at `content` in a drawable `surfaceHeight` pixels tall; false when it could
    // not (the whole frame must be shown instead).
    virtual bool Show(uint32_t framebuffer, const std::vector<ScreenRect>& boxes, const ScreenRect& content, int surfaceHeight) = 0;
    virtual std::string name() const = 0;
};

} // namespace engine
