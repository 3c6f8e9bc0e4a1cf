// The least a GL window costs on this display: an SDL2 window with a GLES 3 context (as the program asks for) that draws a
// blended, textured quad for a second, then reports its resident memory (VmRSS, kB) on stdout.
// tools/bench-window quotes it beside the program's own figure.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengles2.h>
#include <stdio.h>
#include <string.h>

// Scans the process status for the VmRSS line and reads the number after its six-character label.
// Returns -1 when the file cannot be opened or has no such line.
static long ResidentKb(void) {
    FILE* f = fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    while (f && fgets(line, sizeof line, f))
        if (!strncmp(line, "VmRSS:", 6)) sscanf(line + 6, "%ld", &kb);
    if (f) fclose(f);
    return kb;
}

static GLuint Shader(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, 0);
    glCompileShader(s);
    return s;
}

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window || !SDL_GL_CreateContext(window)) {
        fprintf(stderr, "gl-window-floor: %s\n", SDL_GetError());
        return 1;
    }
    GLuint program = glCreateProgram();
    // Maps clip coordinates to texture coordinates: -1 becomes 0 and 1 becomes 1.
    glAttachShader(program, Shader(GL_VERTEX_SHADER, "attribute vec2 p; varying vec2 uv;"
                                                     "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }"));
    glAttachShader(program, Shader(GL_FRAGMENT_SHADER, "precision mediump float; varying vec2 uv; uniform sampler2D t;"
                                                       "void main() { gl_FragColor = texture2D(t, uv) * 0.5; }"));
    // A binding takes effect at the next link, so it must come before glLinkProgram; slot 0 is the
    // one the vertex pointer uses below.
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    glUseProgram(program);
    // Static, which keeps these 256 KB off the stack and fills them with zeros.
    static unsigned char pixels[256 * 256 * 4];
    GLuint texture;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The default filter expects mipmaps; with just level 0 uploaded the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    static const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    // No buffer is bound, so GL reads quad from program memory at each draw, and the array must
    // stay alive through the loop.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
    glEnableVertexAttribArray(0);
    glEnable(GL_BLEND);
    // Blends as for colours already multiplied by their alpha, which matches the shader scaling
    // all four channels by 0.5.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (int frame = 0; frame < 60; ++frame) {
        glClearColor(0.2f, 0.5f, 0.8f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        SDL_GL_SwapWindow(window);
        SDL_PumpEvents();
    }
    // Measured while the window and context still exist, so their memory is counted.
    printf("%ld\n", ResidentKb());
    return 0;
}
