#include "engine/render/SubBufferCopy.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <dlfcn.h>

#include <cstring>

namespace engine {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The GLX entry points come from the GL library SDL loaded for a GLX context; an EGL context loads
// none, and the program does not link GLX for this alone.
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

class GlxCopy final : public SubBufferCopy {
public:
    GlxCopy(Display* display, unsigned long drawable, CopySubBufferFn copy)
        : display_(display), drawable_(drawable), copy_(copy) {}
    void Copy(int x, int y, int width, int height) override { copy_(display_, drawable_, x, y, width, height); }
    std::string name() const override { return "GLX_MESA_copy_sub_buffer"; }

private:
    Display* display_;
    unsigned long drawable_;
    CopySubBufferFn copy_;
};
#endif

} // namespace

std::unique_ptr<SubBufferCopy> SubBufferCopy::For(SDL_Window* window) {
    if (!window) return nullptr;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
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
    Display* display = info.info.x11.display;
    if (!HasExtension(query(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer")) return nullptr;
    return std::make_unique<GlxCopy>(display, info.info.x11.window, copy);
#else
    return nullptr;
#endif
}

} // namespace engine
