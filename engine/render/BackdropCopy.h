#pragma once
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderTexture;

// A backdrop that only ever moves by translation (a scrolling strip, a tiled sky), drawn as copies of a
// picture of it made once at the screen's scale instead of shading its layers every frame: the software
// rasteriser shades a full-screen textured quad in about 8 ms and copies the same pixels in 0.15 ms.
//
// `drawContent` draws what the picture holds (opaque layers and those blended over them that move with
// them), in world units, as they stand when the picture is made. Each frame the copies are placed where
// the content has moved to since, snapped to whole pixels (at most half a pixel off, which no one sees
// at 60 frames a second), inside `window`, the part of this object's plane it covers (local units, under
// its transform's position and scale). The picture is made again when the screen's scale changes or
// after Invalidate. Where the content cannot be copied (a turned or perspective view, a picture with
// see-through pixels) it is drawn as it is, by `drawContent`, every frame.
class BackdropCopy : public Renderer {
public:
    BackdropCopy();
    ~BackdropCopy() override;

    std::function<void(DrawContext&)> drawContent;
    // A point that moves with the content (world units), read every frame. Along a repeating axis the
    // content one period right of it (and up) must be drawn by drawContent whenever the picture is made.
    std::function<Vec2()> contentPosition;
    // The content repeats every period units along x and y (0: it does not repeat that way; then the
    // picture holds the window's extent along that axis as it was when made).
    Vec2 period{0, 0};
    // Local units; a side may reach far past the screen (only what shows is copied).
    Rect window{-1e4f, -1e4f, 2e4f, 2e4f};

    void Invalidate() { built_ = false; }
    // Whether the last frame drew it as copies (false: as its content, or not yet drawn).
    bool copying() const { return copying_; }
    // The picture's size in pixels (0 before it is made).
    int pictureWidth() const;
    int pictureHeight() const;

    Bounds bounds() const override;
    void Emit(DrawContext& ctx) override;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<BackdropCopy>(); }

private:
    bool Build(DrawContext& ctx, float anchorX, float anchorY, const float window[4]);

    std::shared_ptr<RenderTexture> picture_;
    bool built_ = false, copying_ = false, cannotCopy_ = false;
    float scaleX_ = 0, scaleY_ = 0;   // pixels a unit when the picture was made
    float offsetX_ = 0, offsetY_ = 0; // the picture's first pixel less the content's point, in pixels, then
    uint32_t generation_ = 0;
};

} // namespace engine
