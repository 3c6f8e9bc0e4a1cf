#pragma once
#include <optional>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct Image;

// Owns the one GL context of the process: an SDL window with a GLES 3 context, or an EGL surfaceless
// context (Mesa's software renderer) drawing into an off-screen framebuffer. Both run the same
// shaders, so headless frames have the same pixels as the window.
class GraphicsDevice {
public:
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // The current device, or null when none was created.
    static GraphicsDevice* Instance();
    // The current device, creating a headless one (1280x720) if there is none; null (logged once) when
    // no context can be made, and then drawing does nothing.
    static GraphicsDevice* Ensure();
    // Opens a headless device; replaces any device there is. Null (with a log line) on failure.
    static GraphicsDevice* CreateHeadless(int width = 1280, int height = 720);
    // Opens a resizable window with vsync. Null when there is no display: the reason is logged in one
    // line with how to run headless instead.
    static GraphicsDevice* CreateWindowed(const std::string& title, int width = 1280, int height = 720);
    static void Destroy();

    bool headless() const { return window_ == nullptr; }
    SDL_Window* window() const { return window_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Bumped whenever a context is created; GL objects made under another generation are stale.
    static uint32_t generation();

    // The framebuffer the screen draws into: off-screen in both modes; the window gets a copy on Present.
    uint32_t screenFramebuffer() const { return fbo_; }
    // Resizes the off-screen target (headless --size, or the window's new drawable size).
    void Resize(int width, int height);
    // Window: re-reads the drawable size; returns true when it changed.
    bool RefreshDrawableSize();
    void Present();
    // Reads the screen framebuffer as it stands (rows top to bottom, straight alpha).
    bool ReadScreen(Image& out) const;

    // What the context says it runs on: "<renderer> (<version>)", e.g. "llvmpipe (OpenGL ES 3.2 Mesa ...)".
    std::string RendererName() const;
    // Dedicated video memory in MB where the driver reports it (an extension); empty otherwise.
    std::optional<int> VideoMemoryMb() const;

private:
    GraphicsDevice() = default;
    bool InitHeadless(int w, int h);
    bool InitWindowed(const std::string& title, int w, int h);
    void CreateOffscreenTarget();
    void DestroyOffscreenTarget();

    SDL_Window* window_ = nullptr;
    void* sdlContext_ = nullptr;
    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;
    uint32_t fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace engine
