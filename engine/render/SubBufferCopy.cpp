#include "engine/render/SubBufferCopy.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/render/GL.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The X and GLX entry points come from the libraries SDL loaded for its X11 video and a GLX context;
// the program does not link them for this alone.
using GetCurrentContextFn = void* (*)();
using GetProcAddressFn = void* (*)(const unsigned char*);
using QueryExtensionsStringFn = const char* (*)(Display*, int);
using CopySubBufferFn = void (*)(Display*, unsigned long, int, int, int, int);

bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// The frame's boxes into the window's back buffer, then the boxes to the front.
class GlxCopy final : public SubBufferCopy {
public:
    GlxCopy(Display* display, unsigned long drawable, CopySubBufferFn copy)
        : display_(display), drawable_(drawable), copy_(copy) {}
    bool Show(uint32_t framebuffer, const std::vector<ScreenRect>& boxes, const ScreenRect& content, int, int) override {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The back buffer still holds the rest of the last frame shown: only the boxes are new.
        for (const ScreenRect& b : boxes) {
            const int x = content.x + b.x, y = content.y + b.y;
            glBlitFramebuffer(b.x, b.y, b.x + b.width, b.y + b.height, x, y, x + b.width, y + b.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        for (const ScreenRect& b : boxes) copy_(display_, drawable_, content.x + b.x, content.y + b.y, b.width, b.height);
        return true;
    }
    std::string name() const override { return "GLX_MESA_copy_sub_buffer"; }

private:
    Display* display_;
    unsigned long drawable_;
    CopySubBufferFn copy_;
};

std::unique_ptr<SubBufferCopy> GlxCopyFor(Display* display, unsigned long window) {
    void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!gl) return nullptr;
    auto current = reinterpret_cast<GetCurrentContextFn>(dlsym(gl, "glXGetCurrentContext"));
    auto query = reinterpret_cast<QueryExtensionsStringFn>(dlsym(gl, "glXQueryExtensionsString"));
    auto procAddress = reinterpret_cast<GetProcAddressFn>(dlsym(gl, "glXGetProcAddressARB"));
    CopySubBufferFn copy = procAddress ? reinterpret_cast<CopySubBufferFn>(
                                             procAddress(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")))
                                       : nullptr;
    // The handle only counted a reference: SDL keeps the library loaded while the context lives.
    dlclose(gl);
    if (!current || !query || !copy || !current()) return nullptr;
    if (!HasExtension(query(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer")) return nullptr;
    return std::make_unique<GlxCopy>(display, window, copy);
}

// Under a software GL the window's back buffer is memory too, and copying a box into it is a shaded
// blit (the window's rows run top down, in another channel order): reading the box out of the frame
// and putting it into the window through shared memory costs a fraction of that. A window with no GL
// of its own gets every frame this way, as plain images where the server cannot share memory.
class ShmPut final : public SubBufferCopy {
public:
    struct Api {
        decltype(&XShmCreateImage) createImage = nullptr;
        decltype(&XShmAttach) attach = nullptr;
        decltype(&XShmDetach) detach = nullptr;
        decltype(&XShmPutImage) putImage = nullptr;
        decltype(&XCreateImage) createPlainImage = nullptr;
        decltype(&XPutImage) putPlainImage = nullptr;
        decltype(&XSync) sync = nullptr;
        decltype(&XFlush) flush = nullptr;
        decltype(&XCreateGC) createGC = nullptr;
        decltype(&XFreeGC) freeGC = nullptr;
        decltype(&XSetForeground) setForeground = nullptr;
        decltype(&XFillRectangle) fillRectangle = nullptr;
        decltype(&XSetErrorHandler) setErrorHandler = nullptr;
    };
    // `shared`: the server can share memory; `plainImages`: with no shared memory, images are sent
    // whole instead (else Show fails and the caller shows the frame its own way).
    ShmPut(Display* display, unsigned long window, Visual* visual, int depth, const Api& api, bool shared, bool plainImages)
        : display_(display), window_(window), visual_(visual), depth_(depth), x_(api), shared_(shared), plainImages_(plainImages) {
        gc_ = x_.createGC(display_, window_, 0, nullptr);
    }
    ~ShmPut() override {
        Release();
        if (gc_) x_.freeGC(display_, gc_);
    }
    bool Show(uint32_t framebuffer, const std::vector<ScreenRect>& boxes, const ScreenRect& content, int surfaceWidth,
              int surfaceHeight) override {
        // Each box goes to its own place in an image of the window's size (the boxes are disjoint),
        // so the server is waited for once a frame rather than once a box.
        int w = surfaceWidth;
        for (const ScreenRect& b : boxes) w = std::max(w, content.x + b.x + b.width);
        if (!Ensure(w, surfaceHeight)) return false;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, image_->bytes_per_line / 4);
        for (const ScreenRect& b : boxes) {
            const int windowX = content.x + b.x, windowY = surfaceHeight - (content.y + b.y + b.height);
            if (windowX < 0 || windowY < 0 || windowY + b.height > image_->height) continue;
            auto row = [&](int y) {
                return reinterpret_cast<uint32_t*>(image_->data + static_cast<size_t>(windowY + y) * image_->bytes_per_line) + windowX;
            };
            // Read into the image bottom-up in the frame's order of channels, then turned over into
            // the window's rows and channels in place.
            glReadPixels(b.x, b.y, b.width, b.height, GL_RGBA, GL_UNSIGNED_BYTE, row(0));
            for (int top = 0, bottom = b.height - 1; top <= bottom; ++top, --bottom) {
                uint32_t* t = row(top);
                uint32_t* u = row(bottom);
                if (top == bottom) {
                    SwapRedBlue(t, t, b.width);
                    break;
                }
                spare_.resize(static_cast<size_t>(b.width));
                SwapRedBlue(t, spare_.data(), b.width);
                SwapRedBlue(u, t, b.width);
                std::memcpy(u, spare_.data(), static_cast<size_t>(b.width) * 4);
            }
            if (attached_)
                x_.putImage(display_, window_, gc_, image_, windowX, windowY, windowX, windowY, static_cast<unsigned>(b.width),
                            static_cast<unsigned>(b.height), False);
            else
                x_.putPlainImage(display_, window_, gc_, image_, windowX, windowY, windowX, windowY, static_cast<unsigned>(b.width),
                                 static_cast<unsigned>(b.height));
        }
        // The server reads the shared image when it handles the requests: wait for it before the next
        // frame overwrites it (a plain image was copied out as it was sent; the wait keeps frames from
        // queuing up ahead of the server all the same).
        x_.sync(display_, False);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        return true;
    }
    bool Fill(const std::vector<ScreenRect>& boxes, Color c, int surfaceHeight) override {
        auto channel = [](float v, int shift) {
            return static_cast<unsigned long>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)) << shift;
        };
        x_.setForeground(display_, gc_, channel(c.r, 16) | channel(c.g, 8) | channel(c.b, 0));
        for (const ScreenRect& b : boxes)
            if (b.width > 0 && b.height > 0)
                x_.fillRectangle(display_, window_, gc_, b.x, surfaceHeight - b.y - b.height, static_cast<unsigned>(b.width),
                                 static_cast<unsigned>(b.height));
        x_.flush(display_);
        return true;
    }
    std::string name() const override { return shared_ || !plainImages_ ? "X11 shared memory" : "X11 images"; }
    // Makes the image for a window of w x h now, so that the way frames are sent is known (and a server
    // that refuses shared memory is found out) before the first frame; false when no image can be made.
    bool Prepare(int w, int h) { return Ensure(w, h); }

private:
    bool Ensure(int w, int h) {
        if (image_ && w <= image_->width && h <= image_->height) return true;
        Release();
        w = std::max(w, 1), h = std::max(h, 1);
        if (shared_ && AttachShared(w, h)) return true;
        if (!plainImages_) return false;
        // Shared memory refused (or gone, e.g. the system's segments used up): plain images from now on.
        shared_ = false;
        image_ = x_.createPlainImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr, static_cast<unsigned>(w),
                                     static_cast<unsigned>(h), 32, 0);
        if (!image_) return false;
        plain_.assign(static_cast<size_t>(image_->bytes_per_line) * static_cast<size_t>(image_->height), 0);
        image_->data = plain_.data();
        return true;
    }
    bool AttachShared(int w, int h) {
        image_ = x_.createImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &shm_, static_cast<unsigned>(w),
                                static_cast<unsigned>(h));
        if (!image_) return false;
        shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
        if (shm_.shmid < 0) {
            Release();
            return false;
        }
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        // A server that cannot reach our memory refuses the attach with an error, which must not end
        // the program as X errors do by default.
        bool attached = false;
        if (shm_.shmaddr != reinterpret_cast<char*>(-1)) {
            t_refused = false;
            XErrorHandler previous = x_.setErrorHandler([](Display*, XErrorEvent*) {
                t_refused = true;
                return 0;
            });
            attached = x_.attach(display_, &shm_);
            x_.sync(display_, False);
            x_.setErrorHandler(previous);
            attached = attached && !t_refused;
        }
        // Marked for removal at once: it goes when both sides have let go, even if the program is killed.
        shmctl(shm_.shmid, IPC_RMID, nullptr);
        if (!attached) {
            if (shm_.shmaddr == reinterpret_cast<char*>(-1)) shm_.shmaddr = image_->data = nullptr;
            Release();
            return false;
        }
        attached_ = true;
        return true;
    }
    void Release() {
        if (attached_) {
            x_.detach(display_, &shm_);
            x_.sync(display_, False);
            attached_ = false;
        }
        if (shm_.shmaddr) shmdt(shm_.shmaddr);
        shm_ = {};
        if (image_) {
            image_->data = nullptr;
            XDestroyImage(image_);
            image_ = nullptr;
        }
        plain_ = {};
    }

    // Little-endian RGBA words to 0x..RRGGBB: red and blue change places.
    static void SwapRedBlue(const uint32_t* from, uint32_t* to, int n) {
        int x = 0;
#if defined(__SSE2__)
        const __m128i redBlue = _mm_set1_epi32(0x00FF00FF), rest = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
        for (; x + 4 <= n; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            const __m128i rb = _mm_and_si128(p, redBlue);
            const __m128i swapped = _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_or_si128(swapped, _mm_and_si128(p, rest)));
        }
#endif
        for (; x < n; ++x) {
            const uint32_t p = from[x];
            to[x] = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
        }
    }
    static inline thread_local bool t_refused = false;
    Display* display_;
    unsigned long window_;
    Visual* visual_;
    int depth_;
    Api x_;
    bool shared_, plainImages_;
    GC gc_ = nullptr;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    bool attached_ = false;
    std::vector<char> plain_;    // the image's pixels when they are not shared
    std::vector<uint32_t> spare_; // one row, while two change places
};

bool SoftwareGl() {
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return r && (std::strstr(r, "llvmpipe") || std::strstr(r, "softpipe") || std::strstr(r, "swrast"));
}

// `plainImages`: the window has no GL of its own, so its frames go as plain images where shared memory
// does not; else only a software GL's window is served (a GPU's frame is shown by its own swap).
std::unique_ptr<SubBufferCopy> ShmPutFor(Display* display, unsigned long window, bool plainImages) {
    if (!plainImages && (std::getenv("TINYVALE_NO_SHM_PRESENT") || !SoftwareGl())) return nullptr;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    void* xext = dlopen("libXext.so.6", RTLD_NOW | RTLD_NOLOAD);
    ShmPut::Api api;
    using QueryFn = decltype(&XShmQueryExtension);
    using AttributesFn = decltype(&XGetWindowAttributes);
    QueryFn query = nullptr;
    AttributesFn attributes = nullptr;
    if (x11 && xext) {
        query = reinterpret_cast<QueryFn>(dlsym(xext, "XShmQueryExtension"));
        api.createImage = reinterpret_cast<decltype(api.createImage)>(dlsym(xext, "XShmCreateImage"));
        api.attach = reinterpret_cast<decltype(api.attach)>(dlsym(xext, "XShmAttach"));
        api.detach = reinterpret_cast<decltype(api.detach)>(dlsym(xext, "XShmDetach"));
        api.putImage = reinterpret_cast<decltype(api.putImage)>(dlsym(xext, "XShmPutImage"));
    }
    if (x11) {
        api.createPlainImage = reinterpret_cast<decltype(api.createPlainImage)>(dlsym(x11, "XCreateImage"));
        api.putPlainImage = reinterpret_cast<decltype(api.putPlainImage)>(dlsym(x11, "XPutImage"));
        api.sync = reinterpret_cast<decltype(api.sync)>(dlsym(x11, "XSync"));
        api.flush = reinterpret_cast<decltype(api.flush)>(dlsym(x11, "XFlush"));
        api.createGC = reinterpret_cast<decltype(api.createGC)>(dlsym(x11, "XCreateGC"));
        api.freeGC = reinterpret_cast<decltype(api.freeGC)>(dlsym(x11, "XFreeGC"));
        api.setForeground = reinterpret_cast<decltype(api.setForeground)>(dlsym(x11, "XSetForeground"));
        api.fillRectangle = reinterpret_cast<decltype(api.fillRectangle)>(dlsym(x11, "XFillRectangle"));
        api.setErrorHandler = reinterpret_cast<decltype(api.setErrorHandler)>(dlsym(x11, "XSetErrorHandler"));
        attributes = reinterpret_cast<AttributesFn>(dlsym(x11, "XGetWindowAttributes"));
    }
    // SDL keeps both loaded while its X11 video runs.
    if (x11) dlclose(x11);
    if (xext) dlclose(xext);
    const bool shared = query && api.createImage && api.attach && api.detach && api.putImage && query(display);
    if (!(shared || (plainImages && api.createPlainImage && api.putPlainImage)) || !api.sync || !api.flush || !api.createGC ||
        !api.freeGC || !api.setForeground || !api.fillRectangle || !api.setErrorHandler || !attributes)
        return nullptr;
    XWindowAttributes a{};
    if (!attributes(display, window, &a) || !a.visual) return nullptr;
    // The frame's channels go to 0x00RRGGBB words, as the GL's own swap writes them into this window:
    // the usual little-endian visual only.
    const Visual* v = a.visual;
    if ((v->c_class != TrueColor && v->c_class != DirectColor) || (a.depth != 24 && a.depth != 32) || v->red_mask != 0xFF0000 || v->green_mask != 0xFF00 ||
        v->blue_mask != 0xFF || ImageByteOrder(display) != LSBFirst)
        return nullptr;
    auto put = std::make_unique<ShmPut>(display, window, a.visual, a.depth, api, shared, plainImages);
    if (!put->Prepare(a.width, a.height)) return nullptr;
    return put;
}

bool X11Window(SDL_Window* window, Display*& display, unsigned long& xWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xWindow = info.info.x11.window;
    return true;
}
#endif

} // namespace

std::unique_ptr<SubBufferCopy> SubBufferCopy::For(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    unsigned long xWindow = 0;
    if (!X11Window(window, display, xWindow)) return nullptr;
    // Shared memory needs the X server on this machine; a copy into the back buffer works anywhere.
    if (auto put = ShmPutFor(display, xWindow, false)) return put;
    return GlxCopyFor(display, xWindow);
#else
    return nullptr;
#endif
}

std::unique_ptr<SubBufferCopy> SubBufferCopy::ForImageWindow(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    unsigned long xWindow = 0;
    if (!X11Window(window, display, xWindow)) return nullptr;
    return ShmPutFor(display, xWindow, true);
#else
    return nullptr;
#endif
}

} // namespace engine
