#pragma once
#include <string>

namespace engine {

// FFmpeg's error code as text.
std::string AvErrorText(int code);

} // namespace engine
