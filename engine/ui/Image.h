#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A sprite in a UI rect: stretched, 9-sliced, tiled or partly filled; a plain rect in its colour when it
// has no sprite. A sprite set by name is drawn by the sprite cache at the height it covers on screen.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial90: BottomLeft 0, TopLeft 1,
    // TopRight 2, BottomRight 3. Radial180 and Radial360: Bottom 0, Left 1, Top 2, Right 3.
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;
    // A simple sprite without a material, whose picture does not change, is drawn as a stack of bands around its visible texels,
    // leaving out the clear ones around a round picture: the same pixels for less fill (each band keeps
    // the sprite's mapping, and a margin of a texel keeps what its filtering reaches).
    bool useSpriteMesh = false;

    const std::shared_ptr<Sprite>& sprite() const;
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // By name from the sprite cache (e.g. "Button_Round_Blue", "emoji:🐶").
    void SetSprite(const std::string& name);
    const std::string& spriteName() const { return spriteName_; }
    void SetFillAmount(float v);
    // Sizes the rect to the sprite's own size in canvas units.
    void SetNativeSize();

    void Populate(const UiDrawArgs& args) override;
    Vec2 PreferredSize() const override;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<Image>(); }

private:
    Rect DrawRect(const Rect& r, const Sprite* s) const;
    const Sprite* SpriteFor(float pixelHeight) const;

    std::shared_ptr<Sprite> sprite_;
    std::string spriteName_;
    mutable std::shared_ptr<Sprite> sized_; // the named sprite at the last drawn resolution
    mutable int sizedHeight_ = 0;
    // The visible bands of the sprite they were found for: per band its bottom and top and its left and
    // right edge, as fractions of the sprite's rect; empty when not found (yet).
    struct Band {
        float y0, y1, x0, x1;
    };
    const std::vector<Band>* BandsFor(const Sprite& s) const;
    mutable uint64_t bandsTexture_ = 0; // the texture and part they were found in
    mutable Rect bandsRect_;
    mutable std::vector<Band> bands_;
};

// A texture (a picture, a render texture, a video frame) in a UI rect, showing its uvRect part.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
    void Populate(const UiDrawArgs& args) override;
    void SetNativeSize();
};

} // namespace engine::ui
