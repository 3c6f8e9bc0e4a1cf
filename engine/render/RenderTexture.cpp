/*
 * Backs a texture with a framebuffer that is made on demand and kept until the texture goes stale,
 * Release() runs or the device generation moves on. Drawing, Clear() and ReadPixels() go through
 * framebuffer(), which creates the texture storage through NativeHandle() and attaches it.
 * SavePng() builds on ReadPixels() in turn. The stored generation tells whether the framebuffer
 * name still belongs to the current device, so a name from an earlier one is dropped without being
 * deleted.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/FramebufferReader.h"
#include "engine/render/GL.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

RenderTexture::RenderTexture(int w, int h, RenderTextureFormat format, bool stencil) : Texture(w, h), format_(format), stencil_(stencil) {
    if (width_ <= 0 || height_ <= 0) {
        Log::Warning("A render texture needs a positive size; using 1x1");
        width_ = height_ = 1;
    }
}

RenderTexture::~RenderTexture() { Release(); }

std::shared_ptr<RenderTexture> RenderTexture::Create(int w, int h, RenderTextureFormat format) {
    return std::make_shared<RenderTexture>(w, h, format);
}

void RenderTexture::Upload() {
    if (format_ == RenderTextureFormat::R8)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

// Unlike framebuffer(), this neither creates anything nor notes a content change; 0 means there is
// no current framebuffer to copy from.
uint32_t RenderTexture::copyFramebuffer() const {
    return fbo_ && fboGeneration_ == GraphicsDevice::generation() && !Stale() ? fbo_ : 0;
}

uint32_t RenderTexture::framebuffer() {
    if (!GraphicsDevice::Ensure()) return 0;
    // Whoever asks for the framebuffer draws into it (or reads it back, which is rare enough).
    NoteContentChanged();
    if (fbo_ && fboGeneration_ == GraphicsDevice::generation() && !Stale()) return fbo_;
    // Asked before NativeHandle() makes the texture again, since the answer decides whether the
    // new storage is cleared below.
    bool fresh = Stale();
    GLuint tex = NativeHandle();
    if (fbo_ && fboGeneration_ == GraphicsDevice::generation()) {
        // Its texture was let go and made again: so is the framebuffer drawing into it.
        GraphicsDevice::ForgetStencilTwin(fbo_);
        GLuint old = fbo_;
        glDeleteFramebuffers(1, &old);
    }
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    // The new framebuffer stays bound on return, while the early return above binds nothing, so
    // callers bind the result themselves.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("A render texture's framebuffer is incomplete");
    fbo_ = fbo;
    // Drawn without a depth-stencil buffer, except by passes that draw masks (GraphicsDevice::StencilTwin).
    if (stencil_) GraphicsDevice::AddStencilTwin(fbo_, width_, height_, tex, 0);
    fboGeneration_ = GraphicsDevice::generation();
    // Upload() allocates with null data, which leaves the pixels undefined; clearing makes an
    // undrawn target transparent.
    if (fresh) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    return fbo_;
}

void RenderTexture::Clear(Color c) {
    GLuint fbo = framebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, GraphicsDevice::MadeStencilTwin(fbo));
    // Colour is premultiplied by alpha: (1, 0.5, 0, 0.5) clears to (0.5, 0.25, 0, 0.5).
    glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (auto* d = GraphicsDevice::Instance()) glBindFramebuffer(GL_FRAMEBUFFER, d->screenFramebuffer());
}

void RenderTexture::Release() {
    if (fbo_ && GraphicsDevice::Instance() && fboGeneration_ == GraphicsDevice::generation()) {
        GraphicsDevice::ForgetStencilTwin(fbo_);
        GLuint fbo = fbo_;
        glDeleteFramebuffers(1, &fbo);
    }
    fbo_ = 0;
    Forget();
}

// Counts as a content change because it goes through framebuffer(), and leaves the screen's
// framebuffer bound once it has read.
bool RenderTexture::ReadPixels(Image& out) {
    GLuint fbo = framebuffer();
    if (!fbo) return false;
    bool ok = ReadFramebuffer(fbo, width_, height_, singleChannel(), out);
    if (auto* d = GraphicsDevice::Instance()) glBindFramebuffer(GL_FRAMEBUFFER, d->screenFramebuffer());
    return ok;
}

bool RenderTexture::SavePng(const std::string& path) {
    Image img;
    return ReadPixels(img) && SavePngFile(path, img);
}

} // namespace engine
