#include "engine/render/FrameBackdrop.h"

#include <algorithm>
#include <cstring>

#include "engine/render/DrawContext.h"
#include "engine/render/GL.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

bool FirstChange(const DrawFrame& previous, const DrawFrame& current, DrawPlace& place) {
    if (previous.size() != current.size()) return false;
    for (size_t i = 0; i < current.size(); ++i) {
        const DrawPass& a = previous[i];
        const DrawPass& b = current[i];
        if (a.commands.size() != b.commands.size() || a.vertices.size() != b.vertices.size() || a.looks.size() != a.commands.size() ||
            b.looks.size() != b.commands.size())
            return false;
        for (size_t k = 0; k < b.commands.size(); ++k) {
            const DrawCommand& c = b.commands[k];
            const bool sameLook = a.looks[k] == b.looks[k];
            const bool sameGeometry = c.indexCount == 0 || c.lastVertex < c.firstVertex || c.lastVertex >= b.vertices.size() ||
                                      std::memcmp(&a.vertices[c.firstVertex], &b.vertices[c.firstVertex],
                                                  (c.lastVertex - c.firstVertex + 1) * sizeof(Vertex)) == 0;
            if (!sameLook || !sameGeometry) {
                place = {i, k};
                return true;
            }
        }
    }
    return false;
}

namespace {
// Whether a command from `place` on uses the stencil.
bool ReadsStencilFrom(const DrawFrame& frame, DrawPlace place) {
    for (size_t i = place.pass; i < frame.size(); ++i)
        for (size_t k = i == place.pass ? place.command : 0; k < frame[i].commands.size(); ++k)
            if (frame[i].commands[k].state.stencil != StencilMode::None) return true;
    return false;
}
} // namespace

FrameBackdrop::~FrameBackdrop() { ReleaseTarget(); }

void FrameBackdrop::Drop() {
    // Layers that served only a few frames cost more to make than they saved: wait longer next time.
    if (valid_) needSteady_ = usedSinceMade_ < kPaysAfter ? std::min(needSteady_ * 2, kMostSteady) : 2;
    valid_ = false;
}

void FrameBackdrop::Forget() {
    // Another run of frames begins: it earns its layers as soon as any.
    valid_ = used_ = false;
    needSteady_ = 2;
    lastChangeKnown_ = false;
    ReleaseTarget();
}

void FrameBackdrop::ReleaseTarget() {
    if (fbo_ && GraphicsDevice::Instance() && generation_ == GraphicsDevice::generation()) {
        GLuint fbo = fbo_, rbs[2] = {color_, depth_};
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(2, rbs);
    }
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool FrameBackdrop::EnsureTarget(int w, int h) {
    if (fbo_ && generation_ == GraphicsDevice::generation() && width_ == w && height_ == h) return true;
    ReleaseTarget();
    // Made like the screen's own target, so a copy between them is a plain copy of pixels.
    GLuint fbo = 0, rbs[2] = {0, 0};
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(2, rbs);
    glBindRenderbuffer(GL_RENDERBUFFER, rbs[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, rbs[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbs[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rbs[1]);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    fbo_ = fbo, color_ = rbs[0], depth_ = rbs[1];
    generation_ = GraphicsDevice::generation();
    width_ = w, height_ = h;
    if (!complete) ReleaseTarget();
    return complete;
}

bool FrameBackdrop::Issue(DrawContext& ctx, const DrawFrame& previous, const DrawFrame& current,
                          const std::vector<ScreenRect>& damage, uint32_t screen, int w, int h) {
    used_ = false;
    DrawPlace change;
    if (damage.empty() || current.size() == 0 || !FirstChange(previous, current, change)) {
        Forget();
        return false;
    }
    if (valid_ && (change < split_ || generation_ != GraphicsDevice::generation() || width_ != w || height_ != h)) Drop();
    steadyFrames_ = lastChangeKnown_ && change == lastChange_ ? steadyFrames_ + 1 : 1;
    lastChange_ = change;
    lastChangeKnown_ = true;
    if (!valid_) {
        // Below the first thing drawn lies only the clear, cheaper done again than copied.
        if (steadyFrames_ < needSteady_ || change == DrawPlace{}) return false;
        // The kept layers stand for every pixel of the frame below the change only when the frame
        // starts from a clear colour and draws to the screen alone; what follows them must not read
        // the stencil they would have left (it is not kept).
        if (!current[0].clearColor || ReadsStencilFrom(current, change)) return false;
        for (size_t i = 0; i < current.size(); ++i)
            if (current[i].framebuffer != screen || current[i].width != w || current[i].height != h) return false;
        if (!EnsureTarget(w, h)) return false;
        for (size_t i = 0; i <= change.pass; ++i)
            ctx.Issue(current[i], DrawContext::Range{0, i == change.pass ? change.command : SIZE_MAX, true, fbo_}, nullptr, 0);
        split_ = change;
        valid_ = true;
        usedSinceMade_ = 0;
    } else if (ReadsStencilFrom(current, split_)) {
        Drop();
        return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    for (const ScreenRect& r : damage)
        glBlitFramebuffer(r.x, r.y, r.x + r.width, r.y + r.height, r.x, r.y, r.x + r.width, r.y + r.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    for (size_t i = split_.pass; i < current.size(); ++i)
        ctx.Issue(current[i], DrawContext::Range{i == split_.pass ? split_.command : 0, SIZE_MAX, i != split_.pass, 0},
                  damage.data(), damage.size());
    used_ = true;
    ++usedSinceMade_;
    return true;
}

} // namespace engine
