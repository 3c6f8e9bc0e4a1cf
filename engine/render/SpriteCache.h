#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Image.h"
#include "engine/render/Sprite.h"

namespace engine {

// A named picture drawn for the cache: the pixels, where the pivot is (0..1 from the left and the
// bottom), the 9-slice border in its pixels, and how tall it is in world units (0: use the caller's
// pixels per unit), so a sprite keeps its world size whatever pixel height it was drawn at.
struct SpriteArtwork {
    std::shared_ptr<const Image> image;
    Vec2 pivot{0.5f, 0.5f};
    Vec4 border{};
    float worldHeight = 0.f;
};

// Draws the named picture `pixelHeight` pixels tall; false when the name is unknown. The procedural art
// library plugs in here.
using SpriteSource = std::function<bool(const std::string& name, int pixelHeight, SpriteArtwork& out)>;

// Sprites by name, drawn once per name and size and kept while in use. The source is the procedural art
// library (SpriteArt) unless another is set. A name the source does not know gets a visible placeholder
// (magenta and white checks in a dark frame) and one log line.
class SpriteCache {
public:
    // Null goes back to the art library.
    static void SetSource(SpriteSource source);
    static std::shared_ptr<Sprite> Get(const std::string& name, int pixelHeight = 128, float pixelsPerUnit = 100.f);
    static void Clear();
    // Drops the sprites nobody but the cache holds, except the most recently asked-for ones up to
    // `keepBytes` of pixels (so a screen shown again soon, or art shared by screens, is not redrawn).
    // Answers the bytes of pixels dropped.
    static size_t ReleaseUnused(size_t keepBytes);
    // Pixels of every sprite the cache holds, in bytes (what it drew, not what the GPU keeps).
    static size_t Bytes();
    static Image Placeholder(int width, int height);
};

} // namespace engine
