#pragma once
// OpenGL ES 3.0 entry points, the same in the window (SDL) and headless (EGL surfaceless).
#include <GLES3/gl3.h>

#include <string_view>

namespace engine::gl {

// Logs the GL error state once per call site kind; returns true when there was an error.
bool CheckError(std::string_view where);

} // namespace engine::gl
