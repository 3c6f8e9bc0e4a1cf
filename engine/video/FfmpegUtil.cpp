#include "engine/video/FfmpegUtil.h"

#include <atomic>
#include <mutex>

#include "engine/platform/RuntimeLibraries.h"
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
    // Kept loaded for the rest of the run: decoders may live until exit.
    RuntimeLibraries libraries({std::begin(kLibraries), std::end(kLibraries)}, "Video needs", "videos are skipped");
    if (!libraries.loaded()) return false;
    bool complete = true;
#define TINYVALE_FFMPEG_FIND(name)                                                                                  \
    api.name = reinterpret_cast<decltype(api.name)>(libraries.Find(#name));                                        \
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
