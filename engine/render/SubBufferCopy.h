#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// Shows part of a window's back buffer without swapping the whole of it, where the window system
// offers such a copy (GLX_MESA_copy_sub_buffer): a software GL sends only those pixels to the server.
// The back buffer keeps its contents, so a frame that changed in a box needs only that box drawn
// into it and copied.
class SubBufferCopy {
public:
    virtual ~SubBufferCopy() = default;
    // For the window's current GL context; null when it has no such copy.
    static std::unique_ptr<SubBufferCopy> For(SDL_Window* window);
    // Copies the box (drawable pixels, origin bottom-left) to the front; flushes GL first.
    virtual void Copy(int x, int y, int width, int height) = 0;
    virtual std::string name() const = 0;
};

} // namespace engine
