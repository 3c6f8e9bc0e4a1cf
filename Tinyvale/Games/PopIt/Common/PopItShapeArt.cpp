/*
 * Builds pop-its from drawn art: a shape's mask yields the body image and the bubble layout, which
 * are then sized to the world height a game asks for. ShapeArt prepares the part that doesn't
 * depend on size, with lengths as fractions of the mask's height, and caches it by name.
 * AddShapeBody and BuildBubbleRows multiply those fractions by worldHeight, and BuildShapePopIt
 * joins them into a root with a handler and bubbles that can be popped.
 */
#include "Tinyvale/Games/PopIt/Common/PopItShapeArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "Tinyvale/Games/PopIt/Common/PopHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopItObjectHandler.h"
#include "engine/assets/SpriteArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace PopItGames::Common::Scripts {

namespace {
// Pixels per world unit for bubble sprites, so a bubble 0.5 across is drawn at 50 pixels.
constexpr float kBubblePpu = 100;
}

// The cache goes by name alone, so a second spec with the same name gets the first one's art
// whatever its other fields say. The lock is held through the build, which keeps two threads from
// building one shape twice. Entries are never removed and sit behind unique_ptr, so the returned
// reference stays valid.
const PopItShapeArt& ShapeArt(const PopItShapeSpec& spec) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<PopItShapeArt>> built;
    std::lock_guard<std::mutex> guard(lock);
    auto& slot = built[spec.name];
    if (slot) return *slot;
    slot = std::make_unique<PopItShapeArt>();
    PopItShapeArt& art = *slot;
    art.name = spec.name;
    art.bodySprite = "PopItBody_" + spec.name;
    if (spec.mask) art.mask = spec.mask();
    if (art.mask.Empty()) {
        engine::Log::Warning("pop-it shape " + spec.name + " has an empty mask: a plain round body stands in");
        art.mask = engine::ShapeMask::FromOutline(engine::ArtPath::Circle(64, 64, 60), 128, 128);
    }
    art.layout = engine::LayOutBubbles(art.mask, spec.bubbles);
    auto body = std::make_shared<engine::BubbleBody>(
        engine::DrawBubbleBody(art.mask, {spec.body.r, spec.body.g, spec.body.b, spec.body.a}, spec.grow));
    // Sizes are relative to the mask, not the body image: a 128 pixel mask whose body image is 140
    // pixels high gives a bodyHeight of about 1.09.
    const float h = static_cast<float>(art.mask.height);
    art.bodyWidth = static_cast<float>(body->image.width) / h;
    art.bodyHeight = static_cast<float>(body->image.height) / h;
    engine::SpriteRecipe r;
    r.width = art.bodyWidth;
    r.height = art.bodyHeight;
    r.pixelsPerUnit = h;
    r.draw = [body](engine::ArtPainter& p) { p.DrawImage(body->image, 0, 0, p.Width(), p.Height()); };
    engine::SpriteArt::Register(art.bodySprite, r);
    // This pointer aims at the image but shares ownership of the whole BubbleBody, so the pixels
    // live as long as anyone holds it.
    art.bodyImage = std::shared_ptr<const engine::Image>(body, &body->image);
    return art;
}

PopSprite BubbleSprites(const std::string& colour, float worldDiameter) {
    int px = std::max(16, static_cast<int>(worldDiameter * kBubblePpu));
    return {engine::SpriteCache::Get("Popit_Bubble_" + colour, px, kBubblePpu),
            engine::SpriteCache::Get("Popit_Bubble_" + colour + "_Popped", px, kBubblePpu)};
}

std::vector<engine::GameObject*> BuildBubbleRows(engine::Transform* parent, const engine::BubbleLayout& layout,
                                                 float worldHeight, const std::function<PopSprite(int)>& sprites,
                                                 int sortingOrder,
                                                 const std::function<void(engine::GameObject&, float)>& dress) {
    std::vector<engine::GameObject*> rows;
    const float diameter = layout.bubbleDiameter * worldHeight;
    int r = 0;
    for (const auto& row : layout.rows) {
        auto* rowGo = engine::GameObject::Create("Row " + std::to_string(r), parent);
        PopSprite look = sprites ? sprites(r) : PopSprite{};
        for (engine::Vec2 c : row) {
            auto* b = engine::GameObject::Create("Bubble", rowGo->transform());
            b->transform()->SetLocalPosition({c.x * worldHeight, c.y * worldHeight, 0});
            auto* sr = b->AddComponent<engine::SpriteRenderer>();
            sr->sprite = look.normal;
            sr->sortingOrder = sortingOrder;
            // The scale comes from the sprite's real height, so a bubble gets the layout's
            // diameter whatever size its sprite has: a sprite 0.6 high and a diameter of 0.3 give
            // a scale of 0.5. Without a sprite the scale is 1.
            float natural = sr->sprite ? sr->sprite->size().y : diameter;
            float k = natural > 0 ? diameter / natural : 1.f;
            b->transform()->SetLocalScale({k, k, 1});
            // The diameter is passed in the bubble's local units, 0.3 / 0.5 = 0.6 in that case,
            // because the transform's scale will shrink whatever is sized from it.
            if (dress) dress(*b, diameter / k);
        }
        rows.push_back(rowGo);
        ++r;
    }
    return rows;
}

void AddShapeBody(engine::GameObject& go, const PopItShapeArt& art, float worldHeight, int sortingOrder) {
    auto* sr = go.GetComponent<engine::SpriteRenderer>();
    if (!sr) sr = go.AddComponent<engine::SpriteRenderer>();
    sr->sortingOrder = sortingOrder;
    // worldHeight is a divisor below, so zero or less stops here with the sprite left as it was.
    if (!art.bodyImage || worldHeight <= 0) return;
    // An art sprite keeps its recipe's world size, so each size a game asks for is a recipe of its own.
    std::string name = art.bodySprite + "_" + std::to_string(static_cast<int>(std::lround(worldHeight * 100)));
    // The name rounds to hundredths of a unit, so heights 2.5 and 2.504 share the suffix _250 and
    // whichever is registered first sets the size for both.
    if (!engine::SpriteArt::Has(name)) {
        engine::SpriteRecipe r;
        r.width = art.bodyWidth * worldHeight;
        r.height = art.bodyHeight * worldHeight;
        // The pixel count stays that of the body image while the world size changes: a 128 pixel
        // mask at height 2 has 64 pixels per unit.
        r.pixelsPerUnit = static_cast<float>(art.mask.height) / worldHeight;
        auto image = art.bodyImage;
        r.draw = [image](engine::ArtPainter& p) { p.DrawImage(*image, 0, 0, p.Width(), p.Height()); };
        engine::SpriteArt::Register(name, r);
    }
    int px = std::max(8, static_cast<int>(std::lround(art.bodyHeight * static_cast<float>(art.mask.height))));
    sr->sprite = engine::SpriteCache::Get(name, px, static_cast<float>(art.mask.height) / worldHeight);
}

engine::ShapeMask PolygonMask(const std::vector<engine::Vec2>& unitOutline, int pixels) {
    // The outline is centred on 0 with y pointing up, while image rows run down, hence the minus
    // for y. The 0.98 leaves a thin margin: at 128 pixels the point (0.5, 0.5) lands at about
    // (126.7, 1.3).
    const float half = pixels / 2.f, span = pixels * 0.98f;
    std::vector<float> xy;
    for (engine::Vec2 p : unitOutline) xy.push_back(half + p.x * span), xy.push_back(half - p.y * span);
    return engine::ShapeMask::FromOutline(engine::ArtPath::Polygon(xy), pixels, pixels);
}

engine::SpriteRenderer* AddSizedArt(engine::GameObject& go, const std::string& art, float worldHeight, int order) {
    auto* sr = go.AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::SpriteCache::Get(art, std::max(16, static_cast<int>(worldHeight * 100)), 100);
    sr->sortingOrder = order;
    // The scale gives the requested height for art whose recipe is one unit high. The pixel count
    // above grows with it, 300 for a height of 3, so large art isn't stretched from a small
    // bitmap.
    go.transform()->SetLocalScale({worldHeight, worldHeight, 1});
    return sr;
}

engine::ParticleSystem* AddParticleEffect(engine::Transform* parent, const std::string& name, const std::string& preset,
                                          engine::Vec3 localPosition) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    engine::ParticlePresets::Configure(*ps, preset);
    // Set after the preset so that these values win: the effect waits to be played and then runs
    // once.
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    return ps;
}

PopItObjectHandler* BuildShapePopIt(engine::GameObject& root, const PopItShapeArt& art, float worldHeight,
                                    const std::vector<std::string>& rowColours, int sortingOrder) {
    AddShapeBody(root, art, worldHeight, sortingOrder);
    auto* handler = root.AddComponent<PopItObjectHandler>();
    const float diameter = art.layout.bubbleDiameter * worldHeight;
    auto colourOf = [&](int row) {
        // Colours repeat when there are more rows than colours: with two colours, rows 0 and 2
        // match.
        return rowColours.empty() ? std::string("Pink") : rowColours[static_cast<size_t>(row) % rowColours.size()];
    };
    auto rows = BuildBubbleRows(root.transform(), art.layout, worldHeight,
                                [&](int row) { return BubbleSprites(colourOf(row), diameter); }, sortingOrder + 1,
                                [](engine::GameObject& b, float localDiameter) {
                                    auto* pop = b.AddComponent<PopHandler>();
                                    // PopHandler::Awake reads both fields when it sizes the
                                    // collider, so they must be in place before it runs.
                                    pop->_setCustomColliderSize = true;
                                    pop->_customColliderSize = 0.5f * localDiameter;
                                });
    // One entry per row, in row order, and needed before the handler's Init, which passes the list
    // to SetUpRows.
    for (size_t r = 0; r < rows.size(); ++r) handler->popSprites.push_back(BubbleSprites(colourOf(static_cast<int>(r)), diameter));
    return handler;
}

} // namespace PopItGames::Common::Scripts
