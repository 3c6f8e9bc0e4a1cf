#include "engine/render/DrawContext.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/DamageBoxes.h"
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
#ifdef PLAIN
    // White vertex colours and tint: multiplying by them would change nothing, and costs the software
    // rasteriser a fifth of a plain picture's fill.
    vec4 c = texture(uMain, vUV);
#else
    vec4 c = texture(uMain, vUV) * vColor;
#endif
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
        alphaCutoff != o.alphaCutoff || scissor != o.scissor || stencilRef != o.stencilRef || copy != o.copy)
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
    if (flags & kPlain) defines += "#define PLAIN\n";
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

void DrawPass::Reset() {
    vertices.clear();
    indices.clear();
    commands.clear();
    looks.clear();
    clearColor = clearStencil = false;
}

DrawPass& DrawFrame::Next() {
    DrawPass& p = Spare();
    ++count_;
    p.Reset();
    return p;
}

DrawPass& DrawFrame::Spare() {
    if (count_ == passes_.size()) passes_.emplace_back();
    return passes_[count_];
}

void DrawContext::Begin(uint32_t framebuffer, int width, int height, const Mat4& viewProjection) {
    usable_ = EnsureGpuObjects();
    // Collected in the buffers of the place it will be kept in (End swaps them back): a large pass
    // after a small one would else grow the small one's buffers every frame.
    if (recording_) std::swap(pass_, recording_->Spare());
    pass_.Reset();
    pass_.framebuffer = framebuffer;
    pass_.width = width;
    pass_.height = height;
    pass_.viewProjection = viewProjection;
}

void DrawContext::ClearFirst(std::optional<Color> color) {
    pass_.clearStencil = true;
    pass_.clearColor = color.has_value();
    if (color) pass_.clear = *color;
}

DrawCommand& DrawContext::CommandFor(const DrawState& state) {
    auto& commands = pass_.commands;
    if (commands.empty() || !(commands.back().state == state)) {
        DrawCommand c;
        c.state = state;
        c.firstIndex = static_cast<uint32_t>(pass_.indices.size());
        c.firstVertex = static_cast<uint32_t>(pass_.vertices.size());
        commands.push_back(c);
    }
    return commands.back();
}

void DrawContext::AddQuad(const Vertex (&corners)[4], const DrawState& state) {
    DrawCommand& cmd = CommandFor(state);
    auto base = static_cast<uint32_t>(pass_.vertices.size());
    pass_.vertices.insert(pass_.vertices.end(), corners, corners + 4);
    const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    pass_.indices.insert(pass_.indices.end(), idx, idx + 6);
    cmd.opaqueColors = cmd.opaqueColors && (corners[0].a & corners[1].a & corners[2].a & corners[3].a) == 255;
    for (const Vertex& v : corners) cmd.whiteColors = cmd.whiteColors && (v.r & v.g & v.b & v.a) == 255;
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
    DrawCommand& cmd = CommandFor(state);
    auto base = static_cast<uint32_t>(pass_.vertices.size());
    // Room to grow into: one mesh that grows a little each frame (a painting) would else be given
    // storage of just its size every frame.
    if (pass_.vertices.size() + n > pass_.vertices.capacity()) pass_.vertices.reserve(std::max(pass_.vertices.capacity() * 2, pass_.vertices.size() + n));
    if (pass_.indices.size() + m > pass_.indices.capacity()) pass_.indices.reserve(std::max(pass_.indices.capacity() * 2, pass_.indices.size() + m));
    pass_.vertices.insert(pass_.vertices.end(), v, v + n);
    for (size_t i = 0; i < n && cmd.opaqueColors; ++i) cmd.opaqueColors = v[i].a == 255;
    for (size_t i = 0; i < n && cmd.whiteColors; ++i) cmd.whiteColors = (v[i].r & v[i].g & v[i].b & v[i].a) == 255;
    size_t usable = m - m % 3;
    for (size_t i = 0; i < usable; ++i) pass_.indices.push_back(base + (idx[i] < n ? idx[i] : 0));
    cmd.indexCount += static_cast<uint32_t>(usable);
    cmd.lastVertex = base + static_cast<uint32_t>(n) - 1;
    stats_.triangles += static_cast<int>(usable / 3);
}

int DrawContext::FlagsOf(const DrawState& s) {
    const Material* m = s.material;
    int flags = 0;
    if (m && m->maskTexture) flags |= kMaskTexture;
    if (m && m->shineEnabled) flags |= kShine;
    if (s.alphaCutoff > 0) flags |= kCutoff;
    if (m && m->textureTransformed()) flags |= kTextureST;
    if (m && m->fillEnabled) flags |= kFill;
    if (m && m->waterLineEnabled) flags |= kWaterLine;
    return flags;
}

DrawLook DrawContext::LookOf(const DrawState& s) {
    DrawLook l;
    const Material* m = s.material;
    l.flags = FlagsOf(s);
    l.texture = s.texture ? s.texture->uniqueId() : 0;
    Color tint = m ? m->color : Color::White();
    l.tint[0] = tint.r, l.tint[1] = tint.g, l.tint[2] = tint.b, l.tint[3] = tint.a;
    if (l.flags & kMaskTexture) l.maskTexture = m->maskTexture->uniqueId();
    if (l.flags & kShine) {
        // The band runs along x + (y - 0.5) * 0.35 over the quad, -0.175 to 1.175; one farther than its
        // width from that span adds nothing, wherever it is.
        const float reach = std::max(m->shineWidth, 0.001f);
        const bool away = m->shineLocation < -0.175f - reach || m->shineLocation > 1.175f + reach || m->shineStrength == 0.f;
        l.shine[0] = away ? -1e9f : m->shineLocation, l.shine[1] = away ? 0.f : m->shineWidth, l.shine[2] = away ? 0.f : m->shineStrength;
        Color c = away ? Color::Clear() : m->shineColor;
        l.shineColor[0] = c.r, l.shineColor[1] = c.g, l.shineColor[2] = c.b, l.shineColor[3] = c.a;
    }
    if (l.flags & kCutoff) l.cutoff = s.alphaCutoff;
    if (l.flags & kTextureST)
        l.texST[0] = m->textureScale.x, l.texST[1] = m->textureScale.y, l.texST[2] = m->textureOffset.x, l.texST[3] = m->textureOffset.y;
    if (l.flags & kFill) l.fill = m->fillAmount;
    if (l.flags & kWaterLine) {
        l.waterLine = m->waterLine;
        Color c = m->waterTint;
        l.waterTint[0] = c.r, l.waterTint[1] = c.g, l.waterTint[2] = c.b, l.waterTint[3] = c.a;
    }
    l.blend = static_cast<uint8_t>(s.blend);
    l.stencil = static_cast<uint8_t>(s.stencil);
    l.stencilRef = s.stencilRef;
    l.scissor = s.scissor;
    l.copy = s.copy;
    if (s.scissor) std::memcpy(l.scissorRect, s.scissorRect, sizeof l.scissorRect);
    return l;
}

bool DrawContext::WritesOpaque(const DrawCommand& c) const {
    const DrawState& s = c.state;
    const Material* m = s.material;
    const Texture* t = s.texture ? s.texture : white_.get();
    // The shader's alpha is the texture's times the vertex colour's times the tint's (a fill's too);
    // shine and the water line leave it, a mask texture takes from it.
    return c.opaqueColors && s.blend == BlendMode::Alpha && t && t->opaque() && (!m || (m->color.a >= 1.f && !m->maskTexture));
}

void DrawContext::Apply(const DrawState& s, const DrawState* prev, bool plain, const ScreenRect* clip) {
    if (!prev || prev->texture != s.texture) (s.texture ? s.texture : white_.get())->Bind(0);
    if (plain) plain = !s.material || s.material->color == Color::White();
    if (!prev || prev->material != s.material || prev->alphaCutoff != s.alphaCutoff || plain != plain_) {
        const Material* m = s.material;
        int flags = FlagsOf(s) | (plain ? kPlain : 0);
        plain_ = plain;
        Program& p = ProgramFor(flags);
        if (current_ != &p) {
            glUseProgram(p.id);
            glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, issuing_->m);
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
        // A clip (the part of a frame drawn again) holds for every command; a command's own scissor
        // is met inside it.
        if (s.scissor && clip) {
            int x0 = std::max(s.scissorRect[0], clip->x), y0 = std::max(s.scissorRect[1], clip->y);
            int x1 = std::min(s.scissorRect[0] + s.scissorRect[2], clip->x + clip->width);
            int y1 = std::min(s.scissorRect[1] + s.scissorRect[3], clip->y + clip->height);
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else if (s.scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(s.scissorRect[0], s.scissorRect[1], s.scissorRect[2], s.scissorRect[3]);
        } else if (clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(clip->x, clip->y, clip->width, clip->height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    }
}

void DrawContext::End() {
    stats_.batches += static_cast<int>(pass_.commands.size());
    if (recording_) {
        // Kept as it stands (with what its states look like now, to compare with the next frame's),
        // counted as the draw calls it will make.
        for (const DrawCommand& c : pass_.commands) {
            pass_.looks.push_back(LookOf(c.state));
            if (c.indexCount > 0 && usable_) stats_.drawCalls += 1;
        }
        DrawPass& kept = recording_->Next();
        std::swap(kept, pass_);
        pass_.Reset();
        return;
    }
    Issue(pass_);
    if (usable_)
        for (const DrawCommand& c : pass_.commands) stats_.drawCalls += c.indexCount > 0;
    pass_.Reset();
}

namespace {
// Widens a pixel box (x0, y0, x1, y1) to take in a vertex projected by `m` onto a w x h target.
void GrowToPixel(const float* m, float w, float h, const Vertex& v, float box[4]) {
    float x = m[0] * v.x + m[4] * v.y + m[12], y = m[1] * v.x + m[5] * v.y + m[13];
    float pw = m[3] * v.x + m[7] * v.y + m[15];
    float inv = pw != 0 ? 1.f / pw : 1.f;
    float px = (x * inv * 0.5f + 0.5f) * w, py = (y * inv * 0.5f + 0.5f) * h;
    box[0] = std::min(box[0], px), box[1] = std::min(box[1], py);
    box[2] = std::max(box[2], px), box[3] = std::max(box[3], py);
}

// The pixel box a command's vertices span on its target, as x0, y0, x1, y1 (floats, unclipped).
void CommandBox(const DrawPass& pass, const DrawCommand& c, float box[4]) {
    const float* m = pass.viewProjection.m;
    box[0] = box[1] = 1e30f, box[2] = box[3] = -1e30f;
    const float w = static_cast<float>(pass.width), h = static_cast<float>(pass.height);
    for (uint32_t i = c.firstVertex; i <= c.lastVertex && i < pass.vertices.size(); ++i) GrowToPixel(m, w, h, pass.vertices[i], box);
}

// The screen target's stencil while it is known to be all zero: from the target's creation (which clears
// it) or a whole clear, until a command writes a mask into it. A pass's stencil clear is skipped then:
// it would change nothing and costs the software rasteriser about as much as clearing the colour again.
struct ScreenStencil {
    uint32_t generation = 0, framebuffer = 0;
    bool clean = false;
};
ScreenStencil g_screenStencil;

bool WritesStencil(StencilMode m) {
    return m == StencilMode::WriteMask || m == StencilMode::EraseMask || m == StencilMode::IncrementWhereEqual ||
           m == StencilMode::DecrementWhereEqual;
}

// Whether a command spanning `box` can touch a pixel of `clip` (a pixel's margin for rounding).
bool BoxMeets(const float box[4], const ScreenRect& clip) {
    return box[2] >= static_cast<float>(clip.x) - 1.f && box[0] <= static_cast<float>(clip.x + clip.width) + 1.f &&
           box[3] >= static_cast<float>(clip.y) - 1.f && box[1] <= static_cast<float>(clip.y + clip.height) + 1.f;
}

// A long command (a slide's line, a canvas's batch) drawn into a small rectangle is drawn in runs of
// the triangles near it: the rasteriser sets up and bins every triangle it is given, inside the
// rectangle or not. Triangles stay in their order, and those left out would draw nothing inside it.
constexpr uint32_t kChunkTriangles = 32;
// Per command of the pass being issued in rectangles, where its chunks' boxes start (the last entry
// ends them); commands shorter than two chunks have none.
std::vector<uint32_t> g_chunkFirst;
std::vector<float> g_chunkBoxes; // pixel boxes, four floats a chunk

void ChunkBoxes(const DrawPass& pass) {
    g_chunkFirst.assign(pass.commands.size() + 1, 0);
    g_chunkBoxes.clear();
    const float* m = pass.viewProjection.m;
    const float w = static_cast<float>(pass.width), h = static_cast<float>(pass.height);
    for (size_t k = 0; k < pass.commands.size(); ++k) {
        g_chunkFirst[k] = static_cast<uint32_t>(g_chunkBoxes.size() / 4);
        const DrawCommand& c = pass.commands[k];
        const uint32_t triangles = c.indexCount / 3;
        if (triangles < 2 * kChunkTriangles || c.firstIndex + c.indexCount > pass.indices.size()) continue;
        for (uint32_t t0 = 0; t0 < triangles; t0 += kChunkTriangles) {
            float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
            const uint32_t end = std::min(triangles, t0 + kChunkTriangles) * 3;
            for (uint32_t i = t0 * 3; i < end; ++i) {
                const uint32_t vi = pass.indices[c.firstIndex + i];
                if (vi < pass.vertices.size()) GrowToPixel(m, w, h, pass.vertices[vi], box);
            }
            g_chunkBoxes.insert(g_chunkBoxes.end(), box, box + 4);
        }
    }
    g_chunkFirst[pass.commands.size()] = static_cast<uint32_t>(g_chunkBoxes.size() / 4);
}
} // namespace

namespace {
// A command that draws one axis-aligned rectangle whose texture coordinates run along its sides (a
// sprite that is not turned): its pixel box and texture coordinates as a map of pixels.
struct ScreenQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, du = 0, dv = 0; // u = u0 + du * (x - x0), v = v0 + dv * (y - y0)
    // The texture box sampled at the centres of the pixels px0..px1, py0..py1 (ends exclusive).
    void TextureBox(int px0, int py0, int px1, int py1, float& a0, float& b0, float& a1, float& b1) const {
        const float ua = u0 + du * (static_cast<float>(px0) + 0.5f - x0), ub = u0 + du * (static_cast<float>(px1) - 0.5f - x0);
        const float va = v0 + dv * (static_cast<float>(py0) + 0.5f - y0), vb = v0 + dv * (static_cast<float>(py1) - 0.5f - y0);
        a0 = std::min(ua, ub), a1 = std::max(ua, ub), b0 = std::min(va, vb), b1 = std::max(va, vb);
    }
};

bool QuadOf(const DrawPass& pass, const DrawCommand& c, const float st[4], ScreenQuad& q) {
    if (c.indexCount != 6 || c.lastVertex != c.firstVertex + 3 || c.lastVertex >= pass.vertices.size()) return false;
    const float* m = pass.viewProjection.m;
    float px[4], py[4], pu[4], pv[4];
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = pass.vertices[c.firstVertex + static_cast<uint32_t>(i)];
        if (m[3] * v.x + m[7] * v.y + m[15] != 1.f) return false;
        px[i] = ((m[0] * v.x + m[4] * v.y + m[12]) * 0.5f + 0.5f) * static_cast<float>(pass.width);
        py[i] = ((m[1] * v.x + m[5] * v.y + m[13]) * 0.5f + 0.5f) * static_cast<float>(pass.height);
        pu[i] = v.u * st[0] + st[2], pv[i] = v.v * st[1] + st[3];
    }
    q.x0 = std::min({px[0], px[1], px[2], px[3]}), q.x1 = std::max({px[0], px[1], px[2], px[3]});
    q.y0 = std::min({py[0], py[1], py[2], py[3]}), q.y1 = std::max({py[0], py[1], py[2], py[3]});
    if (q.x1 - q.x0 < 1.f || q.y1 - q.y0 < 1.f) return false;
    // Every corner on a corner of the box, u running with x alone and v with y alone.
    constexpr float kEps = 1e-3f;
    float ua = 0, ub = 0, va = 0, vb = 0;
    for (int i = 0; i < 4; ++i) {
        const bool left = std::fabs(px[i] - q.x0) < kEps, right = std::fabs(px[i] - q.x1) < kEps;
        const bool bottom = std::fabs(py[i] - q.y0) < kEps, top = std::fabs(py[i] - q.y1) < kEps;
        if (left == right || bottom == top) return false;
        (left ? ua : ub) = pu[i], (bottom ? va : vb) = pv[i];
    }
    for (int i = 0; i < 4; ++i) {
        const bool left = std::fabs(px[i] - q.x0) < kEps, bottom = std::fabs(py[i] - q.y0) < kEps;
        if (std::fabs(pu[i] - (left ? ua : ub)) > 1e-6f || std::fabs(pv[i] - (bottom ? va : vb)) > 1e-6f) return false;
    }
    // The two triangles cover the box: their areas add up to it.
    float area = 0;
    for (uint32_t t = c.firstIndex; t < c.firstIndex + 6; t += 3) {
        const uint32_t a = pass.indices[t] - c.firstVertex, b = pass.indices[t + 1] - c.firstVertex, d = pass.indices[t + 2] - c.firstVertex;
        if (a > 3 || b > 3 || d > 3) return false;
        area += std::fabs((px[b] - px[a]) * (py[d] - py[a]) - (px[d] - px[a]) * (py[b] - py[a])) * 0.5f;
    }
    if (std::fabs(area - (q.x1 - q.x0) * (q.y1 - q.y0)) > 0.01f * (q.x1 - q.x0) * (q.y1 - q.y0)) return false;
    q.u0 = ua, q.v0 = va, q.du = (ub - ua) / (q.x1 - q.x0), q.dv = (vb - va) / (q.y1 - q.y0);
    return true;
}

// Whether what a command writes is opaque wherever its texture's pixels are (the state leaves the
// texture's alpha as it is: no mask, no see-through tint or vertex colour, ordinary blending, no
// stencil or scissor).
bool OpaqueWhereItsTextureIs(const DrawCommand& c, const DrawLook& look) {
    return c.opaqueColors && c.state.blend == BlendMode::Alpha && c.state.stencil == StencilMode::None && !c.state.scissor &&
           look.maskTexture == 0 && look.tint[3] >= 1.f;
}

// Whether the pixels px0..px1, py0..py1 of a quad command all come out opaque.
bool QuadOpaqueOver(const ScreenQuad& q, const Texture* texture, int px0, int py0, int px1, int py1) {
    if (static_cast<float>(px0) < q.x0 || static_cast<float>(py0) < q.y0 || static_cast<float>(px1) > q.x1 || static_cast<float>(py1) > q.y1)
        return false;
    if (!texture) return true; // plain white
    float a0, b0, a1, b1;
    q.TextureBox(px0, py0, px1, py1, a0, b0, a1, b1);
    return texture->OpaqueIn(a0, b0, a1, b1);
}
// One quad of a copy command: the target's pixels x0..x1, y0..y1 (ends exclusive) take the texture's
// pixels from (sx, sy) on, one to one.
struct CopyRect {
    int x0, y0, x1, y1, sx, sy;
};

// A copy command's quads as whole-pixel rectangles; false when one is not a plain one-to-one copy of
// whole pixels (the command is then shaded as any other).
bool CopyRectsOf(const DrawPass& pass, const DrawCommand& c, const Texture& texture, std::vector<CopyRect>& out) {
    out.clear();
    const uint32_t quads = c.indexCount / 6;
    if (quads == 0 || c.indexCount % 6 != 0 || c.lastVertex + 1 != c.firstVertex + 4 * quads || c.lastVertex >= pass.vertices.size() ||
        c.firstIndex + c.indexCount > pass.indices.size())
        return false;
    const float* m = pass.viewProjection.m;
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    // Within this of a whole pixel: the corners were placed on whole pixels and only rounding moved them.
    constexpr float kNear = 0.02f;
    auto whole = [](float v, int& out) {
        out = static_cast<int>(std::lround(v));
        return std::fabs(v - static_cast<float>(out)) < kNear;
    };
    for (uint32_t q = 0; q < quads; ++q) {
        const uint32_t base = c.firstVertex + 4 * q;
        const uint32_t* idx = &pass.indices[c.firstIndex + 6 * q];
        if (idx[0] != base || idx[1] != base + 1 || idx[2] != base + 2 || idx[3] != base || idx[4] != base + 2 || idx[5] != base + 3)
            return false;
        int px[4], py[4], tu[4], tv[4];
        for (int i = 0; i < 4; ++i) {
            const Vertex& v = pass.vertices[base + static_cast<uint32_t>(i)];
            if (m[3] * v.x + m[7] * v.y + m[15] != 1.f) return false;
            const float x = ((m[0] * v.x + m[4] * v.y + m[12]) * 0.5f + 0.5f) * static_cast<float>(pass.width);
            const float y = ((m[1] * v.x + m[5] * v.y + m[13]) * 0.5f + 0.5f) * static_cast<float>(pass.height);
            if (!whole(x, px[i]) || !whole(y, py[i]) || !whole(v.u * tw, tu[i]) || !whole(v.v * th, tv[i])) return false;
        }
        CopyRect r{std::min({px[0], px[1], px[2], px[3]}), std::min({py[0], py[1], py[2], py[3]}),
                   std::max({px[0], px[1], px[2], px[3]}), std::max({py[0], py[1], py[2], py[3]}), 0, 0};
        if (r.x1 <= r.x0 || r.y1 <= r.y0) return false;
        // Every corner on a corner of the box, the texture running the same way as the target, one to one.
        for (int i = 0; i < 4; ++i) {
            const int du = tu[i] - px[i], dv = tv[i] - py[i];
            if ((px[i] != r.x0 && px[i] != r.x1) || (py[i] != r.y0 && py[i] != r.y1)) return false;
            if (i == 0) r.sx = du + r.x0, r.sy = dv + r.y0;
            else if (du + r.x0 != r.sx || dv + r.y0 != r.sy) return false;
        }
        if (r.sx < 0 || r.sy < 0 || r.sx + (r.x1 - r.x0) > texture.width() || r.sy + (r.y1 - r.y0) > texture.height()) return false;
        out.push_back(r);
    }
    return true;
}

// Shrinks the box x0..x1, y0..y1 by the rows at its bottom and top that `copies` cover across its whole
// width (what is under them there is overwritten by them).
void TrimUnderCopies(const std::vector<CopyRect>& copies, int x0, int& y0, int x1, int& y1) {
    thread_local std::vector<const CopyRect*> row;
    // The rows from `y` on (or down from it) that copies covering the whole width at `y` all reach.
    auto coveredFrom = [&](int y, bool up) {
        row.clear();
        for (const CopyRect& r : copies)
            if (r.y0 <= y && y < r.y1 && r.x1 > x0 && r.x0 < x1) row.push_back(&r);
        std::sort(row.begin(), row.end(), [](const CopyRect* a, const CopyRect* b) { return a->x0 < b->x0; });
        int reach = x0, edge = up ? INT32_MAX : INT32_MIN;
        for (const CopyRect* r : row) {
            if (r->x0 > reach) break;
            reach = std::max(reach, r->x1);
            edge = up ? std::min(edge, r->y1) : std::max(edge, r->y0);
        }
        return reach >= x1 ? edge : y;
    };
    for (int next; y0 < y1 && (next = coveredFrom(y0, true)) != y0;) y0 = next;
    for (int next; y0 < y1 && (next = coveredFrom(y1 - 1, false)) != y1 - 1;) y1 = next;
}

// Whether a copy command's state leaves its texture's pixels as they are.
bool PlainCopy(const DrawCommand& c, const DrawLook& look) {
    return c.state.copy && c.state.texture && c.state.texture->opaque() && c.whiteColors && look.flags == 0 &&
           look.tint[0] >= 1.f && look.tint[1] >= 1.f && look.tint[2] >= 1.f && OpaqueWhereItsTextureIs(c, look);
}
} // namespace

bool DrawContext::CopyQuads(const DrawPass& pass, const DrawCommand& c, uint32_t target, const ScreenRect* clip) {
    if (!PlainCopy(c, LookOf(c.state))) return false;
    const uint32_t source = c.state.texture->copyFramebuffer();
    thread_local std::vector<CopyRect> rects;
    if (!source || !CopyRectsOf(pass, c, *c.state.texture, rects)) return false;
    const int cx0 = clip ? clip->x : 0, cy0 = clip ? clip->y : 0;
    const int cx1 = clip ? clip->x + clip->width : pass.width, cy1 = clip ? clip->y + clip->height : pass.height;
    // Unclipped and unscaled, a blit between targets of one format is a plain copy of rows (a scissor
    // would have the software rasteriser shade it as a quad): each copy is cut to the box by hand.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    for (const CopyRect& r : rects) {
        const int x0 = std::max({r.x0, cx0, 0}), y0 = std::max({r.y0, cy0, 0});
        const int x1 = std::min({r.x1, cx1, pass.width}), y1 = std::min({r.y1, cy1, pass.height});
        if (x0 >= x1 || y0 >= y1) continue;
        const int sx = r.sx + (x0 - r.x0), sy = r.sy + (y0 - r.y0);
        glBlitFramebuffer(sx, sy, sx + (x1 - x0), sy + (y1 - y0), x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        ++stats_.copies;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    return true;
}

bool DrawContext::CoversOpaque(const DrawPass& pass, const ScreenRect* clip) {
    const int x0 = clip ? clip->x : 0, y0 = clip ? clip->y : 0;
    const int x1 = clip ? clip->x + clip->width : pass.width, y1 = clip ? clip->y + clip->height : pass.height;
    for (size_t k = 0; k < pass.commands.size(); ++k) {
        const DrawCommand& c = pass.commands[k];
        if (c.indexCount == 0 || (clip && !BoxMeets(&commandBoxes_[k * 4], *clip))) continue;
        const DrawLook look = LookOf(c.state);
        if (c.state.copy) {
            // Copies never overlap: they cover the box when their parts inside it add up to it.
            thread_local std::vector<CopyRect> rects;
            if (!PlainCopy(c, look) || !CopyRectsOf(pass, c, *c.state.texture, rects)) return false;
            int64_t covered = 0;
            for (const CopyRect& r : rects)
                covered += static_cast<int64_t>(std::max(0, std::min(r.x1, x1) - std::max(r.x0, x0))) * std::max(0, std::min(r.y1, y1) - std::max(r.y0, y0));
            return covered == static_cast<int64_t>(x1 - x0) * (y1 - y0);
        }
        ScreenQuad q;
        return OpaqueWhereItsTextureIs(c, look) && QuadOf(pass, c, look.texST, q) && QuadOpaqueOver(q, c.state.texture, x0, y0, x1, y1);
    }
    return false;
}

void DrawContext::Issue(const DrawPass& pass, const ScreenRect* clips, size_t count, const PassStart* start, bool stencilRead) {
    if (!usable_ && !(usable_ = EnsureGpuObjects())) return;
    if (pass.commands.empty() && !pass.clearStencil) return;
    const auto driverStart = std::chrono::steady_clock::now();
    bool writesStencil = false, usesStencil = false;
    for (const DrawCommand& c : pass.commands) {
        writesStencil = writesStencil || WritesStencil(c.state.stencil);
        usesStencil = usesStencil || c.state.stencil != StencilMode::None;
    }
    // Only a pass that draws masks needs the stencil (each clears its own first): the others draw into
    // the target without one, which the software rasteriser fills faster.
    const uint32_t bound = usesStencil ? GraphicsDevice::StencilTwin(pass.framebuffer) : pass.framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, bound);
    glViewport(0, 0, pass.width, pass.height);
    const bool hasCommands = !pass.commands.empty();
    if (hasCommands) {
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
        upload(GL_ARRAY_BUFFER, pass.vertices.size() * sizeof(Vertex), pass.vertices.data(), vboCapacity_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        upload(GL_ELEMENT_ARRAY_BUFFER, pass.indices.size() * sizeof(uint32_t), pass.indices.data(), iboCapacity_);
    }
    ScreenStencil* screenStencil = nullptr;
    if (const GraphicsDevice* dev = GraphicsDevice::Instance(); dev && pass.framebuffer == dev->screenFramebuffer()) {
        ScreenStencil& g = g_screenStencil;
        if (g.generation != GraphicsDevice::generation() || g.framebuffer != pass.framebuffer)
            g = {GraphicsDevice::generation(), pass.framebuffer, true};
        screenStencil = &g;
    }
    // Inside a rectangle only the commands whose geometry reaches it are drawn: the others would be
    // cut away by the scissor, after costing the rasteriser their setup and binning all the same.
    if (count > 0) {
        commandBoxes_.resize(pass.commands.size() * 4);
        for (size_t k = 0; k < pass.commands.size(); ++k) CommandBox(pass, pass.commands[k], &commandBoxes_[k * 4]);
        ChunkBoxes(pass);
    }
    if (start) {
        // The same pixels the clear and the first commands would leave, copied whole, every box's
        // before any is drawn: the software rasteriser finishes what it holds before each copy.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, start->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, bound);
        // Unclipped, a blit between targets of one format is a plain copy of rows; a scissor makes
        // the software rasteriser shade it as a quad instead (the copy stays inside the box anyway).
        glDisable(GL_SCISSOR_TEST);
        // Rows a later copy (a sliding backdrop) covers across a whole box are not copied in first.
        thread_local std::vector<CopyRect> later, rects;
        later.clear();
        for (size_t k = start->commands; k < pass.commands.size(); ++k) {
            const DrawCommand& c = pass.commands[k];
            if (c.state.copy && PlainCopy(c, LookOf(c.state)) && c.state.texture->copyFramebuffer() && CopyRectsOf(pass, c, *c.state.texture, rects))
                later.insert(later.end(), rects.begin(), rects.end());
        }
        for (size_t r = 0; r < std::max<size_t>(count, 1); ++r) {
            int x0 = count ? clips[r].x : 0, y0 = count ? clips[r].y : 0;
            int x1 = count ? clips[r].x + clips[r].width : pass.width, y1 = count ? clips[r].y + clips[r].height : pass.height;
            if (!later.empty()) TrimUnderCopies(later, x0, y0, x1, y1);
            if (y0 < y1) glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, bound);
    }
    // The rectangles are disjoint, so drawing the pass into one and then the next gives each its pixels
    // as if the pass were drawn once through all of them.
    for (size_t r = 0; r < std::max<size_t>(count, 1); ++r) {
        const ScreenRect* clip = count ? &clips[r] : nullptr;
        if (clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(clip->x, clip->y, clip->width, clip->height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const bool clearStencil = pass.clearStencil && usesStencil && (stencilRead || !clip);
        if (clearStencil || (pass.clearStencil && pass.clearColor && !start)) {
            glStencilMask(0xFF);
            glClearStencil(0);
            const bool stencilClean = screenStencil && screenStencil->clean;
            GLbitfield bits = clearStencil && !stencilClean ? GL_STENCIL_BUFFER_BIT : 0;
            if (pass.clearColor && !start && !CoversOpaque(pass, clip)) {
                const Color& c = pass.clear;
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
                bits |= GL_COLOR_BUFFER_BIT;
            }
            if (bits) glClear(bits);
            if (screenStencil && !clip && clearStencil) screenStencil->clean = true;
        }
        if (screenStencil && writesStencil) screenStencil->clean = false;
        if (!hasCommands) continue;
        current_ = nullptr;
        issuing_ = &pass.viewProjection;
        glEnable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        const DrawState* prev = nullptr;
        bool blending = true;
        for (size_t k = start ? start->commands : 0; k < pass.commands.size(); ++k) {
            const DrawCommand& c = pass.commands[k];
            if (c.indexCount == 0 || (clip && !BoxMeets(&commandBoxes_[k * 4], *clip))) continue;
            if (c.state.copy && CopyQuads(pass, c, bound, clip)) {
                // The copy leaves the draw state unknown: the next command sets all of it again.
                prev = nullptr;
                current_ = nullptr;
                continue;
            }
            Apply(c.state, prev, c.whiteColors, clip);
            // Opaque pixels blended come out as they are; unblended, the software rasteriser neither
            // reads the target nor keeps what an opaque shape covers whole (the clear under a backdrop).
            bool opaque = WritesOpaque(c);
            if (!opaque && c.indexCount == 6) {
                // A quad whose texture is opaque over the part of it drawn here (a backdrop's soft edge
                // off screen) needs no blending either.
                const DrawLook look = LookOf(c.state);
                ScreenQuad q;
                if (OpaqueWhereItsTextureIs(c, look) && QuadOf(pass, c, look.texST, q)) {
                    const int x0 = clip ? clip->x : 0, y0 = clip ? clip->y : 0;
                    const int x1 = clip ? clip->x + clip->width : pass.width, y1 = clip ? clip->y + clip->height : pass.height;
                    const int vx0 = std::max(x0, static_cast<int>(std::floor(q.x0))), vy0 = std::max(y0, static_cast<int>(std::floor(q.y0)));
                    const int vx1 = std::min(x1, static_cast<int>(std::ceil(q.x1))), vy1 = std::min(y1, static_cast<int>(std::ceil(q.y1)));
                    // Pixels whose centres lie inside the quad: those it draws.
                    const int cx0 = std::max(vx0, static_cast<int>(std::ceil(q.x0 - 0.5f))), cy0 = std::max(vy0, static_cast<int>(std::ceil(q.y0 - 0.5f)));
                    const int cx1 = std::min(vx1, static_cast<int>(std::floor(q.x1 + 0.5f))), cy1 = std::min(vy1, static_cast<int>(std::floor(q.y1 + 0.5f)));
                    if (cx0 < cx1 && cy0 < cy1 && c.state.texture) {
                        float a0, b0, a1, b1;
                        q.TextureBox(cx0, cy0, cx1, cy1, a0, b0, a1, b1);
                        opaque = c.state.texture->OpaqueIn(a0, b0, a1, b1);
                    }
                }
            }
            if (const bool blend = !opaque; blend != blending) {
                if (blend) glEnable(GL_BLEND);
                else glDisable(GL_BLEND);
                blending = blend;
            }
            // Binding a texture may leave another unit active; the shader reads 0 and 1 only.
            glActiveTexture(GL_TEXTURE0);
            // The vertex range is known; giving it saves the driver a scan of the indices.
            auto draw = [&](uint32_t first, uint32_t n) {
                glDrawRangeElements(GL_TRIANGLES, c.firstVertex, c.lastVertex, static_cast<GLsizei>(n), GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex + first) * sizeof(uint32_t)));
            };
            const uint32_t chunks = clip ? g_chunkFirst[k + 1] - g_chunkFirst[k] : 0;
            if (chunks == 0) {
                draw(0, c.indexCount);
            } else {
                constexpr uint32_t kPer = kChunkTriangles * 3;
                uint32_t run = UINT32_MAX;
                for (uint32_t q = 0; q <= chunks; ++q) {
                    const bool meets = q < chunks && BoxMeets(&g_chunkBoxes[(g_chunkFirst[k] + q) * 4], *clip);
                    if (meets && run == UINT32_MAX) run = q;
                    if (!meets && run != UINT32_MAX) {
                        draw(run * kPer, std::min(q * kPer, c.indexCount) - run * kPer);
                        run = UINT32_MAX;
                    }
                }
            }
            prev = &c.state;
        }
        issuing_ = nullptr;
        // The next rectangle starts from the pass's own state again.
        if (!blending) glEnable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_STENCIL_TEST);
    }
    if (hasCommands) glBindVertexArray(0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    gl::CheckError("DrawContext::End");
    stats_.driverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - driverStart).count();
}

namespace {
// The pixels a triangle may touch on a target, from its corners in the pass's own space, as a float
// box (x0, y0, x1, y1); false when it lies off the target (it changes nothing shown).
bool TriangleBox(const Mat4& vp, int w, int h, const Vertex& a, const Vertex& b, const Vertex& c, float t[4]) {
    const float kFar = 1e30f;
    t[0] = t[1] = kFar, t[2] = t[3] = -kFar;
    for (const Vertex* v : {&a, &b, &c}) {
        const float* m = vp.m;
        float x = m[0] * v->x + m[4] * v->y + m[12], y = m[1] * v->x + m[5] * v->y + m[13];
        float pw = m[3] * v->x + m[7] * v->y + m[15];
        float inv = pw != 0 ? 1.f / pw : 1.f;
        float px = (x * inv * 0.5f + 0.5f) * static_cast<float>(w), py = (y * inv * 0.5f + 0.5f) * static_cast<float>(h);
        t[0] = std::min(t[0], px), t[1] = std::min(t[1], py);
        t[2] = std::max(t[2], px), t[3] = std::max(t[3], py);
    }
    t[0] = std::max(t[0], 0.f), t[1] = std::max(t[1], 0.f);
    t[2] = std::min(t[2], static_cast<float>(w)), t[3] = std::min(t[3], static_cast<float>(h));
    return t[0] <= t[2] && t[1] <= t[3];
}

bool SameVertex(const Vertex& a, const Vertex& b) { return std::memcmp(&a, &b, sizeof(Vertex)) == 0; }

// Where a triangle shows the changed part `c` of a texture it samples by its (u, v) under `st` (scale,
// offset), or by its quad-local place when `local` (a mask): a float box of pixels, as TriangleBox gives;
// false when it shows none of it.
bool TriangleShows(const Mat4& vp, int w, int h, const Vertex* const v[3], bool local, const float st[4],
                   const Texture::RegionChange& c, float out[4]) {
    float px[3], py[3], s[3], t[3];
    for (int i = 0; i < 3; ++i) {
        const float* m = vp.m;
        float x = m[0] * v[i]->x + m[4] * v[i]->y + m[12], y = m[1] * v[i]->x + m[5] * v[i]->y + m[13];
        float pw = m[3] * v[i]->x + m[7] * v[i]->y + m[15];
        float inv = pw != 0 ? 1.f / pw : 1.f;
        px[i] = (x * inv * 0.5f + 0.5f) * static_cast<float>(w), py[i] = (y * inv * 0.5f + 0.5f) * static_cast<float>(h);
        s[i] = local ? v[i]->lu : v[i]->u * st[0] + st[2];
        t[i] = local ? v[i]->lv : v[i]->v * st[1] + st[3];
    }
    if (!TriangleBox(vp, w, h, *v[0], *v[1], *v[2], out)) return false;
    const float s0 = std::min({s[0], s[1], s[2]}), s1 = std::max({s[0], s[1], s[2]});
    const float t0 = std::min({t[0], t[1], t[2]}), t1 = std::max({t[0], t[1], t[2]});
    // Beyond 0..1 a texture repeats or stretches its edge: the whole triangle counts.
    constexpr float kEdge = 1e-4f;
    if (s0 < -kEdge || t0 < -kEdge || s1 > 1 + kEdge || t1 > 1 + kEdge) return true;
    // A change reaching the texture's edge holds for what samples past it.
    const float cu0 = c.u0 <= 0 ? -1.f : c.u0, cv0 = c.v0 <= 0 ? -1.f : c.v0;
    const float cu1 = c.u1 >= 1 ? 2.f : c.u1, cv1 = c.v1 >= 1 ? 2.f : c.v1;
    const float iu0 = std::max(s0, cu0), iu1 = std::min(s1, cu1), iv0 = std::max(t0, cv0), iv1 = std::min(t1, cv1);
    if (iu0 > iu1 || iv0 > iv1) return false;
    // Pixels are an affine map of the texture's coordinates over one triangle.
    const float ds1 = s[1] - s[0], dt1 = t[1] - t[0], ds2 = s[2] - s[0], dt2 = t[2] - t[0];
    const float det = ds1 * dt2 - ds2 * dt1;
    if (std::fabs(det) < 1e-12f) return true;
    const float ax = ((px[1] - px[0]) * dt2 - (px[2] - px[0]) * dt1) / det, bx = ((px[2] - px[0]) * ds1 - (px[1] - px[0]) * ds2) / det;
    const float ay = ((py[1] - py[0]) * dt2 - (py[2] - py[0]) * dt1) / det, by = ((py[2] - py[0]) * ds1 - (py[1] - py[0]) * ds2) / det;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (float cs : {iu0, iu1})
        for (float ct : {iv0, iv1}) {
            const float x = px[0] + ax * (cs - s[0]) + bx * (ct - t[0]), y = py[0] + ay * (cs - s[0]) + by * (ct - t[0]);
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    out[0] = std::max(out[0], x0), out[1] = std::max(out[1], y0);
    out[2] = std::min(out[2], x1), out[3] = std::min(out[3], y1);
    return out[0] <= out[2] && out[1] <= out[3];
}

const Texture::RegionChange* ChangeOf(uint64_t texture, const std::vector<Texture::RegionChange>& changed) {
    if (texture == 0) return nullptr;
    for (const Texture::RegionChange& c : changed)
        if (c.texture == texture) return &c;
    return nullptr;
}

// A triangle's float box as the whole pixels it may touch: a pixel is drawn when its centre lies
// inside, and a pixel's margin takes in rounding.
PixelBox PixelsOf(const float t[4]) {
    return {static_cast<int>(std::floor(t[0])) - 1, static_cast<int>(std::floor(t[1])) - 1, static_cast<int>(std::ceil(t[2])) + 1,
            static_cast<int>(std::ceil(t[3])) + 1};
}
} // namespace

size_t FirstCommandUsing(const DrawPass& pass, size_t count, const std::vector<Texture::RegionChange>& changed) {
    if (changed.empty()) return count;
    for (size_t k = 0; k < count && k < pass.looks.size(); ++k)
        if (ChangeOf(pass.looks[k].texture, changed) || ChangeOf(pass.looks[k].maskTexture, changed)) return k;
    return count;
}

bool FrameDamage(const DrawFrame& previous, const DrawFrame& current, int w, int h, std::vector<ScreenRect>& damage,
                 const std::vector<Texture::RegionChange>& changed) {
    damage.clear();
    if (previous.size() != current.size() || current.size() == 0) return false;
    thread_local DamageBoxes clusters(0, 0);
    clusters.Reset(w, h);
    // Opaque rectangles of the frame being drawn: a change under one of them (drawn before it) does
    // not show, so a thing moving under a full cover draws nothing.
    struct Occluder {
        size_t command;
        ScreenQuad quad;
        const Texture* texture;
    };
    thread_local std::vector<Occluder> occluders;
    for (size_t i = 0; i < current.size(); ++i) {
        const DrawPass& a = previous[i];
        const DrawPass& b = current[i];
        occluders.clear();
        for (size_t k = 0; k < b.commands.size() && k < b.looks.size(); ++k) {
            const DrawCommand& c = b.commands[k];
            Occluder o{k, {}, c.state.texture};
            if (OpaqueWhereItsTextureIs(c, b.looks[k]) && QuadOf(b, c, b.looks[k].texST, o.quad)) occluders.push_back(o);
        }
        // Adds a changed box of command k's, unless a later opaque rectangle hides all of it.
        auto add = [&](const float box[4], size_t k) {
            const int px0 = static_cast<int>(std::floor(box[0])) - 1, py0 = static_cast<int>(std::floor(box[1])) - 1;
            const int px1 = static_cast<int>(std::ceil(box[2])) + 1, py1 = static_cast<int>(std::ceil(box[3])) + 1;
            for (const Occluder& o : occluders)
                if (o.command > k && QuadOpaqueOver(o.quad, o.texture, std::max(px0, 0), std::max(py0, 0), std::min(px1, w), std::min(py1, h)))
                    return;
            clusters.Add(PixelsOf(box));
        };
        if (a.framebuffer != b.framebuffer || a.width != w || a.height != h || b.width != w || b.height != h ||
            std::memcmp(a.viewProjection.m, b.viewProjection.m, sizeof a.viewProjection.m) != 0 ||
            a.clearColor != b.clearColor || a.clearStencil != b.clearStencil || (a.clearColor && !(a.clear == b.clear)) ||
            a.looks.size() != a.commands.size() || b.looks.size() != b.commands.size())
            return false;
        // Commands are paired from the front and from the back while their looks match; those left over
        // between (a thing come or gone, a batch split) repaint all they cover, in the frame they are in.
        const size_t na = a.commands.size(), nb = b.commands.size();
        size_t front = 0, back = 0;
        while (front < na && front < nb && a.looks[front] == b.looks[front]) ++front;
        while (back < na - front && back < nb - front && a.looks[na - 1 - back] == b.looks[nb - 1 - back]) ++back;
        auto triangle = [](const DrawPass& p, const DrawCommand& c, uint32_t t, const Vertex* v[3]) {
            for (uint32_t j = 0; j < 3; ++j) v[j] = &p.vertices[p.indices[c.firstIndex + 3 * t + j]];
        };
        auto wholeOf = [&](const DrawPass& p, const DrawCommand& c, size_t k) {
            const Vertex* v[3];
            float box[4];
            for (uint32_t t = 0; t < c.indexCount / 3; ++t) {
                triangle(p, c, t, v);
                if (TriangleBox(p.viewProjection, w, h, *v[0], *v[1], *v[2], box)) add(box, k);
            }
        };
        auto comparePair = [&](size_t ka, size_t k) {
            const DrawCommand& ca = a.commands[ka];
            const DrawCommand& cb = b.commands[k];
            // A texture changed in parts repaints where the command's triangles show those parts.
            const Texture::RegionChange* mainChange = ChangeOf(b.looks[k].texture, changed);
            const Texture::RegionChange* maskChange = ChangeOf(b.looks[k].maskTexture, changed);
            const uint32_t ta = ca.indexCount / 3, tb = cb.indexCount / 3;
            const Vertex* va[3];
            const Vertex* vb[3];
            float box[4];
            // Triangle by triangle in order; those one frame has more of repaint where they are.
            for (uint32_t t = 0; t < std::max(ta, tb); ++t) {
                if (t < ta) triangle(a, ca, t, va);
                if (t < tb) triangle(b, cb, t, vb);
                if (t < ta && t < tb && SameVertex(*va[0], *vb[0]) && SameVertex(*va[1], *vb[1]) && SameVertex(*va[2], *vb[2])) {
                    if (mainChange && TriangleShows(b.viewProjection, w, h, vb, false, b.looks[k].texST, *mainChange, box)) add(box, k);
                    if (maskChange && TriangleShows(b.viewProjection, w, h, vb, true, b.looks[k].texST, *maskChange, box)) add(box, k);
                    continue;
                }
                // The old place and the new one apart: a thing that jumps far repaints two small boxes.
                if (t < ta && TriangleBox(a.viewProjection, w, h, *va[0], *va[1], *va[2], box)) add(box, k);
                if (t < tb && TriangleBox(b.viewProjection, w, h, *vb[0], *vb[1], *vb[2], box)) add(box, k);
            }
        };
        for (size_t k = 0; k < front; ++k) comparePair(k, k);
        for (size_t j = 1; j <= back; ++j) comparePair(na - j, nb - j);
        if (na == nb) {
            // As many between: paired in order, a changed look (another texture, tint, band or shader)
            // repainting all the command covers, in both frames.
            for (size_t k = front; k < nb - back; ++k) {
                if (a.looks[k] == b.looks[k]) {
                    comparePair(k, k);
                } else {
                    wholeOf(a, a.commands[k], k);
                    wholeOf(b, b.commands[k], k);
                }
            }
        } else {
            // Gone from between: placed, for what may hide them now, just before the current frame's
            // first command after the gap.
            for (size_t k = front; k < na - back; ++k) wholeOf(a, a.commands[k], nb - back == 0 ? 0 : nb - back - 1);
            for (size_t k = front; k < nb - back; ++k) wholeOf(b, b.commands[k], k);
        }
    }
    clusters.Finish(damage, kMaxDamageRects);
    return true;
}

} // namespace engine
