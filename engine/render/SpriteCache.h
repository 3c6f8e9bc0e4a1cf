#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Image.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws the named picture at `pixelHeight` pixels tall into `out`; false when the name is unknown.
// The procedural art library plugs in here.
using SpriteSource = std::function<bool(const std::string& name, int pixelHeight, Image& out)>;

// Sprites by name, drawn once per name and size and kept. An unknown name gets a visible labelled-looking
// placeholder (magenta and white checks with a dark frame) and one log line.
class SpriteCache {
public:
    static void SetSource(SpriteSource source);
    static std::shared_ptr<Sprite> Get(const std::string& name, int pixelHeight = 128, float pixelsPerUnit = 100.f);
    static void Clear();
    static Image Placeholder(int width, int height);
};

} // namespace engine
