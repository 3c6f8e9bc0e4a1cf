#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, R8 };

// A texture that cameras and draw calls render into; sprites and materials can then use it as a texture.
// R8 keeps one channel: drawn coverage accumulates in it, and as a texture it reads as white with that alpha.
class RenderTexture : public Texture {
public:
    // Without `stencil` its framebuffer has no depth-stencil buffer (a picture only ever copied from or
    // drawn into without masks), which saves four bytes a pixel.
    RenderTexture(int w, int h, RenderTextureFormat format = RenderTextureFormat::ARGB32, bool stencil = true);
    ~RenderTexture() override;
    static std::shared_ptr<RenderTexture> Create(int w, int h, RenderTextureFormat format = RenderTextureFormat::ARGB32);

    RenderTextureFormat format() const { return format_; }
    // The framebuffer to draw into, made on first use.
    uint32_t framebuffer();
    void Clear(Color color = Color::Clear());
    void Release();
    uint32_t copyFramebuffer() const override;
    // Reads the content; an R8 target reads as grey.
    bool ReadPixels(Image& out) override;
    bool SavePng(const std::string& path);

protected:
    void Upload() override;
    bool singleChannel() const override { return format_ == RenderTextureFormat::R8; }

private:
    RenderTextureFormat format_;
    bool stencil_ = true;
    uint32_t fbo_ = 0, fboGeneration_ = 0;
};

} // namespace engine
