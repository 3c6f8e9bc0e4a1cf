#include "engine/video/FfmpegUtil.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace engine {

std::string AvErrorText(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

void QuietFfmpegLog() {
    static const bool once = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)once;
}

} // namespace engine
