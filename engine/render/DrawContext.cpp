#include "engine/render/DrawContext.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec2 vLocal;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 0.0, 1.0);
    vUV = aUV;
    vLocal = aLocal;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
}
)";

// Textures hold premultiplied colour; so does everything the shader returns.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uMain;
uniform sampler2D uMask;
uniform vec4 uTint;
uniform int uFlags;
uniform vec3 uShine;
uniform vec4 uShineColor;
uniform float uCutoff;
in vec2 vUV;
in vec2 vLocal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uMain, vUV) * vColor * vec4(uTint.rgb * uTint.a, uTint.a);
    if ((uFlags & 1) != 0) c *= texture(uMask, vLocal).a;
    if ((uFlags & 2) != 0) {
        // A slanted band crossing the quad from left to right as the location goes 0 -> 1.
        float s = (vLocal.x + (vLocal.y - 0.5) * 0.35);
        float k = 1.0 - smoothstep(0.0, max(uShine.y, 0.001), abs(s - uShine.x));
        c.rgb += uShineColor.rgb * (k * uShine.z * c.a);
    }
    if ((uFlags & 4) != 0 && c.a < uCutoff) discard;
    fragColor = c;
}
)";

GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("Sprite shader does not compile: ") + log);
    }
    return s;
}

} // namespace

void Vertex::SetColor(Color c) {
    auto q = [](float v) { return static_cast<uint8_t>(mathf::Clamp01(v) * 255.f + 0.5f); };
    r = q(c.r), g = q(c.g), b = q(c.b), a = q(c.a);
}

bool DrawState::operator==(const DrawState& o) const {
    if (texture != o.texture || material != o.material || blend != o.blend || stencil != o.stencil ||
        alphaCutoff != o.alphaCutoff || scissor != o.scissor)
        return false;
    return !scissor || std::memcmp(scissorRect, o.scissorRect, sizeof scissorRect) == 0;
}

DrawContext::DrawContext() = default;

DrawContext::~DrawContext() { ReleaseGpuObjects(); }

void DrawContext::ReleaseGpuObjects() {
    if (program_ && GraphicsDevice::Instance() && generation_ == GraphicsDevice::generation()) {
        glDeleteProgram(program_);
        GLuint bufs[2] = {vbo_, ibo_};
        glDeleteBuffers(2, bufs);
        GLuint vao = vao_;
        glDeleteVertexArrays(1, &vao);
    }
    program_ = vao_ = vbo_ = ibo_ = 0;
}

void DrawContext::EnsureGpuObjects() {
    GraphicsDevice::Ensure();
    if (program_ && generation_ == GraphicsDevice::generation()) return;
    program_ = vao_ = vbo_ = ibo_ = 0;
    generation_ = GraphicsDevice::generation();
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) Log::Error("Sprite shader does not link");
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uMain_ = glGetUniformLocation(program_, "uMain");
    uMask_ = glGetUniformLocation(program_, "uMask");
    uTint_ = glGetUniformLocation(program_, "uTint");
    uFlags_ = glGetUniformLocation(program_, "uFlags");
    uShine_ = glGetUniformLocation(program_, "uShine");
    uShineColor_ = glGetUniformLocation(program_, "uShineColor");
    uCutoff_ = glGetUniformLocation(program_, "uCutoff");

    GLuint vao = 0, bufs[2] = {0, 0};
    glGenVertexArrays(1, &vao);
    glGenBuffers(2, bufs);
    vao_ = vao, vbo_ = bufs[0], ibo_ = bufs[1];
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, lu)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    if (!white_) white_ = std::make_unique<Texture2D>(1, 1, 0xFFFFFFFFu);
}

void DrawContext::Begin(uint32_t framebuffer, int width, int height, const Mat4& viewProjection) {
    EnsureGpuObjects();
    framebuffer_ = framebuffer;
    width_ = width;
    height_ = height;
    viewProj_ = viewProjection;
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

DrawContext::Command& DrawContext::CommandFor(const DrawState& state) {
    if (commands_.empty() || !(commands_.back().state == state))
        commands_.push_back({state, static_cast<uint32_t>(indices_.size()), 0});
    return commands_.back();
}

void DrawContext::AddQuad(const Vertex (&corners)[4], const DrawState& state) {
    Command& cmd = CommandFor(state);
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
    cmd.indexCount += 6;
    stats_.quads += 1;
    stats_.triangles += 2;
}

void DrawContext::AddTriangles(const Vertex* v, size_t n, const uint32_t* idx, size_t m, const DrawState& state) {
    if (n == 0 || m < 3) return;
    Command& cmd = CommandFor(state);
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + n);
    size_t usable = m - m % 3;
    for (size_t i = 0; i < usable; ++i) indices_.push_back(base + (idx[i] < n ? idx[i] : 0));
    cmd.indexCount += static_cast<uint32_t>(usable);
    stats_.triangles += static_cast<int>(usable / 3);
}

void DrawContext::Apply(const DrawState& s, const DrawState* prev) {
    if (!prev || prev->texture != s.texture) (s.texture ? s.texture : white_.get())->Bind(0);
    if (!prev || prev->material != s.material || prev->alphaCutoff != s.alphaCutoff) {
        const Material* m = s.material;
        int flags = 0;
        Color tint = m ? m->color : Color::White();
        if (m && m->maskTexture) {
            m->maskTexture->Bind(1);
            flags |= 1;
        }
        if (m && m->shineEnabled) flags |= 2;
        if (s.alphaCutoff > 0) flags |= 4;
        glUniform4f(uTint_, tint.r, tint.g, tint.b, tint.a);
        glUniform1i(uFlags_, flags);
        if (m) {
            glUniform3f(uShine_, m->shineLocation, m->shineWidth, m->shineStrength);
            glUniform4f(uShineColor_, m->shineColor.r, m->shineColor.g, m->shineColor.b, m->shineColor.a);
        }
        glUniform1f(uCutoff_, s.alphaCutoff);
    }
    if (!prev || prev->blend != s.blend) {
        if (s.blend == BlendMode::Additive) glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (!prev || prev->stencil != s.stencil) {
        bool writes = s.stencil == StencilMode::WriteMask || s.stencil == StencilMode::EraseMask;
        glColorMask(!writes, !writes, !writes, !writes);
        switch (s.stencil) {
        case StencilMode::None: glDisable(GL_STENCIL_TEST); break;
        case StencilMode::VisibleInside:
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_LESS, 0, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            break;
        case StencilMode::VisibleOutside:
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, 0, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            break;
        case StencilMode::WriteMask:
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_ALWAYS, 0, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            break;
        case StencilMode::EraseMask:
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_ALWAYS, 0, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
            break;
        }
    }
    if (!prev || prev->scissor != s.scissor ||
        (s.scissor && std::memcmp(prev->scissorRect, s.scissorRect, sizeof s.scissorRect) != 0)) {
        if (s.scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(s.scissorRect[0], s.scissorRect[1], s.scissorRect[2], s.scissorRect[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    }
}

void DrawContext::End() {
    stats_.batches += static_cast<int>(commands_.size());
    if (commands_.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj_.m);
    glUniform1i(uMain_, 0);
    glUniform1i(uMask_, 1);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    const DrawState* prev = nullptr;
    for (const Command& c : commands_) {
        if (c.indexCount == 0) continue;
        Apply(c.state, prev);
        // Binding a texture may leave another unit active; the shader reads 0 and 1 only.
        glActiveTexture(GL_TEXTURE0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
        stats_.drawCalls += 1;
        prev = &c.state;
    }
    glBindVertexArray(0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    gl::CheckError("DrawContext::End");
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

} // namespace engine
