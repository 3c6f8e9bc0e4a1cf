#include "engine/assets/SpriteArt.h"

#include "engine/assets/TextRasterizer.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

namespace engine {

namespace {

constexpr const char* kEmojiPrefix = "emoji:";
constexpr const char* kTextPrefix = "text:";
constexpr int kMaxPixels = 4096;

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

struct Registry {
    std::mutex mutex;
    std::map<std::string, SpriteRecipe> recipes;
    // Shared while anyone holds the picture (the sprite cache's textures do); a picture nobody holds is
    // drawn again when asked for, so art of screens left behind does not stay in memory.
    std::map<std::pair<std::string, int>, std::weak_ptr<const Image>> cache;
    int insertsSinceSweep = 0;
    std::set<std::string> reportedMissing;
};

thread_local bool registeringStarters = false;

// The starter recipes arrive before any lookup, and before a game's own Register so a game can
// replace one of them.
Registry& TheRegistry() {
    static Registry registry;
    static std::once_flag starters;
    if (!registeringStarters)
        std::call_once(starters, [] {
            registeringStarters = true;
            RegisterStarterArt();
            RegisterParallaxTiles();
            RegisterFlaskArt();
            RegisterPuzzleArt();
            registeringStarters = false;
        });
    return registry;
}

SpriteRecipe EmojiRecipe(const std::string& text) {
    SpriteRecipe r;
    r.draw = [text](ArtPainter& p) { p.DrawEmoji(text, p.Width() / 2, p.Height() / 2, p.Width()); };
    return r;
}

SpriteRecipe TextRecipe(const std::string& label) {
    // Wide enough for the label at the design height, with room for the outline.
    const float design = 100;
    float width = TextRasterizer::Shared().Measure(label, int(design * 0.7f)) + design * 0.3f;
    SpriteRecipe r;
    r.pixelsPerUnit = design;
    r.height = 1;
    r.width = std::max(width / design, 0.3f);
    r.draw = [label](ArtPainter& p) {
        p.DrawText(label, p.Width() / 2, p.Height() / 2, p.Height() * 0.7f, PaintColor::Hex(0xFFFFFFFF),
                   PaintColor::Hex(0x3B2A6BFF), p.Height() * 0.06f);
    };
    return r;
}

} // namespace

void SpriteArt::Register(const std::string& name, SpriteRecipe recipe) {
    Registry& reg = TheRegistry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    reg.recipes[name] = std::move(recipe);
    // A new recipe replaces whatever was drawn under the name before.
    for (auto it = reg.cache.begin(); it != reg.cache.end();)
        it = it->first.first == name ? reg.cache.erase(it) : std::next(it);
}

bool SpriteArt::Has(const std::string& name) {
    if (StartsWith(name, kEmojiPrefix) || StartsWith(name, kTextPrefix)) return true;
    Registry& reg = TheRegistry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    return reg.recipes.count(name) > 0;
}

SpriteRecipe SpriteArt::Recipe(const std::string& name) {
    if (StartsWith(name, kEmojiPrefix)) return EmojiRecipe(name.substr(6));
    if (StartsWith(name, kTextPrefix)) return TextRecipe(name.substr(5));
    Registry& reg = TheRegistry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    auto it = reg.recipes.find(name);
    return it == reg.recipes.end() ? SpriteRecipe{} : it->second;
}

std::vector<std::string> SpriteArt::Names() {
    Registry& reg = TheRegistry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    std::vector<std::string> names;
    for (const auto& [name, recipe] : reg.recipes) names.push_back(name);
    return names;
}

void SpriteArt::ClearCache() {
    Registry& reg = TheRegistry();
    std::lock_guard<std::mutex> lock(reg.mutex);
    reg.cache.clear();
}

std::shared_ptr<const Image> SpriteArt::Render(const std::string& name, int pixelHeight) {
    pixelHeight = std::clamp(pixelHeight, 1, kMaxPixels);
    Registry& reg = TheRegistry();
    {
        std::lock_guard<std::mutex> lock(reg.mutex);
        auto it = reg.cache.find({name, pixelHeight});
        if (it != reg.cache.end()) {
            if (auto held = it->second.lock()) return held;
        }
    }
    // Drawn outside the lock so one slow recipe does not hold up other threads.
    SpriteRecipe recipe = Recipe(name);
    std::shared_ptr<const Image> image;
    if (recipe.draw) {
        image = std::make_shared<const Image>(DrawRecipe(recipe, pixelHeight));
    } else {
        bool first;
        {
            std::lock_guard<std::mutex> lock(reg.mutex);
            first = reg.reportedMissing.insert(name).second;
        }
        if (first) Log::Warning("sprite art: no recipe named \"" + name + "\"; drawing a placeholder");
        image = std::make_shared<const Image>(PlaceholderArt(name, pixelHeight));
    }
    std::lock_guard<std::mutex> lock(reg.mutex);
    // Entries whose picture has gone are swept now and then, so the map does not grow with them.
    if (++reg.insertsSinceSweep >= 256) {
        reg.insertsSinceSweep = 0;
        std::erase_if(reg.cache, [](const auto& entry) { return entry.second.expired(); });
    }
    auto& slot = reg.cache[std::make_pair(name, pixelHeight)];
    // Another thread may have drawn the same picture meanwhile: hand out the one already shared.
    if (auto held = slot.lock()) return held;
    slot = image;
    return image;
}

int SpriteArt::PixelWidth(const SpriteRecipe& recipe, int pixelHeight) {
    float designW = std::max(recipe.width * recipe.pixelsPerUnit, 1.0f);
    float designH = std::max(recipe.height * recipe.pixelsPerUnit, 1.0f);
    return std::clamp(int(std::lround(pixelHeight * designW / designH)), 1, kMaxPixels);
}

Image DrawRecipe(const SpriteRecipe& recipe, int pixelHeight) {
    float designW = std::max(recipe.width * recipe.pixelsPerUnit, 1.0f);
    float designH = std::max(recipe.height * recipe.pixelsPerUnit, 1.0f);
    int pixelWidth = SpriteArt::PixelWidth(recipe, pixelHeight);
    ArtPainter painter(pixelWidth, pixelHeight, designW, designH);
    if (recipe.draw) recipe.draw(painter);
    return painter.ToImage();
}

Image PlaceholderArt(const std::string& name, int pixelHeight) {
    int size = std::max(pixelHeight, 1);
    ArtPainter p(size, size, 100, 100);
    p.Clear(PaintColor::Hex(0xFFFFFFFF));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y) % 2 == 0)
                p.Fill(ArtPath::Polygon({x * 12.5f, y * 12.5f, (x + 1) * 12.5f, y * 12.5f, (x + 1) * 12.5f,
                                         (y + 1) * 12.5f, x * 12.5f, (y + 1) * 12.5f}),
                       Paint::Solid(PaintColor::Hex(0xFF00FFFF)));
    // The name shrinks to fit the width so long names stay readable.
    float height = 18;
    float measured = TextRasterizer::Shared().Measure(name, 100) / 100 * height;
    if (measured > 92) height *= 92 / measured;
    p.DrawText(name, 50, 50, height, PaintColor::Hex(0x000000FF), PaintColor::Hex(0xFFFFFFFF), 2.5f);
    return p.ToImage();
}

} // namespace engine
