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

uint32_t RenderTexture::copyFramebuffer() const {
    return fbo_ && fboGeneration_ == GraphicsDevice::generation() && !Stale() ? fbo_ : 0;
}

uint32_t RenderTexture::framebuffer() {
    if (!GraphicsDevice::Ensure()) return 0;
    // Whoever asks for the framebuffer draws into it (or reads it back, which is rare enough).
    NoteContentChanged();
    if (fbo_ && fboGeneration_ == GraphicsDevice::generation() && !Stale()) return fbo_;
    bool fresh = Stale();
    GLuint tex = NativeHandle();
    GLuint fbos[2] = {0, 0}, rb = 0;
    glGenFramebuffers(stencil_ ? 2 : 1, fbos);
    bool complete = true;
    if (stencil_) {
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        // Drawn without the depth-stencil buffer, except by passes that draw masks (GraphicsDevice::StencilTwin).
        glBindFramebuffer(GL_FRAMEBUFFER, fbos[1]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbos[0]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) Log::Error("A render texture's framebuffer is incomplete");
    fbo_ = fbos[0];
    stencilFbo_ = fbos[1];
    depthRb_ = rb;
    GraphicsDevice::SetStencilTwin(fbo_, stencilFbo_);
    fboGeneration_ = GraphicsDevice::generation();
    if (fresh) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    return fbo_;
}

void RenderTexture::Clear(Color c) {
    GLuint fbo = framebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, GraphicsDevice::StencilTwin(fbo));
    glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (auto* d = GraphicsDevice::Instance()) glBindFramebuffer(GL_FRAMEBUFFER, d->screenFramebuffer());
}

void RenderTexture::Release() {
    if (fbo_ && GraphicsDevice::Instance() && fboGeneration_ == GraphicsDevice::generation()) {
        GraphicsDevice::SetStencilTwin(fbo_, 0);
        GLuint fbos[2] = {fbo_, stencilFbo_}, rb = depthRb_;
        glDeleteFramebuffers(2, fbos);
        glDeleteRenderbuffers(1, &rb);
    }
    fbo_ = stencilFbo_ = depthRb_ = 0;
    Forget();
}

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
