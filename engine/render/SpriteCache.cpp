#include "engine/render/SpriteCache.h"

#include <map>
#include <set>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
struct CacheState {
    SpriteSource source;
    std::map<std::tuple<std::string, int, float>, std::shared_ptr<Sprite>> sprites;
    std::set<std::string> warned;
};
CacheState& state() {
    static CacheState s;
    return s;
}
} // namespace

void SpriteCache::SetSource(SpriteSource source) {
    state().source = std::move(source);
    state().sprites.clear();
}

void SpriteCache::Clear() {
    state().sprites.clear();
    state().warned.clear();
}

Image SpriteCache::Placeholder(int w, int h) {
    Image img(std::max(w, 1), std::max(h, 1));
    int cell = std::max(2, std::min(img.width, img.height) / 4);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            bool frame = x < 2 || y < 2 || x >= img.width - 2 || y >= img.height - 2;
            bool check = ((x / cell) + (y / cell)) % 2 == 0;
            img.SetPixel(x, y, frame ? 0x202020FFu : (check ? 0xFF00FFFFu : 0xFFFFFFFFu));
        }
    return img;
}

std::shared_ptr<Sprite> SpriteCache::Get(const std::string& name, int pixelHeight, float ppu) {
    auto& s = state();
    pixelHeight = std::clamp(pixelHeight, 1, 4096);
    auto key = std::make_tuple(name, pixelHeight, ppu);
    if (auto it = s.sprites.find(key); it != s.sprites.end()) return it->second;
    Image img;
    bool found = s.source && s.source(name, pixelHeight, img) && !img.Empty();
    if (!found) {
        if (s.warned.insert(name).second) Log::Warning("Unknown sprite \"" + name + "\"; drawing a placeholder");
        img = Placeholder(pixelHeight, pixelHeight);
    }
    auto sprite = Sprite::FromTexture(Texture2D::FromImage(std::move(img), name), ppu);
    sprite->name = name;
    s.sprites[key] = sprite;
    return sprite;
}

} // namespace engine
