#include "engine/render/Bloom.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/render/DrawContext.h"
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

// The light alone, added by blending onto a copy of the picture: a copy and one filtered read cost
// the software rasteriser less over the whole target than a pass reading both pictures.
const char* kComposite = R"(
void main() { fragColor = vec4(texture(uSrc, vUV).rgb * uIntensity, 0.0); }
)";

} // namespace

BloomPass::BloomPass() = default;

BloomPass::~BloomPass() { Release(); }

void BloomPass::ReleaseTargets() {
    if (!source_ && chain_.empty()) return;
    if (source_) source_->Release();
    for (auto& level : chain_) level->Release();
    for (auto& level : sums_) level->Release();
    chainValid_ = false;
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
    sums_.clear();
    chainValid_ = false;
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
    sums_.clear();
    warmed_ = 0;
    chainValid_ = false;
    int w = std::max(width / 4, 1), h = std::max(height / 4, 1);
    for (int i = 0; i < levels; ++i) {
        chain_.push_back(RenderTexture::Create(w, h));
        if (i + 1 < levels) sums_.push_back(RenderTexture::Create(w, h));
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
    chainValid_ = false; // the pass drew into its level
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
        sums_.clear();
        warmed_ = 0;
        chainValid_ = false;
    }
    return source_.get();
}

RenderTexture& BloomPass::summed(int i) const {
    return i + 1 < static_cast<int>(chain_.size()) ? *sums_[static_cast<size_t>(i)] : *chain_[static_cast<size_t>(i)];
}

void BloomPass::RunPasses(uint32_t framebuffer, int width, int height, const BloomSettings& s, int first, int count,
                          const std::vector<std::vector<ScreenRect>>* regions, const std::vector<ScreenRect>* within) {
    const int levels = static_cast<int>(chain_.size());
    auto level = [this](int i) -> RenderTexture& { return *chain_[static_cast<size_t>(i)]; };
    // Framebuffers are made (and bound) on first use, so before any pass binds its own.
    for (auto& l : chain_) l->framebuffer();
    for (auto& l : sums_) l->framebuffer();
    // A halving drawn only inside its level's regions, when given (none: the level stays as it was).
    auto halve = [&](const Program& p, RenderTexture& from, int i) {
        RenderTexture& to = level(i);
        if (!regions) return Pass(p, from, to.framebuffer(), to.width(), to.height());
        glEnable(GL_SCISSOR_TEST);
        for (const ScreenRect& r : (*regions)[static_cast<size_t>(i)]) {
            glScissor(r.x, r.y, r.width, r.height);
            Pass(p, from, to.framebuffer(), to.width(), to.height());
        }
        glDisable(GL_SCISSOR_TEST);
    };
    // `copied` copied into `to` and `p` reading `read` added on top, inside `rects` when given. The
    // copies are not clipped: a clipped copy is shaded as a quad by the software rasteriser, a copy of
    // a part is a plain copy of its rows.
    auto copyThenAdd = [&](uint32_t copied, const Program& p, RenderTexture& read, uint32_t to, int w, int h,
                           const std::vector<ScreenRect>* rects) {
        const ScreenRect whole{0, 0, w, h};
        const ScreenRect* r = rects ? rects->data() : &whole;
        const size_t n = rects ? rects->size() : 1;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, copied);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        for (size_t k = 0; k < n; ++k)
            glBlitFramebuffer(r[k].x, r[k].y, r[k].x + r[k].width, r[k].y + r[k].height, r[k].x, r[k].y, r[k].x + r[k].width,
                              r[k].y + r[k].height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glEnable(GL_BLEND);
        if (rects) glEnable(GL_SCISSOR_TEST);
        for (size_t k = 0; k < n; ++k) {
            if (rects) glScissor(r[k].x, r[k].y, r[k].width, r[k].height);
            Pass(p, read, to, w, h);
        }
        glDisable(GL_SCISSOR_TEST);
    };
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
            halve(prefilter_, *source_, 0);
        } else if (pass < levels) {
            glDisable(GL_BLEND);
            halve(down_, level(pass - 1), pass);
        } else if (pass < 2 * levels - 1) {
            // Each level's sum is the level as halved with the sum below added, so it carries the
            // wider blur of all those below.
            const int i = 2 * levels - 1 - pass;
            RenderTexture& to = summed(i - 1);
            glBlendFunc(GL_ONE, GL_ONE);
            copyThenAdd(level(i - 1).framebuffer(), up_, summed(i), to.framebuffer(), to.width(), to.height(), i == 1 ? within : nullptr);
        } else {
            // The picture as drawn, then its light added on top (the target keeps the picture's alpha).
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            glUseProgram(composite_.id);
            glUniform1f(composite_.intensity, s.intensity * fade_);
            copyThenAdd(source_->framebuffer(), composite_, summed(0), framebuffer, width, height, within);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBindVertexArray(0);
    if (auto* d = GraphicsDevice::Instance()) glBindFramebuffer(GL_FRAMEBUFFER, d->screenFramebuffer());
}

namespace {
// The texels [i0, i1) of a level n texels long whose halving, four taps a texel apart around each
// (two texels of `m` read by each), reads any of texels [a0, a1) of the level above, m texels long:
// a texel's taps reach 1.5 texels of the level above either side of its centre, and a texel more on
// each side answers for rounding.
void Reach(int a0, int a1, int m, int n, int& i0, int& i1) {
    const double scale = static_cast<double>(m) / n;
    i0 = std::max(0, static_cast<int>(std::floor((a0 - 2.5) / scale - 0.5)) - 1);
    i1 = std::min(n, static_cast<int>(std::ceil((a1 + 2.5) / scale - 0.5)) + 1);
}

// Joins rectangles that overlap or touch into their bounding box, until none do.
void JoinOverlapping(std::vector<ScreenRect>& rects) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size() && !joined; ++j) {
                ScreenRect& a = rects[i];
                const ScreenRect& b = rects[j];
                if (a.x > b.x + b.width || b.x > a.x + a.width || a.y > b.y + b.height || b.y > a.y + a.height) continue;
                const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
                a.x = std::min(a.x, b.x), a.y = std::min(a.y, b.y), a.width = x1 - a.x, a.height = y1 - a.y;
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
    }
}
} // namespace

void BloomPass::LevelRegions(const std::vector<ScreenRect>& changed) {
    regions_.resize(chain_.size());
    int m = source_->width(), mh = source_->height();
    for (size_t k = 0; k < chain_.size(); ++k) {
        const int n = chain_[k]->width(), nh = chain_[k]->height();
        std::vector<ScreenRect>& out = regions_[k];
        const std::vector<ScreenRect>* above = k > 0 ? &regions_[k - 1] : nullptr;
        out.clear();
        const size_t from = above ? above->size() : changed.size();
        for (size_t r = 0; r < from; ++r) {
            const ScreenRect& a = above ? (*above)[r] : changed[r];
            if (a.width <= 0 || a.height <= 0) continue;
            int x0, x1, y0, y1;
            Reach(a.x, a.x + a.width, m, n, x0, x1);
            Reach(a.y, a.y + a.height, mh, nh, y0, y1);
            if (x0 < x1 && y0 < y1) out.push_back({x0, y0, x1 - x0, y1 - y0});
        }
        JoinOverlapping(out);
        m = n, mh = nh;
    }
}

namespace {
// Reads `texture` into `read` and, with `compare`, adds to `out` the boxes of a width x height target
// whose pixels, reading the texture within `reach` of its texels around them, read a texel that
// differs from `kept`; then the read is kept. Texels are compared in tiles; each row of tiles gives a
// box for each run of changed ones, and a pixel more on each side answers for rounding.
bool ReadChanges(RenderTexture& texture, std::vector<uint8_t>& kept, std::vector<uint8_t>& read, bool compare, double reach,
                 int width, int height, DamageBoxes& out) {
    const int w = texture.width(), h = texture.height();
    const size_t row = static_cast<size_t>(w) * 4;
    read.resize(row * static_cast<size_t>(h));
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, texture.framebuffer());
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    if (auto* d = GraphicsDevice::Instance()) glBindFramebuffer(GL_FRAMEBUFFER, d->screenFramebuffer());
    if (glGetError() != GL_NO_ERROR) return false;
    if (compare && kept.size() == read.size()) {
        constexpr int kTile = 8;
        const int tilesX = (w + kTile - 1) / kTile;
        const double sx = static_cast<double>(width) / w, sy = static_cast<double>(height) / h;
        // Texels [a0, a1) are read by the pixels [b0, b1) whose texture coordinate lies within `reach`.
        auto span = [reach](int a0, int a1, double scale, int& b0, int& b1) {
            b0 = static_cast<int>(std::floor(scale * (a0 - reach + 0.5) - 0.5)) - 1;
            b1 = static_cast<int>(std::ceil(scale * (a1 + reach - 0.5) - 0.5)) + 1;
        };
        thread_local std::vector<char> changed;
        for (int ty = 0; ty * kTile < h; ++ty) {
            changed.assign(static_cast<size_t>(tilesX), 0);
            const int y0 = ty * kTile, y1 = std::min(h, y0 + kTile);
            for (int y = y0; y < y1; ++y) {
                const size_t at = static_cast<size_t>(y) * row;
                for (int tx = 0; tx < tilesX; ++tx) {
                    if (changed[static_cast<size_t>(tx)]) continue;
                    const size_t from = at + static_cast<size_t>(tx) * kTile * 4;
                    const size_t bytes = static_cast<size_t>(std::min(kTile, w - tx * kTile)) * 4;
                    changed[static_cast<size_t>(tx)] = std::memcmp(&kept[from], &read[from], bytes) != 0;
                }
            }
            for (int tx = 0; tx < tilesX;) {
                if (!changed[static_cast<size_t>(tx)]) {
                    ++tx;
                    continue;
                }
                int end = tx;
                while (end < tilesX && changed[static_cast<size_t>(end)]) ++end;
                PixelBox b;
                span(tx * kTile, std::min(w, end * kTile), sx, b.x0, b.x1);
                span(y0, y1, sy, b.y0, b.y1);
                out.Add(b);
                tx = end;
            }
        }
    }
    kept.swap(read);
    return true;
}
} // namespace

void BloomPass::Apply(uint32_t framebuffer, int width, int height, const BloomSettings& s, float deltaTime,
                      const std::vector<ScreenRect>* changed, std::vector<ScreenRect>* drawn) {
    if (drawn) drawn->assign(1, ScreenRect{0, 0, width, height});
    if (!source_ || !Prepare(width, height, s)) {
        keptValid_ = false;
        return;
    }
    fade_ = std::min(1.f, fade_ + std::max(deltaTime, 0.f) / kFadeInSeconds);
    // The halvings only change where what changed reaches, when they were worked out last frame from
    // this source with these settings; the sums are redrawn whole, as a change anywhere reaches the
    // whole of the smallest levels.
    const bool inParts = changed && chainValid_ && chainThreshold_ == s.threshold && chainKnee_ == s.softKnee;
    if (inParts) LevelRegions(*changed);
    const auto* regions = inParts ? &regions_ : nullptr;
    const float strength = s.intensity * fade_;
    if (!drawn) {
        RunPasses(framebuffer, width, height, s, 0, PassCount(), regions);
        keptValid_ = false;
    } else {
        // The light is read back: though a change reaches far through the smallest levels, only a part
        // of it is still a change once stored in eight bits. So is the sum below the largest level, which
        // is then added again only where it or the level changed. The target is written where the light
        // or the picture changed, and keeps the last frame's pixels elsewhere.
        const bool sumInParts = inParts && keptValid_;
        const bool composeInParts = inParts && keptValid_ && lightTarget_ == framebuffer && lightWidth_ == width &&
                                    lightHeight_ == height && lightStrength_ == strength;
        bool read = true;
        if (chain_.size() > 1) {
            RunPasses(framebuffer, width, height, s, 0, PassCount() - 2, regions);
            RenderTexture& first = *chain_[0];
            sumBoxes_.Reset(first.width(), first.height());
            read = ReadChanges(summed(1), below_, scratch_, sumInParts, 2.0, first.width(), first.height(), sumBoxes_);
            if (sumInParts && read) {
                for (const ScreenRect& r : regions_[0]) sumBoxes_.Add({r.x, r.y, r.x + r.width, r.y + r.height});
                rects_.clear();
                sumBoxes_.Finish(rects_, kMaxDamageRects);
                if (!rects_.empty()) RunPasses(framebuffer, width, height, s, PassCount() - 2, 1, nullptr, &rects_);
            } else {
                RunPasses(framebuffer, width, height, s, PassCount() - 2, 1);
            }
        } else {
            RunPasses(framebuffer, width, height, s, 0, PassCount() - 1, regions);
        }
        lightBoxes_.Reset(width, height);
        read = ReadChanges(summed(0), light_, scratch_, composeInParts && read, 1.0, width, height, lightBoxes_) && read;
        if (composeInParts && read) {
            for (const ScreenRect& r : *changed) lightBoxes_.Add({r.x, r.y, r.x + r.width, r.y + r.height});
            drawn->clear();
            lightBoxes_.Finish(*drawn, kMaxDamageRects);
            if (!drawn->empty()) RunPasses(framebuffer, width, height, s, PassCount() - 1, 1, nullptr, drawn);
        } else {
            RunPasses(framebuffer, width, height, s, PassCount() - 1, 1);
        }
        keptValid_ = read;
        lightTarget_ = framebuffer, lightWidth_ = width, lightHeight_ = height, lightStrength_ = strength;
    }
    chainValid_ = true;
    chainThreshold_ = s.threshold, chainKnee_ = s.softKnee;
}

} // namespace engine
