#include "engine/render/GraphicsDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Image.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL2/SDL.h>

#include <dlfcn.h>
#include <link.h>
#include <malloc.h>
#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/FramebufferReader.h"
#include "engine/render/GL.h"
#include "engine/render/SubBufferCopy.h"

namespace engine {
namespace {
// Never torn down by static destruction: cached textures may still release GL names at exit.
GraphicsDevice* g_device = nullptr;
uint32_t g_generation = 0;
float g_minimumAspect = 0.f;

const char* kHeadlessHint = "run headless instead: tinyvale --headless [--size WxH]";

// Framebuffer -> its twin with a depth-stencil buffer, made on first use; a handful of targets at most.
struct StencilTwinEntry {
    uint32_t framebuffer = 0;
    int width = 0, height = 0;
    uint32_t colorTexture = 0, colorRenderbuffer = 0;
    uint32_t twin = 0, depthStencil = 0; // 0 until made
};
std::vector<StencilTwinEntry> g_stencilTwins;

StencilTwinEntry* FindStencilTwin(uint32_t framebuffer) {
    for (StencilTwinEntry& e : g_stencilTwins)
        if (e.framebuffer == framebuffer) return &e;
    return nullptr;
}

void DeleteTwin(StencilTwinEntry& e) {
    if (e.twin) glDeleteFramebuffers(1, &e.twin);
    if (e.depthStencil) glDeleteRenderbuffers(1, &e.depthStencil);
    e.twin = e.depthStencil = 0;
}

// The twin on the same colour with a depth-stencil buffer of its own, stencil and depth cleared; GL state
// is left as it was. False when the driver refuses it (masks then draw without a stencil).
bool MakeTwin(StencilTwinEntry& e) {
    GLint framebuffer = 0, renderbuffer = 0, stencilMask = 0, stencilClear = 0;
    GLboolean depthMask = GL_TRUE;
    GLfloat depthClear = 1.f;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &stencilClear);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depthClear);
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGenFramebuffers(1, &e.twin);
    glGenRenderbuffers(1, &e.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, e.depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, e.width, e.height);
    glBindFramebuffer(GL_FRAMEBUFFER, e.twin);
    if (e.colorTexture) glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.colorTexture, 0);
    else glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, e.colorRenderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, e.depthStencil);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        if (scissor) glDisable(GL_SCISSOR_TEST);
        glStencilMask(0xFF);
        glDepthMask(GL_TRUE);
        glClearStencil(0);
        glClearDepthf(1.f);
        glClear(GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        glStencilMask(static_cast<GLuint>(stencilMask));
        glDepthMask(depthMask);
        glClearStencil(stencilClear);
        glClearDepthf(depthClear);
    } else {
        Log::Error("A target's twin with a depth-stencil buffer is incomplete; its masks draw without a stencil");
        DeleteTwin(e);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer));
    return complete;
}

// Joined before any window is made, and at exit at the latest.
struct DriverPreload {
    std::thread thread;
    ~DriverPreload() { Wait(); }
    void Wait() {
        if (thread.joinable()) thread.join();
    }
} g_driverPreload;

void WaitForDriverPreload() { g_driverPreload.Wait(); }

// The display of no surface: the headless device's, and the window's where it has no GL of its own.
EGLDisplay SurfacelessDisplay() {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    return getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
}

bool IsFalse(const char* value) {
    return value && (std::strcmp(value, "0") == 0 || strcasecmp(value, "false") == 0 || strcasecmp(value, "no") == 0);
}

bool IsTrue(const char* value) { return value && *value && !IsFalse(value); }

// Whether the machine has a GPU the display's GL could draw with: a render node this user may open.
bool HasRenderNode() {
    for (int n = 128; n < 192; ++n) {
        const std::string node = "/dev/dri/renderD" + std::to_string(n);
        if (access(node.c_str(), R_OK | W_OK) == 0) return true;
    }
    return false;
}

// Whether a window made here gets its frames as images, drawn by a context of no surface (see
// CreateWindowed): on an X display whose GL would be the software rasteriser anyway (no GPU, or the
// environment asks for software), unless the environment asks for the display's own GL or for the
// GLX way of showing frames. Read from the environment and the device nodes alone, so the driver
// preload can tell before there is a display.
bool WantsImageWindow() {
    if (std::getenv("TINYVALE_NO_SHM_PRESENT") || IsFalse(std::getenv("LIBGL_ALWAYS_SOFTWARE"))) return false;
    if (!IsTrue(std::getenv("LIBGL_ALWAYS_SOFTWARE")) && HasRenderNode()) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver && std::strcmp(driver, "x11") != 0) return false;
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// Whether the preload left the display of no surface initialised for the window's context.
bool g_preloadKeptDisplay = false;
// Whether the preload started SDL's video (the window takes that start over).
bool g_videoStartedEarly = false;

// Takes a reference to every GL driver loaded so far, so that they stay loaded when the display that
// loaded them is closed.
int KeepDrivers(dl_phdr_info* info, size_t, void*) {
    const char* name = info->dlpi_name;
    if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium"))) dlopen(name, RTLD_NOW | RTLD_NOLOAD);
    return 0;
}
} // namespace

// Mesa's software rasteriser starts a thread for every core by default. Measured at 1280x720 on 15
// cores, the games' frames cost a fifth to a third less CPU time with two threads than with fifteen
// (the same frame split over more threads costs more in all), and a whole redraw still fits a 60 Hz
// frame; none at all (rasterising on this thread) costs least but doubles a whole redraw's wall time.
// A count the user set stays. Set before any thread can read the environment (the driver preload).
static void ChooseRasteriserThreads() { setenv("LP_NUM_THREADS", "2", 0); }

void GraphicsDevice::PreloadDriver() {
    ChooseRasteriserThreads();
    if (g_driverPreload.thread.joinable()) return;
    // A window with no GL of its own draws as headless, with the software rasteriser; its context is
    // made on the display the preload initialises, which stays up for it.
    const bool keep = WantsImageWindow();
    if (keep) {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        // The display's libraries load first: once the driver's load has begun it holds the loader's
        // lock for most of its time, and SDL's video start (a dozen X libraries) would wait that out
        // before the window could be made.
        if (!g_videoStartedEarly) g_videoStartedEarly = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    g_preloadKeptDisplay = false;
    g_driverPreload.thread = std::thread([keep] {
        // A display of no surface loads the same driver a window's context will use.
        EGLDisplay dpy = SurfacelessDisplay();
        if (dpy != EGL_NO_DISPLAY && eglInitialize(dpy, nullptr, nullptr)) {
            dl_iterate_phdr(KeepDrivers, nullptr);
            if (keep) g_preloadKeptDisplay = true;
            else eglTerminate(dpy);
        }
        eglReleaseThread();
    });
}

GraphicsDevice::~GraphicsDevice() {
    DestroyOffscreenTarget();
    subCopy_.reset();
    DestroySurfacelessContext();
    if (sdlContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext_));
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

GraphicsDevice* GraphicsDevice::Instance() { return g_device; }

GraphicsDevice* GraphicsDevice::Ensure() {
    static bool failed = false;
    if (!g_device && !failed) {
        CreateHeadless();
        if (!g_device) {
            failed = true;
            Log::Error("No graphics context could be created; nothing will be drawn");
        }
    }
    return g_device;
}

uint32_t GraphicsDevice::generation() { return g_generation; }

void GraphicsDevice::Destroy() {
    delete g_device;
    g_device = nullptr;
    g_stencilTwins.clear();
}

uint32_t GraphicsDevice::StencilTwin(uint32_t framebuffer) {
    StencilTwinEntry* e = FindStencilTwin(framebuffer);
    if (!e) return framebuffer;
    if (!e->twin && !MakeTwin(*e)) {
        ForgetStencilTwin(framebuffer); // refused once: not asked again
        return framebuffer;
    }
    return e->twin;
}

uint32_t GraphicsDevice::MadeStencilTwin(uint32_t framebuffer) {
    const StencilTwinEntry* e = FindStencilTwin(framebuffer);
    return e && e->twin ? e->twin : framebuffer;
}

void GraphicsDevice::AddStencilTwin(uint32_t framebuffer, int width, int height, uint32_t colorTexture, uint32_t colorRenderbuffer) {
    ForgetStencilTwin(framebuffer);
    if (framebuffer) g_stencilTwins.push_back({framebuffer, width, height, colorTexture, colorRenderbuffer});
}

void GraphicsDevice::ForgetStencilTwin(uint32_t framebuffer) {
    if (StencilTwinEntry* e = FindStencilTwin(framebuffer)) {
        if (g_device) DeleteTwin(*e);
        std::erase_if(g_stencilTwins, [framebuffer](const StencilTwinEntry& x) { return x.framebuffer == framebuffer; });
    }
}

size_t GraphicsDevice::ReleaseStencilTwins() {
    size_t bytes = 0;
    if (!g_device) return 0;
    for (StencilTwinEntry& e : g_stencilTwins)
        if (e.twin) {
            bytes += static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4;
            DeleteTwin(e);
        }
    return bytes;
}

GraphicsDevice* GraphicsDevice::CreateHeadless(int width, int height) {
    Destroy();
    auto dev = std::unique_ptr<GraphicsDevice>(new GraphicsDevice());
    if (!dev->InitHeadless(width, height)) return nullptr;
    ++g_generation;
    g_device = dev.release();
    return g_device;
}

GraphicsDevice* GraphicsDevice::CreateWindowed(const std::string& title, int width, int height, std::optional<Color> firstColor) {
    Destroy();
    auto dev = std::unique_ptr<GraphicsDevice>(new GraphicsDevice());
    if (!dev->InitWindowed(title, width, height, firstColor)) return nullptr;
    ++g_generation;
    g_device = dev.release();
    return g_device;
}

// Mesa's software rasteriser allocates and frees large blocks every frame; returning them to the system
// each time (trimming the heap, unmapping) costs more than drawing. Keep them in the heap instead.
// Other threads (art painters, the driver's) share one second heap: a heap of its own per thread would
// keep each painter's freed pictures for it alone.
static void KeepLargeBlocksInHeap() {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_ARENA_MAX, 2);
}

bool GraphicsDevice::InitHeadless(int w, int h) {
    KeepLargeBlocksInHeap();
    ChooseRasteriserThreads();
    // Headless frames come from the software rasteriser on every machine, so they match everywhere;
    // a caller that wants a GPU can say so in the environment.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (!CreateSurfacelessContext("headless rendering")) return false;
    SetSurface(w > 0 ? w : 1280, h > 0 ? h : 720);
    CreateOffscreenTarget();
    return fbo_ != 0;
}

bool GraphicsDevice::CreateSurfacelessContext(const char* purpose) {
    const std::string forWhat = std::string(" for ") + purpose;
    EGLDisplay dpy = SurfacelessDisplay();
    if (dpy == EGL_NO_DISPLAY) {
        Log::Error("EGL with the surfaceless platform (Mesa) is needed" + forWhat);
        return false;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor)) {
        Log::Error("EGL could not be initialised" + forWhat);
        return false;
    }
    eglDisplay_ = dpy;
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count == 0) {
        // Surfaceless contexts do not need a surface type; try again without one.
        const EGLint relaxed[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        if (!eglChooseConfig(dpy, relaxed, &config, 1, &count) || count == 0) {
            Log::Error("No EGL configuration supports OpenGL ES 3" + forWhat);
            return false;
        }
    }
    const EGLint ctxAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, ctxAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        Log::Error("An OpenGL ES 3 context could not be created" + forWhat);
        return false;
    }
    eglContext_ = ctx;
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        Log::Error("The GL context could not be made current" + forWhat);
        return false;
    }
    return true;
}

void GraphicsDevice::DestroySurfacelessContext() {
    if (!eglDisplay_) return;
    auto dpy = static_cast<EGLDisplay>(eglDisplay_);
    eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (eglContext_) eglDestroyContext(dpy, static_cast<EGLContext>(eglContext_));
    eglTerminate(dpy);
    eglDisplay_ = eglContext_ = nullptr;
}

bool GraphicsDevice::InitWindowed(const std::string& title, int w, int h, std::optional<Color> firstColor) {
    KeepLargeBlocksInHeap();
    ChooseRasteriserThreads();
    // Touches arrive as touches; the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    bool explicitDriver = forced && *forced;
    if (!explicitDriver && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        WaitForDriverPreload();
        Log::Error(std::string("No display available (DISPLAY and WAYLAND_DISPLAY are not set); ") + kHeadlessHint);
        return false;
    }
    const bool videoUp = g_videoStartedEarly || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    g_videoStartedEarly = false;
    if (!videoUp) {
        WaitForDriverPreload();
        Log::Error(std::string("No display available (") + SDL_GetError() + "); " + kHeadlessHint);
        return false;
    }
    // SDL falls back to drivers that show nothing; those are not a display unless asked for.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!explicitDriver && (driver == "offscreen" || driver == "dummy")) {
        WaitForDriverPreload();
        Log::Error("No display available (only the " + driver + " video driver works); " + kHeadlessHint);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (driver == "x11" && WantsImageWindow()) {
        if (InitImageWindow(title, w, h, firstColor)) return true;
        Log::Info("The window takes a GL context of its own instead");
        DestroyOffscreenTarget();
        subCopy_.reset();
        DestroySurfacelessContext();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        imageWindow_ = false;
    }
    // The window's GL context must not be made while the driver is still loading elsewhere.
    WaitForDriverPreload();
    if (g_preloadKeptDisplay) {
        // Kept for a window with no GL of its own, which this is not.
        eglTerminate(SurfacelessDisplay());
        g_preloadKeptDisplay = false;
    }
    // The GLES context comes from GLX where it offers one (SDL falls back to EGL where not): GLX can
    // show part of a frame.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Frames are drawn off-screen (with their own depth and stencil) and only their colour is copied
    // to the window, so the window's own surface needs neither.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("No display available (") + SDL_GetError() + "); " + kHeadlessHint);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    sdlContext_ = SDL_GL_CreateContext(window_);
    if (!sdlContext_) {
        Log::Error(std::string("No OpenGL ES 3 context on this display (") + SDL_GetError() + "); " + kHeadlessHint);
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(sdlContext_));
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) Log::Info("Vsync is not available; frames are paced by the loop");
    subCopy_ = SubBufferCopy::For(window_);
    int dw = 0, dh = 0;
    WindowPixelSize(dw, dh);
    SetSurface(dw, dh);
    // The frame is drawn off-screen and copied to the window, so captures read the same pixels as headless.
    CreateOffscreenTarget();
    if (fbo_ && firstColor) ShowColor(*firstColor);
    return fbo_ != 0;
}

// The window is made and shown before the GL driver has finished loading (it loads on the preload's
// thread meanwhile): no GL visual, no GLX set up, nothing of GL in the way of the first map.
bool GraphicsDevice::InitImageWindow(const std::string& title, int w, int h, std::optional<Color> firstColor) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return false;
    subCopy_ = SubBufferCopy::ForImageWindow(window_);
    if (!subCopy_) return false;
    int dw = 0, dh = 0;
    imageWindow_ = true;
    WindowPixelSize(dw, dh);
    SetSurface(dw, dh);
    if (firstColor) ShowColor(*firstColor);
    WaitForDriverPreload();
    g_preloadKeptDisplay = false; // the context's display now, terminated with it
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (!CreateSurfacelessContext("the window's frames")) return false;
    CreateOffscreenTarget();
    return fbo_ != 0;
}

void GraphicsDevice::WindowPixelSize(int& w, int& h) const {
    if (imageWindow_) SDL_GetWindowSizeInPixels(window_, &w, &h);
    else SDL_GL_GetDrawableSize(window_, &w, &h);
}

void GraphicsDevice::CreateOffscreenTarget() {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("The headless framebuffer is incomplete");
        DestroyOffscreenTarget();
        return;
    }
    AddStencilTwin(fbo_, width_, height_, 0, colorRb_);
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GraphicsDevice::DestroyOffscreenTarget() {
    ForgetStencilTwin(fbo_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    fbo_ = colorRb_ = 0;
}

bool GraphicsDevice::SetSurface(int w, int h) {
    ScreenRect content = LetterboxRect(w, h, g_minimumAspect);
    bool changed = w != surfaceWidth_ || h != surfaceHeight_ || !(content == content_);
    surfaceWidth_ = w;
    surfaceHeight_ = h;
    content_ = content;
    width_ = content.width;
    height_ = content.height;
    return changed;
}

void GraphicsDevice::Resize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    int oldW = width_, oldH = height_;
    if (!SetSurface(w, h) || (width_ == oldW && height_ == oldH)) return;
    DestroyOffscreenTarget();
    CreateOffscreenTarget();
}

bool GraphicsDevice::RefreshDrawableSize() {
    if (!window_) return false;
    int w = 0, h = 0;
    WindowPixelSize(w, h);
    if (w == surfaceWidth_ && h == surfaceHeight_) return false;
    Resize(w, h);
    return true;
}

void GraphicsDevice::SetMinimumAspect(float aspect) {
    g_minimumAspect = aspect > 0 ? aspect : 0.f;
    if (g_device && g_device->surfaceWidth_ > 0) {
        int w = g_device->surfaceWidth_, h = g_device->surfaceHeight_;
        g_device->surfaceWidth_ = 0; // force the content to be worked out again
        g_device->Resize(w, h);
    }
}

float GraphicsDevice::minimumAspect() { return g_minimumAspect; }

void GraphicsDevice::Present(const ScreenRect* changed) {
    if (changed) Present(std::vector<ScreenRect>{*changed});
    else Present(std::vector<ScreenRect>{{0, 0, width_, height_}});
}

void GraphicsDevice::Present(const std::vector<ScreenRect>& changed) {
    if (!window_) return;
    const ScreenRect whole{0, 0, width_, height_};
    std::vector<ScreenRect> boxes;
    bool all = false;
    for (const ScreenRect& c : changed) {
        int x0 = std::max(c.x, 0), y0 = std::max(c.y, 0);
        int x1 = std::min(c.x + c.width, width_), y1 = std::min(c.y + c.height, height_);
        if (x1 <= x0 || y1 <= y0) continue;
        boxes.push_back({x0, y0, x1 - x0, y1 - y0});
        all = all || boxes.back() == whole;
    }
    if (boxes.empty()) return;
    if (imageWindow_) {
        // A whole frame also paints the bars (it follows an uncovering or a resize).
        if (all) {
            boxes.assign(1, whole);
            if (!(content_ == ScreenRect{0, 0, surfaceWidth_, surfaceHeight_}))
                subCopy_->Fill(OutsideContent(surfaceWidth_, surfaceHeight_, content_), Color::Black(), surfaceHeight_);
        }
        static bool reported = false;
        if (!subCopy_->Show(fbo_, boxes, content_, surfaceWidth_, surfaceHeight_) && !reported) {
            reported = true;
            Log::Error("A frame could not be put into the window (no image of its size could be made)");
        }
        return;
    }
    // The last pass may have left its clip on; a blit obeys it.
    glDisable(GL_SCISSOR_TEST);
    // The window still shows the rest of the last frame: only the boxes are new.
    if (subCopy_ && !all && subCopy_->Show(fbo_, boxes, content_, surfaceWidth_, surfaceHeight_)) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (width_ != surfaceWidth_ || height_ != surfaceHeight_) {
        glViewport(0, 0, surfaceWidth_, surfaceHeight_);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBlitFramebuffer(0, 0, width_, height_, content_.x, content_.y, content_.x + width_, content_.y + height_,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    SDL_GL_SwapWindow(window_);
}

void GraphicsDevice::ShowColor(Color c) {
    if (!window_) return;
    if (imageWindow_) {
        subCopy_->Fill({{0, 0, surfaceWidth_, surfaceHeight_}}, c, surfaceHeight_);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, surfaceWidth_, surfaceHeight_);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

std::string GraphicsDevice::partialPresentName() const { return subCopy_ ? subCopy_->name() : std::string(); }

std::string GraphicsDevice::RendererName() const {
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "");
    };
    std::string renderer = text(GL_RENDERER), version = text(GL_VERSION);
    if (renderer.empty()) renderer = "unknown renderer";
    return version.empty() ? renderer : renderer + " (" + version + ")";
}

std::optional<int> GraphicsDevice::VideoMemoryMb() const {
    // Core GL ES has no such query; NVIDIA's extension is the one driver answer that means "total".
    constexpr GLenum kDedicatedVidmemNvx = 0x9047; // GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, in KB
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (!ext || std::strcmp(ext, "GL_NVX_gpu_memory_info") != 0) continue;
        GLint kb = 0;
        glGetIntegerv(kDedicatedVidmemNvx, &kb);
        glGetError(); // a driver that lists it but refuses the query leaves no error behind
        if (kb > 0) return kb / 1024;
    }
    return std::nullopt;
}

bool GraphicsDevice::ReadScreen(Image& out) const {
    return ReadFramebuffer(fbo_, width_, height_, false, out);
}

bool GraphicsDevice::ReadSurface(Image& out) const {
    if (width_ == surfaceWidth_ && height_ == surfaceHeight_) return ReadScreen(out);
    Image frame;
    if (!ReadScreen(frame)) return false;
    out.Resize(surfaceWidth_, surfaceHeight_, 0x000000FFu);
    // Rows run top to bottom in images, so the band starts below the top bar.
    int top = surfaceHeight_ - content_.y - height_;
    for (int row = 0; row < height_; ++row)
        std::copy_n(frame.pixels.begin() + static_cast<std::ptrdiff_t>(row) * width_ * 4, width_ * 4,
                    out.pixels.begin() + (static_cast<std::ptrdiff_t>(top + row) * surfaceWidth_ + content_.x) * 4);
    return true;
}

std::vector<ScreenRect> OutsideContent(int surfaceWidth, int surfaceHeight, const ScreenRect& c) {
    const int x0 = std::clamp(c.x, 0, surfaceWidth), x1 = std::clamp(c.x + c.width, x0, surfaceWidth);
    const int y0 = std::clamp(c.y, 0, surfaceHeight), y1 = std::clamp(c.y + c.height, y0, surfaceHeight);
    std::vector<ScreenRect> out;
    auto add = [&](ScreenRect r) {
        if (r.width > 0 && r.height > 0) out.push_back(r);
    };
    add({0, 0, surfaceWidth, y0});                           // below
    add({0, y1, surfaceWidth, surfaceHeight - y1});          // above
    add({0, y0, x0, y1 - y0});                               // left
    add({x1, y0, surfaceWidth - x1, y1 - y0});               // right
    return out;
}

ScreenRect LetterboxRect(int surfaceWidth, int surfaceHeight, float minAspect) {
    ScreenRect r{0, 0, std::max(surfaceWidth, 0), std::max(surfaceHeight, 0)};
    if (minAspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    if (static_cast<float>(r.width) >= minAspect * static_cast<float>(r.height) - 0.5f) return r;
    r.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(r.width) / minAspect)));
    r.y = (surfaceHeight - r.height) / 2;
    return r;
}

} // namespace engine
