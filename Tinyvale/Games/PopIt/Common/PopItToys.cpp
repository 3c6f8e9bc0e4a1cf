/*
 * Builds the pop-it toys from a table of looks. RegisterPopItToys registers a body picture and a
 * template for each look; instantiating the template runs BuildToy, which asks BubbleRows for the
 * bubble centres and makes one child object per row. BubbleRows lays a staggered grid over the
 * shape and keeps the centres that Inside accepts. Shapes are worked out at radius 1 and scaled by
 * kToyRadius. The order of a toy's children must match the order of its _popSprites, because
 * PopItToyHandler pairs them by index.
 */
#include "Tinyvale/Games/PopIt/Common/PopItToys.h"

#include <cmath>

#include "Tinyvale/Games/PopIt/Common/PopHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopItToyHandler.h"
#include "engine/assets/SpriteArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace PopItGames::Common::Scripts {

namespace {

constexpr float kPi = 3.14159265f;
// Pixels asked for per world unit, so a bubble 0.91 units wide is requested at 91 pixels.
constexpr float kPpu = 100;

// Tells whether a bubble centred at p belongs in the shape of radius 1. The limits are tighter
// than the drawn body to leave room for the bubble's own half width, about 0.127: the circle stops
// at 0.8 while its body reaches 92 of 100 pixels. Changing a limit means checking it against
// DrawBody.
bool Inside(PopItShape shape, engine::Vec2 p) {
    float x = p.x, y = p.y;
    switch (shape) {
    case PopItShape::Circle: return x * x + y * y <= 0.8f * 0.8f;
    case PopItShape::Square: return std::fabs(x) <= 0.74f && std::fabs(y) <= 0.74f;
    case PopItShape::Hexagon: {
        // Taking absolute values folds the hexagon onto one quadrant, where two edges are enough:
        // the flat top and the slanted side, both 0.7 from the centre.
        float ax = std::fabs(x), ay = std::fabs(y);
        return ay <= 0.7f && 0.866f * ax + 0.5f * ay <= 0.7f;
    }
    case PopItShape::Heart: {
        // The body the art draws: two round lobes and the point below them, taken in a little for its
        // rim. A bubble goes in only where its whole disc fits, so none crosses the dip between the lobes.
        auto in = [](float px, float py) {
            auto lobe = [&](float cx) { return (px - cx) * (px - cx) + (py - 0.2f) * (py - 0.2f) <= 0.45f * 0.45f; };
            if (lobe(-0.47f) || lobe(0.47f)) return true;
            // The point: below the lobes' widest line, inside the lines from their sides to the tip.
            const float top = 0.15f, tip = -0.86f, half = 0.9f;
            if (py > top || py < tip) return false;
            // The allowed half width shrinks evenly from 0.9 at the top to 0 at the tip; halfway
            // down, at py = -0.355, it is 0.45.
            return std::fabs(px) <= half * (py - tip) / (top - tip);
        };
        // About half a bubble's width at the spacing BuildToy uses (0.27 * 0.94 / 2 = 0.127). The
        // centre and eight points on this circle must all be inside.
        constexpr float kDisc = 0.125f;
        if (!in(x, y)) return false;
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * kPi / 4;
            if (!in(x + kDisc * std::cos(a), y + kDisc * std::sin(a))) return false;
        }
        return true;
    }
    case PopItShape::Star: {
        float r = std::sqrt(x * x + y * y);
        // Turned by a quarter so that angle 0 is the point at the top.
        float ang = std::atan2(y, x) - kPi / 2;
        float seg = 2 * kPi / 5;
        float m = std::fmod(std::fmod(ang, seg) + seg, seg) / seg; // 0 at a point, 0.5 between
        // The edge runs from 0.9 at a point (m = 0) to 0.42 in a notch (m = 0.5). Less the 0.12
        // margin, centres may lie up to 0.78 out towards a point but only 0.30 towards a notch.
        float edge = 0.9f - (0.9f - 0.42f) * (1 - std::fabs(1 - 2 * m));
        return r <= edge - 0.12f;
    }
    }
    return false;
}

// Paints on a canvas of 200 by 200 pixels centred on 100, 100, the size that the recipe in
// RegisterPopItToys works out to.
void DrawBody(engine::ArtPainter& p, PopItShape shape, engine::PaintColor colour) {
    engine::ShapeStyle s;
    s.fill = engine::Paint::Linear(0, 0, 0, 200, {{0.f, colour.Lighter(0.25f)}, {1.f, colour.Darker(0.08f)}});
    s.outline = colour.Darker(0.25f);
    s.outlineWidth = 5;
    s.shadow = {0, 6, 10, engine::PaintColor::Hex(0x00000035)};
    switch (shape) {
    case PopItShape::Circle: p.Draw(engine::ArtPath::Circle(100, 100, 92), s); break;
    case PopItShape::Square: p.Draw(engine::ArtPath::RoundedRect(10, 10, 180, 180, 36), s); break;
    case PopItShape::Hexagon: p.Draw(engine::ArtPath::RegularPolygon(100, 100, 92, 6, 0), s); break;
    case PopItShape::Heart: p.Draw(engine::ArtPath::Heart(100, 104, 190), s); break;
    case PopItShape::Star: p.Draw(engine::ArtPath::Star(100, 108, 96, 5, 0.5f, 0.2f), s); break;
    }
}

std::string BodySprite(const PopItToyLook& look) { return std::string("PopIt_Body_") + look.name; }

void BuildToy(engine::GameObject& root, const PopItToyLook& look) {
    auto* toy = root.AddComponent<PopItToyHandler>();
    const float spacing = 0.27f;
    auto rows = BubbleRows(look.shape, spacing);
    // World width of a bubble: 0.27 * 3.6 * 0.94 is about 0.914, leaving a gap of 6 % of the
    // spacing between neighbours.
    float bubble = spacing * kToyRadius * 0.94f;
    int r = 0;
    for (const auto& row : rows) {
        auto* rowGo = engine::GameObject::Create("Row " + std::to_string(r), root.transform());
        // Colours start over when there are more rows than colours: with four, row 4 takes colour
        // 0 again. The list must not be empty, or the modulo divides by zero.
        const std::string& colour = look.rowColours[r % look.rowColours.size()];
        for (engine::Vec2 c : row) {
            auto* b = engine::GameObject::Create("Bubble", rowGo->transform());
            b->transform()->SetLocalPosition({c.x * kToyRadius, c.y * kToyRadius, 0});
            auto* sr = b->AddComponent<engine::SpriteRenderer>();
            sr->sprite = engine::SpriteCache::Get("Popit_Bubble_" + colour, static_cast<int>(bubble * kPpu), kPpu);
            sr->sortingOrder = 1;
            float natural = sr->sprite ? sr->sprite->size().y : bubble;
            // Scales the sprite from its own height to the bubble's width; a missing or
            // zero-height sprite leaves the scale at 1.
            float k = natural > 0 ? bubble / natural : 1.f;
            b->transform()->SetLocalScale({k, k, 1});
            auto* pop = b->AddComponent<PopHandler>();
            pop->_setCustomColliderSize = true;
            // Dividing by k cancels the object's scale, so the collider size comes to half a
            // bubble in world units.
            pop->_customColliderSize = 0.5f * bubble / k;
        }
        // Pushed once per row object, in the same order, so that entry i dresses child i.
        toy->_popSprites.push_back({engine::SpriteCache::Get("Popit_Bubble_" + colour, static_cast<int>(bubble * kPpu), kPpu),
                                    engine::SpriteCache::Get("Popit_Bubble_" + colour + "_Popped", static_cast<int>(bubble * kPpu), kPpu)});
        ++r;
    }
    // Every direct child of a toy is a row: the body comes last, a row with no bubbles.
    auto* body = engine::GameObject::Create("Body", root.transform());
    auto* bodyRenderer = body->AddComponent<engine::SpriteRenderer>();
    bodyRenderer->sprite = engine::SpriteCache::Get(BodySprite(look), static_cast<int>(2 * kToyRadius * kPpu), kPpu);
    bodyRenderer->sortingOrder = 0;
    body->transform()->SetLocalPosition({0, 0, 0.01f});
    // The empty pair keeps the list as long as the child list; without it SetUpRows would log a
    // warning for the body.
    toy->_popSprites.push_back({});
}

} // namespace

const std::vector<PopItToyLook>& PopItToyLooks() {
    static const std::vector<PopItToyLook> looks = {
        {"Circle", PopItShape::Circle, {0.98f, 0.55f, 0.78f, 1}, {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Pink"}},
        {"Heart", PopItShape::Heart, {1.f, 0.5f, 0.55f, 1}, {"Pink", "Red", "Pink", "Purple"}},
        {"Square", PopItShape::Square, {0.45f, 0.72f, 1.f, 1}, {"Blue", "Green", "Yellow", "Orange", "Red", "Purple", "Pink"}},
        {"Hexagon", PopItShape::Hexagon, {0.5f, 0.86f, 0.55f, 1}, {"Green", "Yellow", "Orange", "Green"}},
        {"Star", PopItShape::Star, {1.f, 0.82f, 0.3f, 1}, {"Yellow", "Orange", "Red", "Pink", "Purple"}},
    };
    return looks;
}

std::string PopItToyTemplate(const PopItToyLook& look) { return std::string("PopItToy_") + look.name; }

std::vector<std::vector<engine::Vec2>> BubbleRows(PopItShape shape, float s) {
    std::vector<std::vector<engine::Vec2>> rows;
    // Rows sit closer than bubbles within a row because neighbouring rows interlock. A spacing of
    // 0.27 gives 0.2376 between rows and n = 5, enough to reach past the shape's radius of 1.
    float dy = s * 0.88f;
    int n = static_cast<int>(1.f / dy) + 1;
    for (int j = n; j >= -n; --j) {
        std::vector<engine::Vec2> row;
        float y = j * dy;
        // Odd rows shift by half a spacing. Comparing with 0 also works below the centre, where j
        // % 2 is -1 for odd j.
        float offset = (j % 2 == 0) ? 0.f : s / 2;
        int m = static_cast<int>(1.f / s) + 1;
        for (int i = -m; i <= m; ++i) {
            engine::Vec2 c{i * s + offset, y};
            if (Inside(shape, c)) row.push_back(c);
        }
        // Rows without a bubble are dropped, so the first colour goes to the first row that shows.
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

void RegisterPopItToys() {
    for (const auto& look : PopItToyLooks()) {
        engine::SpriteRecipe r;
        r.width = r.height = 2 * kToyRadius;
        // 200 pixels across 7.2 world units, about 27.8 pixels per unit.
        r.pixelsPerUnit = 200.f / (2 * kToyRadius);
        PopItShape shape = look.shape;
        engine::PaintColor c{look.body.r, look.body.g, look.body.b, 1};
        // The shape and colour are captured by value because the painting function can outlive
        // this pass of the loop.
        r.draw = [shape, c](engine::ArtPainter& p) { DrawBody(p, shape, c); };
        engine::SpriteArt::Register(BodySprite(look), r);
        engine::Templates::Register(PopItToyTemplate(look), [look](engine::GameObject& g) { BuildToy(g, look); });
    }
}

} // namespace PopItGames::Common::Scripts
