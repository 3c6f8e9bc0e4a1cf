/*
 * Builds the content of both shelf puzzle series in code: shape art, the draggable shape, the
 * puzzles and the root object of each series. RegisterShapePuzzleGames stores builders under
 * template names, and the game objects come into being when a template is instantiated. A series
 * root receives the names of its puzzles; instantiating one of those runs BuildPuzzle, which reads
 * the look tables, registers art on first use and wires spawn points, shape data and the big
 * pop-it into the puzzle's manager. A look's tag names its art, so it has to be unique across both
 * tables.
 */
#include "Tinyvale/Games/ShapePuzzle/ShapePuzzleGame.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "Tinyvale/Games/PopIt/Common/PopHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopItShapeArt.h"
#include "Tinyvale/Games/PopIt/Common/PopItToyHandler.h"
#include "Tinyvale/Games/Pop_Learn/ShapePuzzlePopIt/Scripts/PopSetSpriteHandler.h"
#include "Tinyvale/Games/Pop_Learn/ShapePuzzlePopIt/Scripts/PopSpriteHandler.h"
#include "Tinyvale/Games/ShapePuzzle/Scripts/ShadowMatchShelfGameManager.h"
#include "Tinyvale/Games/ShapePuzzle/Scripts/ShadowMatchShelfObjectsScript.h"
#include "Tinyvale/Games/ShapePuzzle/Scripts/ShapePuzzleManager.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace ShapePuzzle {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::PaintColor;
using PopItGames::Common::Scripts::PopItShapeArt;
using PopItGames::Common::Scripts::PopItShapeSpec;

constexpr float kSpritePpu = 160;      // shape sprites: one unit is the mask's height
constexpr float kSpawnScale = 2.3f;    // a shape's world height on the shelf
constexpr float kPickSpacing = 3.5f;   // between spawn points
constexpr float kOutlineY = 1.45f, kShapeY = -3.35f;
constexpr float kPopItHeight = 6.2f;

// The mask is a function, so the tables can be filled without producing any masks; ArtOf passes it
// on in the spec. Two looks with the same tag would end up with the sprites of whichever was
// registered first.
struct ShapeLook {
    const char* tag;
    std::function<engine::ShapeMask()> mask;
    engine::Color colour;
};

engine::ShapeMask Outline(const ArtPath& path) { return engine::ShapeMask::FromOutline(path, 200, 200); }
// Only the pointer is captured, so the text must outlive the returned function; the string
// literals in the tables do.
std::function<engine::ShapeMask()> Emoji(const char* utf8) {
    return [utf8] { return engine::ShapeMask::FromEmoji(utf8, 200); };
}

const engine::Color kRed{0.96f, 0.3f, 0.33f, 1}, kOrange{1.f, 0.6f, 0.2f, 1}, kYellow{1.f, 0.84f, 0.22f, 1},
    kGreen{0.36f, 0.82f, 0.4f, 1}, kBlue{0.3f, 0.6f, 1.f, 1}, kPurple{0.66f, 0.45f, 0.95f, 1}, kPink{1.f, 0.5f, 0.76f, 1},
    kTeal{0.2f, 0.8f, 0.78f, 1};

// Geometric shapes, and everyday objects cut from their emoji's silhouette.
const std::vector<std::vector<ShapeLook>>& Puzzles(bool everyday) {
    // The outer index is the puzzle number used in the template names, and the inner entries are
    // its shapes. The first shape of each puzzle also becomes its big pop-it, so no puzzle may be
    // empty. Being static, the tables stay valid for the references BuildPuzzle receives.
    static const std::vector<std::vector<ShapeLook>> shapes = {
        {{"Circle", [] { return Outline(ArtPath::Circle(100, 100, 96)); }, kRed},
         {"Square", [] { return Outline(ArtPath::RoundedRect(8, 8, 184, 184, 24)); }, kBlue},
         {"Triangle", [] { return Outline(ArtPath::RegularPolygon(100, 118, 110, 3, 0)); }, kGreen},
         {"Star", [] { return Outline(ArtPath::Star(100, 108, 100, 5, 0.5f, 0)); }, kYellow}},
        {{"Heart", [] { return Outline(ArtPath::Heart(100, 104, 196)); }, kPink},
         {"Hexagon", [] { return Outline(ArtPath::RegularPolygon(100, 100, 98, 6, 0)); }, kOrange},
         {"Diamond", [] { return Outline(ArtPath::RegularPolygon(100, 100, 98, 4, 0)); }, kPurple},
         {"Oval", [] { return Outline(ArtPath::Ellipse(100, 100, 64, 96)); }, kTeal}},
        {{"Pentagon", [] { return Outline(ArtPath::RegularPolygon(100, 106, 100, 5, 0)); }, kGreen},
         {"Moon", [] { return engine::ShapeMask::FromEmoji("\xF0\x9F\x8C\x99", 200); }, kYellow},
         {"Rectangle", [] { return Outline(ArtPath::RoundedRect(40, 6, 120, 188, 18)); }, kRed},
         {"Flower", [] { return Outline(ArtPath::Star(100, 100, 98, 6, 0.62f, 0)); }, kBlue}},
    };
    static const std::vector<std::vector<ShapeLook>> objects = {
        {{"Apple", Emoji("\xF0\x9F\x8D\x8E"), kRed},
         {"Car", Emoji("\xF0\x9F\x9A\x97"), kBlue},
         {"Teddy", Emoji("\xF0\x9F\xA7\xB8"), kOrange},
         {"Cup", Emoji("\xE2\x98\x95"), kPurple}},
        {{"Fish", Emoji("\xF0\x9F\x90\x9F"), kTeal},
         {"House", Emoji("\xF0\x9F\x8F\xA0"), kRed},
         {"Umbrella", Emoji("\xE2\x98\x82\xEF\xB8\x8F"), kPink},
         {"Duck", Emoji("\xF0\x9F\xA6\x86"), kYellow}},
        {{"Bell", Emoji("\xF0\x9F\x94\x94"), kYellow},
         {"Key", Emoji("\xF0\x9F\x94\x91"), kOrange},
         {"Boot", Emoji("\xF0\x9F\x91\xA2"), kGreen},
         {"Rocket", Emoji("\xF0\x9F\x9A\x80"), kPurple}},
    };
    return everyday ? objects : shapes;
}

const PopItShapeArt& ArtOf(const ShapeLook& look) {
    PopItShapeSpec spec;
    spec.name = std::string("ShapePuzzle_") + look.tag;
    spec.mask = look.mask;
    // Nearly white: the renderer's tint gives each shape its colour.
    spec.body = {0.97f, 0.96f, 0.98f, 1};
    spec.bubbles.spacing = 0.2f;
    spec.grow = 0.04f;
    return PopItGames::Common::Scripts::ShapeArt(spec);
}

// Pixel centre of a layout cell in the body picture, whose box is the mask's grown by `pad` all round.
struct CellMap {
    // Cells are centred on the mask with y up and measured in mask heights, while pixels start at
    // the top left with y down, hence 0.5 - c.y. With pad 8, h 200 and aspect 1, cell (0.25, 0.25)
    // lands at x = 8 + 0.75 * 200 = 158 and y = 8 + 0.25 * 200 = 58.
    float pad, h, aspect;
    float X(engine::Vec2 c) const { return pad + (c.x + aspect / 2) * h; }
    float Y(engine::Vec2 c) const { return pad + (0.5f - c.y) * h; }
};
// bodyWidth is in mask heights, so the border is half of what the body has over the mask: for a
// 200 by 200 mask and a bodyWidth of 1.08, (216 - 200) / 2 = 8 pixels.
CellMap MapOf(const PopItShapeArt& art) {
    const float h = static_cast<float>(art.mask.height);
    return {(art.bodyWidth * h - static_cast<float>(art.mask.width)) / 2, h, art.layout.aspect};
}

// Registers five pictures under the art's name: body and shine, each up and popped, and the
// shadow. They share one recipe size, so they line up when layered or swapped. The name is the
// only guard: a second call for the same shape returns at once, and other art under a name already
// taken is ignored.
void RegisterShapeSprites(const PopItShapeArt& art) {
    const std::string base = art.name;
    if (engine::SpriteArt::Has(base)) return;
    const float h = static_cast<float>(art.mask.height);
    engine::SpriteRecipe r;
    r.width = art.bodyWidth;
    r.height = art.bodyHeight;
    r.pixelsPerUnit = h;
    auto body = art.bodyImage;
    const CellMap map = MapOf(art);
    // The draw functions are stored in the recipes and can run after this function has returned,
    // so map, cells and radius are captured by value below.
    const auto cells = art.layout.Cells();
    const float radius = art.layout.bubbleDiameter * h / 2;
    // Body and bubble domes in greys, so a tint colours them like silicone.
    auto drawBody = [body, map, cells, radius](ArtPainter& p, bool popped) {
        if (body) p.DrawImage(*body, 0, 0, p.Width(), p.Height());
        for (engine::Vec2 c : cells) {
            const float x = map.X(c), y = map.Y(c);
            p.Fill(ArtPath::Circle(x, y + radius * 0.08f, radius), engine::Paint::Solid(PaintColor::Hex(0x00000022)));
            const PaintColor rim = PaintColor::Hex(popped ? 0xC9C6D0FF : 0xE4E1EAFF);
            // The centre is lighter than the rim for a raised dome and darker than the rim for a
            // pressed-in one, which makes the popped bubble look dented.
            const PaintColor top = PaintColor::Hex(popped ? 0xB8B4C2FF : 0xFFFFFFFF);
            p.Fill(ArtPath::Circle(x, y, radius * 0.96f),
                   engine::Paint::Radial(x - radius * 0.3f, y - radius * 0.3f, radius * 1.3f, {{0.f, top}, {1.f, rim}}));
        }
    };
    r.draw = [drawBody](ArtPainter& p) { drawBody(p, false); };
    engine::SpriteArt::Register(base, r);
    r.draw = [drawBody](ArtPainter& p) { drawBody(p, true); };
    engine::SpriteArt::Register(base + "_Popped", r);
    // The shine over each dome (up) or in each dimple (pressed in), left untinted.
    r.draw = [map, cells, radius](ArtPainter& p) {
        for (engine::Vec2 c : cells) p.DrawGloss(map.X(c) - radius * 0.32f, map.Y(c) - radius * 0.36f, radius * 0.36f, radius * 0.2f, -0.6f, 0.85f);
    };
    engine::SpriteArt::Register(base + "_Shine", r);
    r.draw = [map, cells, radius](ArtPainter& p) {
        // Smaller than the dome's gloss and moved to the lower right, the opposite side, so that
        // the bubble reads as a hollow.
        for (engine::Vec2 c : cells) p.DrawGloss(map.X(c) + radius * 0.3f, map.Y(c) + radius * 0.34f, radius * 0.3f, radius * 0.14f, -0.6f, 0.5f);
    };
    engine::SpriteArt::Register(base + "_PoppedShine", r);
    // The dark silhouette of the body itself, so a shape fills its outline exactly.
    r.draw = [body](ArtPainter& p) {
        if (!body) return;
        engine::Image dark(body->width, body->height);
        for (int y = 0; y < body->height; ++y)
            for (int x = 0; x < body->width; ++x) {
                int a = body->At(x, y)[3];
                // Alpha up to 70 drops to 0 and the rest is stretched to the full range: 162 gives
                // 92 * 255 / 185 = 126, and 255 stays 255. The clamp catches the negative results
                // below 70. This trims the body's soft edge before the 0.7 factor turns full alpha
                // into 178.
                a = std::clamp((a - 70) * 255 / 185, 0, 255);
                uint8_t* px = dark.At(x, y);
                px[0] = 0x4B, px[1] = 0x3F, px[2] = 0x63, px[3] = static_cast<uint8_t>(a * 0.7f);
            }
        p.DrawImage(dark, 0, 0, p.Width(), p.Height());
    };
    engine::SpriteArt::Register(base + "_Shadow", r);
}

std::shared_ptr<engine::Sprite> SpriteOf(const PopItShapeArt& art, const std::string& suffix) {
    // Height in pixels at kSpritePpu: a bodyHeight of 1.08 gives 172.8, rounded to 173. The
    // variants of a shape all get the same size, so swapping one for another does not resize it.
    const int px = static_cast<int>(std::lround(art.bodyHeight * kSpritePpu));
    return engine::SpriteCache::Get(art.name + suffix, px, kSpritePpu);
}

ShelfObjectData DataOf(const ShapeLook& look) {
    const auto& art = ArtOf(look);
    // Registration comes first because SpriteOf looks the pictures up by name.
    RegisterShapeSprites(art);
    ShelfObjectData d;
    d.tag = look.tag;
    d.color = look.colour;
    d.popSpriteData = {SpriteOf(art, ""), SpriteOf(art, "_Shine"), SpriteOf(art, "_Popped"), SpriteOf(art, "_PoppedShine")};
    d.shadowSprite = SpriteOf(art, "_Shadow");
    return d;
}

void BuildShelfObject(engine::GameObject& g) {
    auto* sr = g.AddComponent<engine::SpriteRenderer>();
    auto* shine = engine::GameObject::Create("Highlight", g.transform());
    shine->transform()->SetLocalPosition({0, 0, -0.01f});
    auto* shineRenderer = shine->AddComponent<engine::SpriteRenderer>();
    // The mask is one unit high before scaling, so the circle spans 0.9 of that height whatever
    // the shape's outline.
    g.AddComponent<engine::CircleCollider2D>()->SetRadius(0.45f);
    auto* script = g.AddComponent<ShadowMatchShelfObjectsScript>();
    script->_popSpriteRenderer = engine::Ref<engine::SpriteRenderer>(sr);
    script->_highlightSpriteRenderer = engine::Ref<engine::SpriteRenderer>(shineRenderer);
}

void RegisterBubbleShine() {
    if (engine::SpriteArt::Has("PopIt_BubbleShine")) return;
    engine::SpriteRecipe r;
    r.draw = [](ArtPainter& p) { p.DrawGloss(34, 30, 20, 11, -0.6f, 0.9f); };
    engine::SpriteArt::Register("PopIt_BubbleShine", r);
    r.draw = [](ArtPainter& p) { p.DrawGloss(62, 66, 16, 7, -0.6f, 0.55f); };
    engine::SpriteArt::Register("PopIt_BubbleShine_Popped", r);
}

// The puzzle's big pop-it: its first shape, in rainbow rows, each bubble with a shine layer that turns
// to the pressed-in one as it pops.
void BuildPopIt(engine::GameObject& go, const ShapeLook& look) {
    using namespace Tinyvale::Games::Pop_Learn::ShapePuzzlePopIt::Scripts;
    const auto& art = ArtOf(look);
    PopItGames::Common::Scripts::AddShapeBody(go, art, kPopItHeight, 3);
    if (auto* sr = go.GetComponent<engine::SpriteRenderer>()) sr->color = look.colour;
    auto* toy = go.AddComponent<PopItGames::Common::Scripts::PopItToyHandler>();
    static const char* const rainbow[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Pink"};
    // The layout gives sizes as fractions of the mask height; at 6.2 units a fraction of 0.15
    // becomes a bubble 0.93 units wide.
    const float diameter = art.layout.bubbleDiameter * kPopItHeight;
    // Seven colours repeat down the rows: row 6 is Pink, row 7 is Red again.
    auto colourOf = [](int row) { return std::string(rainbow[static_cast<size_t>(row) % std::size(rainbow)]); };
    auto rows = PopItGames::Common::Scripts::BuildBubbleRows(
        go.transform(), art.layout, kPopItHeight,
        [&](int row) { return PopItGames::Common::Scripts::BubbleSprites(colourOf(row), diameter); }, 4,
        [](engine::GameObject& b, float localDiameter) {
            auto* pop = b.AddComponent<PopItGames::Common::Scripts::PopHandler>();
            pop->_setCustomColliderSize = true;
            pop->_customColliderSize = 0.5f * localDiameter;
            auto* shine = engine::GameObject::Create("Highlight", b.transform());
            shine->transform()->SetLocalPosition({0, 0, -0.01f});
            const float k = localDiameter;
            // The shine sprite is 100 pixels at 100 pixels per unit, one unit across, so scaling
            // it by the local diameter stretches it over the whole bubble.
            shine->transform()->SetLocalScale({k, k, 1});
            auto* sr = shine->AddComponent<engine::SpriteRenderer>();
            sr->sprite = engine::SpriteCache::Get("PopIt_BubbleShine", 100, 100);
            sr->sortingOrder = 5;
            b.AddComponent<PopSpriteHandler>()->_highlightSpriteRenderer = engine::Ref<engine::SpriteRenderer>(sr);
        });
    for (size_t r = 0; r < rows.size(); ++r)
        toy->_popSprites.push_back(PopItGames::Common::Scripts::BubbleSprites(colourOf(static_cast<int>(r)), diameter));
    auto* sprites = go.AddComponent<PopSetSpriteHandler>();
    // The body slots stay null because the bubbles take their bodies from BubbleSprites; only the
    // up and popped shine are supplied.
    sprites->popSpriteData = {nullptr, engine::SpriteCache::Get("PopIt_BubbleShine", 100, 100), nullptr,
                              engine::SpriteCache::Get("PopIt_BubbleShine_Popped", 100, 100)};
}

// The row is centred on its parent: four points sit at (i - 1.5) * 3.5, which is -5.25, -1.75,
// 1.75 and 5.25, and a single point sits at 0. Dividing by 2.f keeps the half step for even
// counts.
engine::GameObject* SpawnRow(engine::Transform* parent, const std::string& name, float y, int count) {
    auto* row = engine::GameObject::Create(name, parent);
    row->transform()->SetLocalPosition({0, y, 0});
    for (int i = 0; i < count; ++i) {
        auto* point = engine::GameObject::Create("Point " + std::to_string(i), row->transform());
        point->transform()->SetLocalPosition({(static_cast<float>(i) - (count - 1) / 2.f) * kPickSpacing, 0, 0});
    }
    return row;
}

void RegisterShelfArt() {
    if (engine::SpriteArt::Has("ShapePuzzle_Shelf")) return;
    engine::SpriteRecipe r;
    // Wide enough for four shapes: their centres span 10.5 units and each is 2.3 high, while the
    // panel is 15.6 wide, or 936 pixels at 60 per unit.
    r.width = 15.6f;
    r.height = 4.4f;
    r.pixelsPerUnit = 60;
    r.draw = [](ArtPainter& p) {
        const float w = p.Width(), h = p.Height();
        engine::ShapeStyle back;
        back.fill = engine::Paint::Linear(0, 0, 0, h, {{0.f, PaintColor::Hex(0xFFF6E6FF)}, {1.f, PaintColor::Hex(0xF7E2C4FF)}});
        back.outline = PaintColor::Hex(0xC98E5AFF);
        back.outlineWidth = 8;
        back.shadow = {0, 8, 14, PaintColor::Hex(0x00000030)};
        p.Draw(ArtPath::RoundedRect(12, 10, w - 24, h - 40, 36), back);
        engine::ShapeStyle plank;
        plank.fill = engine::Paint::Linear(0, h - 58, 0, h - 10, {{0.f, PaintColor::Hex(0xE0A468FF)}, {1.f, PaintColor::Hex(0xB87A43FF)}});
        plank.outline = PaintColor::Hex(0x8E5A2EFF);
        plank.outlineWidth = 4;
        plank.shadow = {0, 6, 8, PaintColor::Hex(0x00000040)};
        p.Draw(ArtPath::RoundedRect(4, h - 60, w - 8, 48, 14), plank);
    };
    engine::SpriteArt::Register("ShapePuzzle_Shelf", r);
}

void BuildPuzzle(engine::GameObject& root, const std::vector<ShapeLook>& looks) {
    RegisterShelfArt();
    auto* bg = engine::GameObject::Create("Shelf", root.transform());
    bg->transform()->SetLocalPosition({0, kOutlineY + 0.15f, 0.1f});
    auto* bgRenderer = bg->AddComponent<engine::SpriteRenderer>();
    bgRenderer->sprite = engine::SpriteCache::Get("ShapePuzzle_Shelf");
    bgRenderer->sortingOrder = 1;
    // Both rows get one spawn point per look, so each entry of _shelfObjectDataList has a place
    // for its shape and one for its outline.
    auto* outlines = SpawnRow(root.transform(), "Outlines", kOutlineY, static_cast<int>(looks.size()));
    auto* shapes = SpawnRow(root.transform(), "Objects", kShapeY, static_cast<int>(looks.size()));
    auto* popIt = engine::GameObject::Create("PopIt", root.transform());
    popIt->transform()->SetLocalPosition({0, 0.2f, 0});
    BuildPopIt(*popIt, looks.front());
    auto* manager = root.AddComponent<ShadowMatchShelfGameManager>();
    manager->objectTemplate = kShelfObjectTemplate;
    manager->objectsSpawnPointParent = engine::Ref<engine::Transform>(shapes->transform());
    manager->outlinesSpawnPointParent = engine::Ref<engine::Transform>(outlines->transform());
    manager->_shadowMatchBg = engine::Ref<engine::SpriteRenderer>(bgRenderer);
    for (const auto& look : looks) manager->_shelfObjectDataList.push_back(DataOf(look));
    // Spawn, outline and match scales are equal, so a shape already has the size of its outline
    // and need not grow or shrink to fit.
    manager->objectScaleOnSpawn = kSpawnScale;
    manager->shadowScaleOnSpawn = kSpawnScale;
    manager->objectScaleOnMatch = kSpawnScale;
    // ShapePuzzleManager attaches its pop sound and its completion handler to this toy, so a
    // puzzle without it would never lead to the next one.
    manager->PopItObject = engine::Ref<PopItGames::Common::Scripts::PopItToyHandler>(popIt->GetComponent<PopItGames::Common::Scripts::PopItToyHandler>());
}

void BuildSeries(engine::GameObject& root, const std::string& series) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.86f, 0.93f, 1.f, 1});
    Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts::AddTapHint(root, 6);
    auto* victory = root.AddComponent<Tinyvale::Games::Common::Scripts::VictoryAnimationHandler>();
    victory->starTemplate = RyxBase::Samples::kVictoryStar;
    auto* manager = root.AddComponent<ShapePuzzleManager>();
    manager->seriesName = series;
    manager->_puzzleList = PuzzleTemplates(series);
    manager->_popSound = engine::SoundSynth::Get("pop_popit");
    manager->_spawnSound = engine::SoundSynth::Get("plop");
    manager->correctSound = engine::SoundSynth::Get("piece_snap");
    manager->pickSound = engine::SoundSynth::Get("blip");
    manager->wrongSound = engine::SoundSynth::Get("uh_uh");
    manager->levelCompleteSound = engine::SoundSynth::Get("tada");
}

} // namespace

// A name is the series, "_Puzzle_" and the index, such as ShapePuzzles_Puzzle_0. Registration and
// BuildSeries both call this, which keeps the two in step. Any series name other than
// kShadowMatchShelfTemplate gets the geometric shapes.
std::vector<std::string> PuzzleTemplates(const std::string& series) {
    const bool everyday = series == kShadowMatchShelfTemplate;
    std::vector<std::string> names;
    for (size_t k = 0; k < Puzzles(everyday).size(); ++k) names.push_back(series + "_Puzzle_" + std::to_string(k));
    return names;
}

void RegisterShapePuzzleGames() {
    RyxBase::Samples::RegisterFeedbackTemplates();
    RegisterBubbleShine();
    engine::Templates::Register(kShelfObjectTemplate, BuildShelfObject);
    for (const char* series : {kShadowMatchShelfTemplate, kShapePuzzlesTemplate}) {
        // Converted to std::string because comparing two const char pointers would compare
        // addresses, not text.
        const bool everyday = std::string(series) == kShadowMatchShelfTemplate;
        const auto names = PuzzleTemplates(series);
        for (size_t k = 0; k < names.size(); ++k)
            engine::Templates::Register(names[k], [everyday, k](engine::GameObject& g) { BuildPuzzle(g, Puzzles(everyday)[k]); });
        // Copied so that the stored builder owns the name; the loop variable is gone when it runs.
        std::string name = series;
        engine::Templates::Register(series, [name](engine::GameObject& g) { BuildSeries(g, name); });
    }
}

} // namespace ShapePuzzle
