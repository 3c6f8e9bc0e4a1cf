#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

const char* kVertexShader = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec4 uTint;
#ifdef TEXTURE_ST
uniform vec4 uTexST;
#endif
out vec2 vUV;
#ifdef LOCAL
out vec2 vLocal;
#endif
#ifdef WATER_LINE
out float vWorldY;
#endif
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPos, 0.0, 1.0);
#ifdef WATER_LINE
    vWorldY = aPos.y;
#endif
#ifdef TEXTURE_ST
    vUV = aUV * uTexST.xy + uTexST.zw;
#else
    vUV = aUV;
#endif
#ifdef LOCAL
    vLocal = aLocal;
#endif
#ifdef FILL
    // The tint belongs to the filled part alone; the fragment stage applies it there.
    vec4 c = aColor;
#else
    vec4 c = aColor * uTint;
#endif
    vColor = vec4(c.rgb * c.a, c.a);
}
)";

// Textures hold premultiplied colour; so does everything the shader returns. Features are compiled in
// as variants: the software rasteriser runs both sides of a branch, so unused features must not exist.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uMain;
uniform sampler2D uMask;
uniform vec3 uShine;
uniform vec4 uShineColor;
uniform float uCutoff;
uniform highp vec4 uTint;
uniform float uFill;
uniform highp float uFloatPoint;
uniform vec4 uWaterTint;
in vec2 vUV;
#ifdef LOCAL
in vec2 vLocal;
#endif
#ifdef WATER_LINE
in highp float vWorldY;
#endif
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uMain, vUV) * vColor;
#ifdef FILL
    // Up to the fill: the texture's shape in the tint colour; beyond it the texture as it is.
    if (vLocal.x <= uFill) c = vec4(uTint.rgb, 1.0) * (c.a * uTint.a);
#endif
#ifdef WATER_LINE
    // Below the world height of the water line the colour leans towards the water's, by its alpha.
    if (vWorldY < uFloatPoint) c.rgb = mix(c.rgb, uWaterTint.rgb * c.a, uWaterTint.a);
#endif
#ifdef MASK_TEXTURE
    c *= texture(uMask, vLocal).a;
#endif
#ifdef SHINE
    // A slanted band crossing the quad from left to right as the location goes 0 -> 1.
    float s = (vLocal.x + (vLocal.y - 0.5) * 0.35);
    float k = 1.0 - smoothstep(0.0, max(uShine.y, 0.001), abs(s - uShine.x));
    c.rgb += uShineColor.rgb * (k * uShine.z * c.a);
#endif
#ifdef CUTOFF
    if (c.a < uCutoff) discard;
#endif
    fragColor = c;
}
)";

} // namespace

void Vertex::SetColor(Color c) {
    auto q = [](float v) { return static_cast<uint8_t>(mathf::Clamp01(v) * 255.f + 0.5f); };
    r = q(c.r), g = q(c.g), b = q(c.b), a = q(c.a);
}

bool DrawState::operator==(const DrawState& o) const {
    if (texture != o.texture || material != o.material || blend != o.blend || stencil != o.stencil ||
        alphaCutoff != o.alphaCutoff || scissor != o.scissor || stencilRef != o.stencilRef)
        return false;
    return !scissor || std::memcmp(scissorRect, o.scissorRect, sizeof scissorRect) == 0;
}

DrawContext::DrawContext() = default;

DrawContext::~DrawContext() { ReleaseGpuObjects(); }

DrawContext::Program& DrawContext::ProgramFor(int flags) {
    Program& p = programs_[flags];
    if (p.id) return p;
    std::string defines;
    if (flags & kMaskTexture) defines += "#define MASK_TEXTURE\n";
    if (flags & kShine) defines += "#define SHINE\n";
    if (flags & kCutoff) defines += "#define CUTOFF\n";
    if (flags & kTextureST) defines += "#define TEXTURE_ST\n";
    if (flags & kFill) defines += "#define FILL\n";
    if (flags & kWaterLine) defines += "#define WATER_LINE\n";
    // The quad-local coordinate costs interpolation work per triangle; only masks, shine and fills read it.
    if (flags & (kMaskTexture | kShine | kFill)) defines += "#define LOCAL\n";
    p.id = BuildShaderProgram("Sprite", kVertexShader, kFragmentShader, defines);
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.tint = glGetUniformLocation(p.id, "uTint");
    p.shine = glGetUniformLocation(p.id, "uShine");
    p.shineColor = glGetUniformLocation(p.id, "uShineColor");
    p.cutoff = glGetUniformLocation(p.id, "uCutoff");
    p.texST = glGetUniformLocation(p.id, "uTexST");
    p.fill = glGetUniformLocation(p.id, "uFill");
    p.floatPoint = glGetUniformLocation(p.id, "uFloatPoint");
    p.waterTint = glGetUniformLocation(p.id, "uWaterTint");
    glUseProgram(p.id);
    glUniform1i(glGetUniformLocation(p.id, "uMain"), 0);
    glUniform1i(glGetUniformLocation(p.id, "uMask"), 1);
    return p;
}

void DrawContext::ReleaseGpuObjects() {
    if (vao_ && GraphicsDevice::Instance() && generation_ == GraphicsDevice::generation()) {
        for (auto& p : programs_)
            if (p.id) glDeleteProgram(p.id);
        GLuint bufs[2] = {vbo_, ibo_};
        glDeleteBuffers(2, bufs);
        GLuint vao = vao_;
        glDeleteVertexArrays(1, &vao);
    }
    for (auto& p : programs_) p = Program{};
    vao_ = vbo_ = ibo_ = 0;
}

bool DrawContext::EnsureGpuObjects() {
    if (!GraphicsDevice::Ensure()) return false;
    if (vao_ && generation_ == GraphicsDevice::generation()) return true;
    vao_ = vbo_ = ibo_ = 0;
    vboCapacity_ = iboCapacity_ = 0;
    generation_ = GraphicsDevice::generation();
    for (auto& p : programs_) p = Program{};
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
    return true;
}

void DrawContext::Begin(uint32_t framebuffer, int width, int height, const Mat4& viewProjection) {
    usable_ = EnsureGpuObjects();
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
        commands_.push_back({state, static_cast<uint32_t>(indices_.size()), 0, static_cast<uint32_t>(vertices_.size())});
    return commands_.back();
}

void DrawContext::AddQuad(const Vertex (&corners)[4], const DrawState& state) {
    Command& cmd = CommandFor(state);
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
    cmd.indexCount += 6;
    cmd.lastVertex = base + 3;
    stats_.quads += 1;
    stats_.triangles += 2;
}

void DrawContext::AddRect(const Mat4& m, Rect r, Vec4 uv, Color color, const DrawState& state) {
    Vertex q[4];
    const float xs[4] = {r.x, r.xMax(), r.xMax(), r.x}, ys[4] = {r.y, r.y, r.yMax(), r.yMax()};
    const float us[4] = {uv.x, uv.z, uv.z, uv.x}, vs[4] = {uv.y, uv.y, uv.w, uv.w};
    const float ls[4] = {0, 1, 1, 0}, lt[4] = {0, 0, 1, 1};
    q[0].SetColor(color);
    for (int i = 0; i < 4; ++i) {
        q[i].r = q[0].r, q[i].g = q[0].g, q[i].b = q[0].b, q[i].a = q[0].a;
        Vec3 p = m.MultiplyPoint({xs[i], ys[i], 0});
        q[i].x = p.x, q[i].y = p.y;
        q[i].u = us[i], q[i].v = vs[i];
        q[i].lu = ls[i], q[i].lv = lt[i];
    }
    AddQuad(q, state);
}

void DrawContext::AddTriangles(const Vertex* v, size_t n, const uint32_t* idx, size_t m, const DrawState& state) {
    if (n == 0 || m < 3) return;
    Command& cmd = CommandFor(state);
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + n);
    size_t usable = m - m % 3;
    for (size_t i = 0; i < usable; ++i) indices_.push_back(base + (idx[i] < n ? idx[i] : 0));
    cmd.indexCount += static_cast<uint32_t>(usable);
    cmd.lastVertex = base + static_cast<uint32_t>(n) - 1;
    stats_.triangles += static_cast<int>(usable / 3);
}

void DrawContext::Apply(const DrawState& s, const DrawState* prev) {
    if (!prev || prev->texture != s.texture) (s.texture ? s.texture : white_.get())->Bind(0);
    if (!prev || prev->material != s.material || prev->alphaCutoff != s.alphaCutoff) {
        const Material* m = s.material;
        int flags = 0;
        if (m && m->maskTexture) flags |= kMaskTexture;
        if (m && m->shineEnabled) flags |= kShine;
        if (s.alphaCutoff > 0) flags |= kCutoff;
        if (m && m->textureTransformed()) flags |= kTextureST;
        if (m && m->fillEnabled) flags |= kFill;
        if (m && m->waterLineEnabled) flags |= kWaterLine;
        Program& p = ProgramFor(flags);
        if (current_ != &p) {
            glUseProgram(p.id);
            glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj_.m);
            current_ = &p;
        }
        Color tint = m ? m->color : Color::White();
        glUniform4f(p.tint, tint.r, tint.g, tint.b, tint.a);
        if (flags & kMaskTexture) m->maskTexture->Bind(1);
        if (flags & kShine) {
            glUniform3f(p.shine, m->shineLocation, m->shineWidth, m->shineStrength);
            glUniform4f(p.shineColor, m->shineColor.r, m->shineColor.g, m->shineColor.b, m->shineColor.a);
        }
        if (flags & kCutoff) glUniform1f(p.cutoff, s.alphaCutoff);
        if (flags & kTextureST)
            glUniform4f(p.texST, m->textureScale.x, m->textureScale.y, m->textureOffset.x, m->textureOffset.y);
        if (flags & kFill) glUniform1f(p.fill, m->fillAmount);
        if (flags & kWaterLine) {
            glUniform1f(p.floatPoint, m->waterLine);
            glUniform4f(p.waterTint, m->waterTint.r, m->waterTint.g, m->waterTint.b, m->waterTint.a);
        }
    }
    if (!prev || prev->blend != s.blend) {
        if (s.blend == BlendMode::Additive) glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (!prev || prev->stencil != s.stencil || prev->stencilRef != s.stencilRef) {
        bool writes = s.stencil == StencilMode::WriteMask || s.stencil == StencilMode::EraseMask ||
                      s.stencil == StencilMode::IncrementWhereEqual || s.stencil == StencilMode::DecrementWhereEqual;
        glColorMask(!writes, !writes, !writes, !writes);
        // Per mode: compare function, whether it compares with the state's reference, and the pass op.
        struct StencilSetup {
            GLenum func;
            bool useRef;
            GLenum pass;
        };
        static const StencilSetup table[] = {
            {GL_ALWAYS, false, GL_KEEP}, // None (test off)
            {GL_LESS, false, GL_KEEP},   // VisibleInside: 0 < count
            {GL_EQUAL, false, GL_KEEP},  // VisibleOutside: count == 0
            {GL_ALWAYS, false, GL_INCR}, // WriteMask
            {GL_ALWAYS, false, GL_DECR}, // EraseMask
            {GL_EQUAL, true, GL_KEEP},   // VisibleWhereEqual
            {GL_EQUAL, true, GL_INCR},   // IncrementWhereEqual
            {GL_EQUAL, true, GL_DECR},   // DecrementWhereEqual
        };
        if (s.stencil == StencilMode::None) {
            glDisable(GL_STENCIL_TEST);
        } else {
            const StencilSetup& t = table[static_cast<size_t>(s.stencil)];
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(t.func, t.useRef ? s.stencilRef : 0, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, t.pass);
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
    if (commands_.empty() || !usable_) {
        vertices_.clear(), indices_.clear(), commands_.clear();
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    current_ = nullptr;
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    // Buffers keep their storage between frames and only grow: reallocating them each frame costs more
    // than the drawing in the software rasteriser.
    auto upload = [](GLenum target, size_t bytes, const void* data, size_t& capacity) {
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity * 2);
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    };
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    upload(GL_ARRAY_BUFFER, vertices_.size() * sizeof(Vertex), vertices_.data(), vboCapacity_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    upload(GL_ELEMENT_ARRAY_BUFFER, indices_.size() * sizeof(uint32_t), indices_.data(), iboCapacity_);
    const DrawState* prev = nullptr;
    for (const Command& c : commands_) {
        if (c.indexCount == 0) continue;
        Apply(c.state, prev);
        // Binding a texture may leave another unit active; the shader reads 0 and 1 only.
        glActiveTexture(GL_TEXTURE0);
        // The vertex range is known; giving it saves the driver a scan of the indices.
        glDrawRangeElements(GL_TRIANGLES, c.firstVertex, c.lastVertex, static_cast<GLsizei>(c.indexCount),
                            GL_UNSIGNED_INT, reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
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
