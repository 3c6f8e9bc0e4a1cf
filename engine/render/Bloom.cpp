#include "engine/render/Bloom.h"

#include <algorithm>
#include <string>

#include "engine/render/GL.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace {

// One triangle over the whole target, with no vertex buffer.
const char* kVertex = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kHeader = R"(
precision mediump float;
uniform sampler2D uSrc;
uniform sampler2D uBase;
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

const char* kBlank = R"(
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
)";

// The base is read texel for texel (the target is its size): what a filtered read at a texel's centre
// gives, without the filtering's cost on the largest picture of the chain.
const char* kComposite = R"(
void main() {
    vec4 base = texelFetch(uBase, ivec2(gl_FragCoord.xy), 0);
    vec3 glow = texture(uSrc, vUV).rgb * uIntensity;
    fragColor = vec4(min(base.rgb + glow, vec3(1.0)), base.a);
}
)";

} // namespace

BloomPass::BloomPass() = default;

BloomPass::~BloomPass() { Release(); }

void BloomPass::ReleaseTargets() {
    if (!source_ && chain_.empty()) return;
    if (source_) source_->Release();
    for (auto& level : chain_) level->Release();
    // The pixels the source kept are gone: the next frame is drawn whole, not only where it changed.
    Texture::NoteContentChanged();
}

void BloomPass::Release() {
    if (GraphicsDevice::Instance() && generation_ == GraphicsDevice::generation()) {
        for (Program* p : {&prefilter_, &down_, &up_, &composite_})
            if (p->id) glDeleteProgram(p->id);
        if (vao_) glDeleteVertexArrays(1, &vao_);
    }
    prefilter_ = down_ = up_ = composite_ = {};
    vao_ = 0, built_ = 0, warmed_ = 0, fade_ = 0, failed_ = blankDrawn_ = false;
    source_.reset();
    warm_.reset();
    chain_.clear();
}

BloomPass::Program BloomPass::Build(const char* body) {
    Program p;
    p.id = BuildShaderProgram("Glow", kVertex, std::string(kHeader) + body);
    if (!p.id) return p;
    p.texel = glGetUniformLocation(p.id, "uTexel");
    p.threshold = glGetUniformLocation(p.id, "uThreshold");
    p.intensity = glGetUniformLocation(p.id, "uIntensity");
    glUseProgram(p.id);
    glUniform1i(glGetUniformLocation(p.id, "uSrc"), 0);
    glUniform1i(glGetUniformLocation(p.id, "uBase"), 1);
    return p;
}

void BloomPass::EnsureChain(int width, int height, int levels) {
    if (static_cast<int>(chain_.size()) == levels) return;
    // A quarter of the target, then each level half the one above.
    chain_.clear();
    warmed_ = 0;
    int w = std::max(width / 4, 1), h = std::max(height / 4, 1);
    for (int i = 0; i < levels; ++i) {
        chain_.push_back(RenderTexture::Create(w, h));
        w = std::max(w / 2, 1), h = std::max(h / 2, 1);
    }
}

bool BloomPass::Prepare(int width, int height, const BloomSettings& settings) {
    if (!GraphicsDevice::Ensure()) return false;
    if (generation_ != GraphicsDevice::generation()) {
        // Programs of an earlier context are gone with it (render textures remake themselves).
        prefilter_ = down_ = up_ = composite_ = {};
        vao_ = 0, built_ = 0, warmed_ = 0, fade_ = 0, failed_ = blankDrawn_ = false;
        generation_ = GraphicsDevice::generation();
    }
    if (failed_ || !Source(width, height)) return false;
    const int levels = Levels(settings);
    EnsureChain(width, height, levels);
    if (ready()) return true;
    // One step a call: first each program is compiled and linked, then each pass of the chain is run
    // once as it will be. The software rasteriser finishes a program's code for the blending and the
    // kind of texture it meets at its first draw, up to a tenth of a second or more for each.
    if (built_ < 4) {
        Program* programs[] = {&prefilter_, &down_, &up_, &composite_};
        static const char* const bodies[] = {kPrefilter, kDown, kUp, kComposite};
        *programs[built_] = Build(bodies[built_]);
        if (!programs[built_]->id) {
            failed_ = true; // logged once; the picture goes without its glow
            return false;
        }
        if (++built_ == 4 && !vao_) glGenVertexArrays(1, &vao_);
        return false;
    }
    if (!warm_) warm_ = RenderTexture::Create(1, 1);
    if (warmed_ == 0 && !blankDrawn_) {
        // What every pass shares (the vertex stage without buffers, the setup) is finished on its own,
        // by a program that writes nothing but one texel.
        uint32_t blank = BuildShaderProgram("Glow", kVertex, kBlank);
        if (uint32_t target = warm_->framebuffer(); blank && target) {
            glBindFramebuffer(GL_FRAMEBUFFER, target);
            glViewport(0, 0, 1, 1);
            glDisable(GL_BLEND);
            glBindVertexArray(vao_);
            glUseProgram(blank);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glBindVertexArray(0);
            glEnable(GL_BLEND);
            if (auto* d = GraphicsDevice::Instance()) glBindFramebuffer(GL_FRAMEBUFFER, d->screenFramebuffer());
        }
        if (blank) glDeleteProgram(blank);
        blankDrawn_ = true;
        return false;
    }
    if (uint32_t target = warm_->framebuffer()) RunPasses(target, 1, 1, settings, warmed_, 1);
    ++warmed_;
    return ready();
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

RenderTexture* BloomPass::Source(int width, int height) {
    width = std::max(width, 1), height = std::max(height, 1);
    if (!source_ || source_->width() != width || source_->height() != height) {
        source_ = RenderTexture::Create(width, height);
        chain_.clear();
        warmed_ = 0;
    }
    return source_.get();
}

void BloomPass::RunPasses(uint32_t framebuffer, int width, int height, const BloomSettings& s, int first, int count) {
    const int levels = static_cast<int>(chain_.size());
    auto level = [this](int i) -> RenderTexture& { return *chain_[static_cast<size_t>(i)]; };
    // Framebuffers are made (and bound) on first use, so before any pass binds its own.
    for (auto& l : chain_) l->framebuffer();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(vao_);
    // Passes in order: the bright pass (0), the halvings (1 .. levels-1), the additions back up
    // (levels .. 2 levels-2), and the composite into the target (2 levels-1).
    for (int pass = first; pass < first + count && pass < PassCount(); ++pass) {
        if (pass == 0) {
            // Straight from the full picture to a quarter of it (its four taps cover 4 x 4 texels).
            const float knee = std::max(s.threshold * s.softKnee, 1e-4f);
            glDisable(GL_BLEND);
            glUseProgram(prefilter_.id);
            glUniform4f(prefilter_.threshold, s.threshold, s.threshold - knee, 2.f * knee, 0.25f / knee);
            Pass(prefilter_, *source_, level(0).framebuffer(), level(0).width(), level(0).height());
        } else if (pass < levels) {
            glDisable(GL_BLEND);
            Pass(down_, level(pass - 1), level(pass).framebuffer(), level(pass).width(), level(pass).height());
        } else if (pass < 2 * levels - 1) {
            // Each level is added onto the larger one, which so carries the wider blur of those below.
            const int i = 2 * levels - 1 - pass;
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            Pass(up_, level(i), level(i - 1).framebuffer(), level(i - 1).width(), level(i - 1).height());
        } else {
            glDisable(GL_BLEND);
            glUseProgram(composite_.id);
            glUniform1f(composite_.intensity, s.intensity * fade_);
            source_->Bind(1);
            Pass(composite_, level(0), framebuffer, width, height);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBindVertexArray(0);
    if (auto* d = GraphicsDevice::Instance()) glBindFramebuffer(GL_FRAMEBUFFER, d->screenFramebuffer());
}

void BloomPass::Apply(uint32_t framebuffer, int width, int height, const BloomSettings& s, float deltaTime) {
    if (!source_ || !Prepare(width, height, s)) return;
    fade_ = std::min(1.f, fade_ + std::max(deltaTime, 0.f) / kFadeInSeconds);
    RunPasses(framebuffer, width, height, s, 0, PassCount());
}

} // namespace engine
