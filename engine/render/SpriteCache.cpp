#include "engine/render/SpriteCache.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/SpriteArt.h"
#include "engine/core/BackgroundJob.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// Where the recipe puts the pivot and the 9-slice border, and its world height, at that pixel height.
void Layout(const SpriteRecipe& recipe, int pixelHeight, SpriteArtwork& out) {
    out.pivot = {recipe.pivotX, recipe.pivotY};
    out.worldHeight = recipe.draw ? recipe.height : 0.f;
    if (recipe.draw && recipe.height > 0 && recipe.pixelsPerUnit > 0) {
        float toPixels = static_cast<float>(pixelHeight) / (recipe.height * recipe.pixelsPerUnit);
        out.border = {recipe.sliceLeft * toPixels, recipe.sliceBottom * toPixels, recipe.sliceRight * toPixels,
                      recipe.sliceTop * toPixels};
    }
}

// Until told otherwise the cache draws with the procedural art library.
bool FromSpriteArt(const std::string& name, int pixelHeight, SpriteArtwork& out) {
    SpriteRecipe recipe = SpriteArt::Recipe(name);
    out.image = SpriteArt::Render(name, pixelHeight);
    Layout(recipe, pixelHeight, out);
    return out.image && !out.image->Empty();
}

bool BackgroundPainting() {
    const char* env = std::getenv("TINYVALE_PAINT_IN_BACKGROUND");
    return !env || std::string(env) != "0";
}

struct Entry {
    std::shared_ptr<Sprite> sprite;
    size_t bytes = 0;
    uint64_t lastUse = 0;
};

struct CacheState {
    SpriteSource source = FromSpriteArt;
    // The art library's pictures are painted on background threads: their size is known from the
    // recipe, and the picture is needed only when the texture is first uploaded.
    // TINYVALE_PAINT_IN_BACKGROUND=0 paints them on the spot (to compare).
    bool paintInBackground = BackgroundPainting();
    // Looked up by a key of references (std::less<>): asking for a kept sprite copies no name.
    std::map<std::tuple<std::string, int, float>, Entry, std::less<>> sprites;
    std::set<std::string> warned;
    uint64_t uses = 0;
    size_t bytes = 0;
};
CacheState& state() {
    static CacheState s;
    return s;
}
} // namespace

void SpriteCache::SetSource(SpriteSource source) {
    state().paintInBackground = !source && BackgroundPainting();
    state().source = source ? std::move(source) : SpriteSource(FromSpriteArt);
    state().sprites.clear();
    state().bytes = 0;
}

void SpriteCache::Clear() {
    state().sprites.clear();
    state().warned.clear();
    state().bytes = 0;
}

size_t SpriteCache::Bytes() { return state().bytes; }

size_t SpriteCache::ReleaseUnused(size_t keepBytes) {
    auto& s = state();
    using Iter = decltype(s.sprites)::iterator;
    std::vector<Iter> unused;
    for (auto it = s.sprites.begin(); it != s.sprites.end(); ++it)
        if (it->second.sprite.use_count() == 1) unused.push_back(it);
    std::sort(unused.begin(), unused.end(), [](Iter a, Iter b) { return a->second.lastUse > b->second.lastUse; });
    size_t kept = 0, released = 0;
    for (Iter it : unused) {
        if (kept + it->second.bytes <= keepBytes) {
            kept += it->second.bytes;
            continue;
        }
        released += it->second.bytes;
        s.bytes -= it->second.bytes;
        s.sprites.erase(it);
    }
    return released;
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

std::shared_ptr<Sprite> SpriteAtlasAsset::GetSprite(std::string_view sprite, int pixelHeight, float pixelsPerUnit) const {
    if (!Has(sprite)) {
        Log::Warning("Sprite atlas \"" + name + "\" has no sprite \"" + std::string(sprite) + "\"");
        return nullptr;
    }
    return SpriteCache::Get(std::string(sprite), pixelHeight, pixelsPerUnit);
}

std::shared_ptr<Sprite> SpriteCache::Get(const std::string& name, int pixelHeight, float pixelsPerUnit) {
    auto& s = state();
    pixelHeight = std::clamp(pixelHeight, 1, 4096);
    if (auto it = s.sprites.find(std::tuple<const std::string&, int, float>(name, pixelHeight, pixelsPerUnit)); it != s.sprites.end()) {
        it->second.lastUse = ++s.uses;
        return it->second.sprite;
    }
    SpriteArtwork art;
    std::shared_ptr<Texture2D> texture;
    int width = 0, height = 0;
    bool found = false;
    if (s.paintInBackground) {
        SpriteRecipe recipe = SpriteArt::Recipe(name);
        if (recipe.draw) {
            Layout(recipe, pixelHeight, art);
            width = SpriteArt::PixelWidth(recipe, pixelHeight), height = pixelHeight;
            auto job = BackgroundWork::Start<Texture2D::Painted>([name, pixelHeight] {
                Texture2D::Painted painted;
                painted.image = SpriteArt::Render(name, pixelHeight);
                // The texture can draw the picture again (below), so only the GPU's pixels wait for the
                // upload: half the memory of a screen's pictures painted before it first draws them.
                if (painted.image) painted.gpu = Texture2D::GpuPixels(*painted.image), painted.image.reset();
                return painted;
            });
            texture = Texture2D::FromPainting(width, height, std::move(job), name);
            found = true;
        }
    }
    if (!texture) {
        found = s.source && s.source(name, pixelHeight, art) && art.image && !art.image->Empty();
        if (!found) {
            if (s.warned.insert(name).second) Log::Warning("Unknown sprite \"" + name + "\"; drawing a placeholder");
            art = SpriteArtwork{std::make_shared<Image>(Placeholder(pixelHeight, pixelHeight))};
        }
        width = art.image->width, height = art.image->height;
        // The texture shares the drawn picture rather than copying it.
        texture = Texture2D::FromShared(std::move(art.image), name);
    }
    const bool redrawable = found;
    float ppu = art.worldHeight > 0 ? static_cast<float>(height) / art.worldHeight : pixelsPerUnit;
    Rect rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    size_t bytes = static_cast<size_t>(width) * height * 4;
    // Once on the GPU the pixels are needed here only to be read back, and the source draws them again.
    if (redrawable)
        texture->DropPictureAfterUpload([source = s.source, name, pixelHeight]() -> std::shared_ptr<const Image> {
            SpriteArtwork again;
            return source && source(name, pixelHeight, again) ? again.image : nullptr;
        });
    auto sprite = Sprite::Create(std::move(texture), rect, art.pivot, ppu, art.border);
    sprite->name = name;
    s.sprites[std::make_tuple(name, pixelHeight, pixelsPerUnit)] = Entry{sprite, bytes, ++s.uses};
    s.bytes += bytes;
    return sprite;
}

} // namespace engine
