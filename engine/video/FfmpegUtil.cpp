#include "engine/video/FfmpegUtil.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/video/FfmpegApi.h"

namespace engine {
namespace {

std::atomic<bool> g_loaded{false};

// The libraries by the major version the code was built against (their ABI).
const char* const kLibraries[] = {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
};

bool Load(FfmpegApi& api) {
    void* handles[std::size(kLibraries)] = {};
    for (size_t i = 0; i < std::size(kLibraries); ++i) {
        // Kept loaded for the rest of the run: decoders may live until exit.
        handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char* why = dlerror();
            Log::Error(std::string("Video needs ") + kLibraries[i] + ", which cannot be loaded (" + (why ? why : "?") +
                       "); videos are skipped");
            return false;
        }
    }
    auto find = [&](const char* name) -> void* {
        for (void* h : handles)
            if (void* f = dlsym(h, name)) return f;
        Log::Error(std::string("The video libraries lack ") + name + "; videos are skipped");
        return nullptr;
    };
    bool complete = true;
#define TINYVALE_FFMPEG_FIND(name)                                                                                  \
    api.name = reinterpret_cast<decltype(api.name)>(find(#name));                                                  \
    complete = complete && api.name != nullptr;
    TINYVALE_FFMPEG_FUNCTIONS(TINYVALE_FFMPEG_FIND)
#undef TINYVALE_FFMPEG_FIND
    if (complete) api.av_log_set_level(AV_LOG_QUIET); // our log says what failed
    return complete;
}

} // namespace

const FfmpegApi* Ffmpeg() {
    static FfmpegApi api;
    static const bool ok = [] {
        bool loaded = Load(api);
        g_loaded = loaded;
        return loaded;
    }();
    return ok ? &api : nullptr;
}

bool FfmpegLoaded() { return g_loaded; }

std::string AvErrorText(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    if (const FfmpegApi* ff = Ffmpeg()) ff->av_strerror(code, buf, sizeof buf);
    return buf;
}

} // namespace engine
