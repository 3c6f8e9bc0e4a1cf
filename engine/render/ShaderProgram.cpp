/*
 * Builds GL programs from source text. Each stage goes through one compile helper, then both are
 * attached, linked and released, so the caller owns just the program. Failures are logged and the
 * build carries on, except when no program object can be made.
 */
#include "engine/render/ShaderProgram.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GL.h"

namespace engine {
namespace {

int g_built = 0;

// `source` is a view that need not end in a null, so explicit lengths go to GL. Nothing is
// inserted between `defines` and `source`, so `defines` must end with its own newline or its last
// directive runs into the source.
GLuint CompileStage(std::string_view what, GLenum type, std::string_view source, std::string_view defines) {
    GLuint s = glCreateShader(type);
    const std::string header = "#version 300 es\n" + std::string(defines);
    const char* parts[2] = {header.data(), source.data()};
    const GLint lengths[2] = {static_cast<GLint>(header.size()), static_cast<GLint>(source.size())};
    glShaderSource(s, 2, parts, lengths);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string(what) + " shader does not compile: " + log);
    }
    return s;
}

} // namespace

int ShaderProgramsBuilt() { return g_built; }

uint32_t BuildShaderProgram(std::string_view what, std::string_view vertex, std::string_view fragment, std::string_view defines) {
    // Counted before anything can fail, so failed builds are included.
    ++g_built;
    GLuint vs = CompileStage(what, GL_VERTEX_SHADER, vertex, defines);
    GLuint fs = CompileStage(what, GL_FRAGMENT_SHADER, fragment, defines);
    GLuint program = glCreateProgram();
    if (!program) {
        Log::Error(std::string(what) + " shader program could not be made");
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Detached, the stages are freed now rather than with the program: the driver keeps each one's
    // compiled form as long as it is attached, and the linked program no longer needs them.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // The id is still returned after a failed link, so a nonzero result does not prove the program
    // usable.
    if (!linked) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string(what) + " shader does not link: " + log);
    }
    return program;
}

} // namespace engine
