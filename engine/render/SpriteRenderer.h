#pragma once
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {

// Draws a sprite, tinted by `color` (alpha included), optionally mirrored, at its natural size or
// 9-sliced/tiled to `size` (world units).
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    // Drawn with its origin on the nearest whole pixel of the target (a view that neither turns nor
    // leans), and a turned sprite with its turn and scale on steps of a pixel at its corners: a slow
    // drift, bob or sway then changes the drawn geometry only when it crosses a pixel, so the frames
    // between draw nothing again, instead of the sprite's whole box each frame for a fraction of a
    // pixel. At most half a pixel off where it is (a pixel at a turned sprite's corners).
    bool pixelSnap = false;

    Bounds bounds() const override;
    bool cullable() const override { return true; }
    // Bounds in the object's own space.
    Bounds localBounds() const;
    void Emit(DrawContext& ctx) override;
    const Texture* sortTexture() const override;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<SpriteRenderer>(); }
};

} // namespace engine
