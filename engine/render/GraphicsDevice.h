#pragma once
#include <optional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Window;

namespace engine {

struct Image;
class SubBufferCopy;

// A rectangle of whole pixels, origin bottom-left.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// Where content that keeps at least `minAspect` (width / height; 0 for any shape) sits on a surface of
// the given size: the whole surface, or, on a narrower one, a full-width band centred between two bars.
ScreenRect LetterboxRect(int surfaceWidth, int surfaceHeight, float minAspect);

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
    // Opens a resizable window. Null when there is no display: the reason is logged in one line with how
    // to run headless instead. On an X display the window has no GL of its own: it is shown at once,
    // while the GL driver is still loading, and the frames (drawn as headless, by the software
    // rasteriser) are put into it as images; the display's own GL (GLX, or EGL where there is no X), with
    // vsync, serves it where the environment asks for that (LIBGL_ALWAYS_SOFTWARE=0 or
    // TINYVALE_NO_SHM_PRESENT) or where X is not there. With `firstColor`, the window shows that colour
    // from as early as it can until the first frame is presented.
    static GraphicsDevice* CreateWindowed(const std::string& title, int width = 1280, int height = 720,
                                          std::optional<Color> firstColor = std::nullopt);
    // Starts loading the GL driver on a thread of its own, so that a window made soon after finds it
    // loaded (its load is most of the time before a window can be shown). CreateWindowed waits for it.
    // Where the window will have no GL of its own, the display is opened first, on this thread.
    static void PreloadDriver();
    static void Destroy();

    bool headless() const { return window_ == nullptr; }
    SDL_Window* window() const { return window_; }
    // The size everything draws at: the surface, or the letterboxed band of it (see SetMinimumAspect).
    int width() const { return width_; }
    int height() const { return height_; }
    // The whole drawable: the window's, or the headless target's as asked for.
    int surfaceWidth() const { return surfaceWidth_; }
    int surfaceHeight() const { return surfaceHeight_; }
    // Where the drawn frame sits on the surface.
    ScreenRect contentRect() const { return content_; }
    // Content laid out for wide screens keeps at least this width:height; a narrower surface (a portrait
    // window) shows it letterboxed rather than cropped. 0 (the default) lets the content take any shape.
    // Applies to the current device at once and to devices made later.
    static void SetMinimumAspect(float aspect);
    static float minimumAspect();
    // Bumped whenever a context is created; GL objects made under another generation are stale.
    static uint32_t generation();

    // The framebuffer the screen draws into: off-screen in both modes; the window gets a copy on Present.
    uint32_t screenFramebuffer() const { return fbo_; }
    // Draw targets have no depth-stencil buffer: with one attached, the software rasteriser spends about
    // a fifth more on every pixel it fills, masks or not. Each has a twin on the same colour with one,
    // which passes that draw masks bind instead. The twin of a framebuffer (itself when it has none).
    // The twin is made on the first ask: most targets never draw a mask, and a depth-stencil buffer costs
    // the software rasteriser four bytes a pixel of our memory.
    static uint32_t StencilTwin(uint32_t framebuffer);
    // The twin where it has been made, else the framebuffer itself (one made later starts clear).
    static uint32_t MadeStencilTwin(uint32_t framebuffer);
    // Records that a framebuffer (of width x height, drawing into `colorTexture` or, with 0,
    // `colorRenderbuffer`) gets a twin when asked; targets call it as they make theirs, and Forget as
    // they drop them.
    static void AddStencilTwin(uint32_t framebuffer, int width, int height, uint32_t colorTexture, uint32_t colorRenderbuffer);
    static void ForgetStencilTwin(uint32_t framebuffer);
    // Lets every twin made so far go, with its depth-stencil buffer; the next mask drawn on a target makes
    // its twin again, stencil clear. Answers the bytes freed.
    static size_t ReleaseStencilTwins();
    // Resizes the surface (headless --size, or the window's new drawable size); the off-screen target
    // takes the content's size.
    void Resize(int width, int height);
    // Window: re-reads the drawable size; returns true when it changed.
    bool RefreshDrawableSize();
    // Shows the frame in the window. With `changed` (a box of the frame, as RenderSystem::redrawnRect
    // gives it) only that box is copied where the window system can show part of a frame, and nothing
    // when the box is empty; without it, or where only whole frames can be shown, the whole frame.
    void Present(const ScreenRect* changed = nullptr);
    // The same for a frame that changed in a few disjoint boxes: each is copied alone where the
    // window can show part of a frame, the whole frame where not.
    void Present(const std::vector<ScreenRect>& changed);
    // Fills the window with one colour now, the frame untouched: what the first screen starts from, shown
    // while it is still being made (the window would show whatever was under it until then).
    void ShowColor(Color color);
    // How the window shows part of a frame ("" when it shows only whole ones).
    std::string partialPresentName() const;
    // Whether presents wait for the display's refresh (otherwise the loop paces the frames).
    bool vsync() const { return vsync_; }
    // Whether the window has no GL of its own and gets each frame as an image.
    bool imageWindow() const { return imageWindow_; }
    // Reads the screen framebuffer as it stands (rows top to bottom, straight alpha).
    bool ReadScreen(Image& out) const;
    // The same frame as the surface shows it: with the letterbox's black bars when there are any.
    bool ReadSurface(Image& out) const;

    // What the context says it runs on: "<renderer> (<version>)", e.g. "llvmpipe (OpenGL ES 3.2 Mesa ...)".
    std::string RendererName() const;
    // Dedicated video memory in MB where the driver reports it (an extension); empty otherwise.
    std::optional<int> VideoMemoryMb() const;

private:
    GraphicsDevice() = default;
    bool InitHeadless(int w, int h);
    // The EGL context of no surface (Mesa's software rasteriser unless the environment says otherwise)
    // made current; `purpose` names what it is for in the log lines of a failure.
    bool CreateSurfacelessContext(const char* purpose);
    void DestroySurfacelessContext();
    bool InitWindowed(const std::string& title, int w, int h, std::optional<Color> firstColor);
    bool InitImageWindow(const std::string& title, int w, int h, std::optional<Color> firstColor);
    void WindowPixelSize(int& w, int& h) const;
    void CreateOffscreenTarget();
    void DestroyOffscreenTarget();
    // Sets the surface size and the content inside it; false when neither changed.
    bool SetSurface(int w, int h);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SubBufferCopy> subCopy_;
    void* sdlContext_ = nullptr;
    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;
    uint32_t fbo_ = 0, colorRb_ = 0;
    int width_ = 0, height_ = 0;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    ScreenRect content_;
    bool vsync_ = false;
    bool imageWindow_ = false;
};

// The parts of a surface outside its content (the letterbox bars), origin bottom-left.
std::vector<ScreenRect> OutsideContent(int surfaceWidth, int surfaceHeight, const ScreenRect& content);

} // namespace engine
