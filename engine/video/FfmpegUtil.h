#pragma once
#include <string>

namespace engine {

// FFmpeg's error code as text.
std::string AvErrorText(int code);
// Silences FFmpeg's own console output (our log says what failed).
void QuietFfmpegLog();

} // namespace engine
