#include "engine/render/FrameBackdrop.h"

#include <algorithm>
#include <cstring>

#include "engine/render/DrawContext.h"
#include "engine/render/GL.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

bool FirstChange(const DrawFrame& previous, const DrawFrame& current, DrawPlace& place) {
    if (previous.size() != current.size()) return false;
    for (size_t i = 0; i < current.size(); ++i)
        if (const size_t k = UnchangedCommands(previous[i], current[i]); k < current[i].commands.size()) {
            place = {i, k};
            return true;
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
        // The passes below the change whole, and the changing pass up to it, drawn into the target.
        thread_local DrawPass below;
        for (size_t i = 0; i <= change.pass; ++i) {
            below = current[i];
            below.framebuffer = fbo_;
            if (i == change.pass) {
                below.commands.resize(change.command);
                below.looks.resize(change.command);
            }
            ctx.Issue(below);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
        split_ = change;
        valid_ = true;
        usedSinceMade_ = 0;
    } else if (ReadsStencilFrom(current, split_)) {
        Drop();
        return false;
    }
    // The changing pass starts in each box from the kept pixels of all below it; the passes after it
    // are drawn as they are.
    const PassStart start{fbo_, split_.command};
    for (size_t i = split_.pass; i < current.size(); ++i)
        ctx.Issue(current[i], damage.data(), damage.size(), i == split_.pass ? &start : nullptr);
    used_ = true;
    ++usedSinceMade_;
    return true;
}

} // namespace engine
