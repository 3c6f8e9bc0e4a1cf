#include "engine/render/Bloom.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// One triangle over the whole target, with no vertex buffer.
const char* kVertex = R"(#version 300 es
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kHeader = R"(#version 300 es
precision mediump float;
uniform sampler2D uSrc;
uniform vec2 uTexel;
uniform vec4 uThreshold;
uniform float uIntensity;
in vec2 vUV;
out vec4 fragColor;
// Four bilinear taps around the point: a 4x4 box of source texels, smooth when halving.
vec3 Box(vec2 uv) {
    vec4 d = uTexel.xyxy * vec4(-1.0, -1.0, 1.0, 1.0);
    return 0.25 * (texture(uSrc, uv + d.xy).rgb + texture(uSrc, uv + d.zy).rgb +
                   texture(uSrc, uv + d.xw).rgb + texture(uSrc, uv + d.zw).rgb);
}
)";

// The bright pass, with a soft knee so the glow fades in rather than switching on.
const char* kPrefilter = R"(
void main() {
    vec3 c = Box(vUV);
    float br = max(c.r, max(c.g, c.b));
    float soft = clamp(br - uThreshold.y, 0.0, uThreshold.z);
    soft = soft * soft * uThreshold.w;
    float k = max(soft, br - uThreshold.x) / max(br, 1e-4);
    fragColor = vec4(c * k, 1.0);
}
)";

const char* kDown = R"(
void main() { fragColor = vec4(Box(vUV), 1.0); }
)";

// Upsampling is added onto the larger copy, so each level carries the wider blur of those below it.
const char* kUp = R"(
void main() { fragColor = vec4(Box(vUV), 1.0); }
)";

// Added onto the target by blending; its alpha is left as it was.
const char* kComposite = R"(
void main() { fragColor = vec4(texture(uSrc, vUV).rgb * uIntensity, 0.0); }
)";

GLuint Compile(GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("Glow shader does not compile: ") + log);
    }
    return s;
}

} // namespace

BloomPass::BloomPass() = default;

BloomPass::~BloomPass() { Release(); }

void BloomPass::Release() {
    if (GraphicsDevice::Instance() && generation_ == GraphicsDevice::generation()) {
        for (Program* p : {&prefilter_, &down_, &up_, &composite_})
            if (p->id) glDeleteProgram(p->id);
        if (vao_) glDeleteVertexArrays(1, &vao_);
    }
    prefilter_ = down_ = up_ = composite_ = {};
    vao_ = 0;
    half_.reset();
    chain_.clear();
}

bool BloomPass::EnsurePrograms() {
    if (!GraphicsDevice::Ensure()) return false;
    if (prefilter_.id && generation_ == GraphicsDevice::generation()) return true;
    // Programs of an earlier context are gone with it (render textures remake themselves).
    prefilter_ = down_ = up_ = composite_ = {};
    vao_ = 0;
    generation_ = GraphicsDevice::generation();
    auto make = [](const char* body) {
        Program p;
        GLuint vs = Compile(GL_VERTEX_SHADER, kVertex);
        GLuint fs = Compile(GL_FRAGMENT_SHADER, std::string(kHeader) + body);
        p.id = glCreateProgram();
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        glLinkProgram(p.id);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint linked = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &linked);
        if (!linked) Log::Error("Glow shader does not link");
        p.texel = glGetUniformLocation(p.id, "uTexel");
        p.threshold = glGetUniformLocation(p.id, "uThreshold");
        p.intensity = glGetUniformLocation(p.id, "uIntensity");
        glUseProgram(p.id);
        glUniform1i(glGetUniformLocation(p.id, "uSrc"), 0);
        return p;
    };
    prefilter_ = make(kPrefilter);
    down_ = make(kDown);
    up_ = make(kUp);
    composite_ = make(kComposite);
    glGenVertexArrays(1, &vao_);
    return prefilter_.id != 0;
}

void BloomPass::Pass(const Program& p, RenderTexture& from, uint32_t framebuffer, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glUseProgram(p.id);
    from.Bind(0);
    glActiveTexture(GL_TEXTURE0);
    if (p.texel >= 0) glUniform2f(p.texel, 1.f / static_cast<float>(from.width()), 1.f / static_cast<float>(from.height()));
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void BloomPass::Apply(uint32_t framebuffer, int width, int height, const BloomSettings& s) {
    if (width <= 0 || height <= 0 || !EnsurePrograms()) return;
    // The blur chain: a quarter of the target, then each level half the one above.
    const int levels = std::clamp(s.iterations, 1, 8);
    if (width != width_ || height != height_ || static_cast<int>(chain_.size()) != levels) {
        width_ = width, height_ = height;
        half_ = RenderTexture::Create(std::max(width / 2, 1), std::max(height / 2, 1));
        chain_.clear();
        int w = half_->width(), h = half_->height();
        for (int i = 0; i < levels; ++i) {
            w = std::max(w / 2, 1), h = std::max(h / 2, 1);
            chain_.push_back(RenderTexture::Create(w, h));
        }
    }
    auto level = [this](int i) -> RenderTexture& { return *chain_[static_cast<size_t>(i)]; };
    for (auto& l : chain_) l->framebuffer();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // What the stack drew, halved by the copy.
    const uint32_t half = half_->framebuffer(); // made (and bound) on first use, so before the binding below
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, half);
    glBlitFramebuffer(0, 0, width, height, 0, 0, half_->width(), half_->height(), GL_COLOR_BUFFER_BIT, GL_LINEAR);

    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    const float knee = std::max(s.threshold * s.softKnee, 1e-4f);
    glUseProgram(prefilter_.id);
    glUniform4f(prefilter_.threshold, s.threshold, s.threshold - knee, 2.f * knee, 0.25f / knee);
    Pass(prefilter_, *half_, level(0).framebuffer(), level(0).width(), level(0).height());
    for (int i = 1; i < levels; ++i) Pass(down_, level(i - 1), level(i).framebuffer(), level(i).width(), level(i).height());
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    for (int i = levels - 1; i > 0; --i) Pass(up_, level(i), level(i - 1).framebuffer(), level(i - 1).width(), level(i - 1).height());

    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    glUseProgram(composite_.id);
    glUniform1f(composite_.intensity, s.intensity);
    Pass(composite_, level(0), framebuffer, width, height);
    glBindVertexArray(0);
    if (auto* d = GraphicsDevice::Instance()) glBindFramebuffer(GL_FRAMEBUFFER, d->screenFramebuffer());
}

} // namespace engine
