#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/render/Texture.h"

namespace engine {

struct SpriteTrim;

// A region of a texture drawn as a quad. `rect` is in texture pixels (origin bottom-left), `pivot` is
// normalised within the rect, `border` (left, bottom, right, top in pixels) drives 9-slicing.
class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.f, Vec4 border = {});
    // The whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.f);

    std::string name;
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    // The pivot in pixels from the rect's bottom-left corner.
    Vec2 pivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    float pixelsPerUnit() const { return ppu_; }
    Vec4 border() const { return border_; }
    bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
    // Local bounds in world units around the pivot.
    Bounds bounds() const;
    // Size in world units.
    Vec2 size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
    // UV corners of the rect (u0, v0, u1, v1).
    Vec4 uvRect() const;
    // The parts of the rect holding visible texels, drawn instead of the whole rect when set (see
    // TrimSprite); null draws the whole rect.
    const SpriteTrim* trim() const { return trim_.get(); }
    void SetTrim(std::shared_ptr<const SpriteTrim> trim) { trim_ = std::move(trim); }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float ppu_ = 100.f;
    Vec4 border_;
    std::shared_ptr<const SpriteTrim> trim_;
};

} // namespace engine
