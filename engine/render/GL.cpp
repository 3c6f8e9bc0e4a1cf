/*
 * Turns pending GL errors into one log line that carries the first code and the caller's label.
 */
#include "engine/render/GL.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace engine::gl {

bool CheckError(std::string_view where) {
    GLenum err = glGetError();
    if (err == GL_NO_ERROR) return false;
    // Further recorded errors are dropped unlogged; left pending, they would be blamed on the next
    // place checked.
    while (glGetError() != GL_NO_ERROR) {
    }
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", err);
    Log::Error("GL error " + std::string(code) + " in " + std::string(where));
    return true;
}

} // namespace engine::gl
