/*
 * Draws the main screen's pictures from vector paths and registers them with engine::SpriteArt
 * under fixed names, which the scene then asks for. Register ties each name to a draw function, so
 * it has to run before those names are used. LookOf chooses the tile, picture and words for a
 * category, and both it and Register get tile names from TileSprite, so they cannot drift apart.
 * The table of known categories serves both as well: its emoji go onto the tiles and are
 * registered again under the category names.
 */
#include "shell/MainScreen/MainScreenArt.h"

#include <cctype>
#include <cmath>
#include <map>

#include "engine/assets/SpriteArt.h"

namespace MainScreenArt {

namespace {
using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using engine::ShapeStyle;
using engine::SpriteRecipe;

// The position in this list is the number in the tile's sprite name, so reordering it recolours
// the tiles. Raising kTileColours without adding a value here would leave a zero entry, which is a
// fully transparent colour.
constexpr uint32_t kTileColourHex[kTileColours] = {0xFF5A6EFF, 0xFF9A2EFF, 0xFFC928FF, 0x4CCB5AFF,
                                                    0x36A9F5FF, 0xA46BFFFF, 0xFF79C6FF, 0x22C7B8FF};

// The shadow grows with the size of the drawing: a size of 100 gives 5 and 7, in black at about 23
// percent opacity.
engine::Shadow Soft(float size) { return {0, size * 0.05f, size * 0.07f, PaintColor::Hex(0x0000003A)}; }

// The draw functions lay out one unit of width or height as 100 drawing units: the tree,
// registered as 2 by 3, is drawn on 200 by 300.
SpriteRecipe Recipe(std::function<void(ArtPainter&)> draw, float w, float h) {
    SpriteRecipe r;
    r.draw = std::move(draw);
    r.width = w;
    r.height = h;
    return r;
}

void DrawSky(ArtPainter& p) {
    p.Fill(ArtPath::RoundedRect(0, 0, 100, 100, 0),
           Paint::Linear(0, 0, 0, 100, {{0.0f, PaintColor::Hex(0x5BC0FFFF)}, {0.65f, PaintColor::Hex(0xA8E2FFFF)},
                                        {1.0f, PaintColor::Hex(0xE8F8FFFF)}}));
}

// A band of rolling hills whose two ends meet at the same height, so pieces line up side by side.
void DrawHillBand(ArtPainter& p, PaintColor top, PaintColor bottom, float crest, float swell, int bumps, bool flowers) {
    const float w = p.Width(), h = p.Height();
    ArtPath hills;
    // The outline starts in the bottom left corner, follows the crest in 97 points and closes
    // through the bottom right. Y grows downwards here.
    hills.MoveTo(0, h);
    const int steps = 96;
    for (int i = 0; i <= steps; ++i) {
        const float x = w * i / steps;
        // The sine is zero at both ends as long as bumps is a whole number, which is what makes
        // neighbouring pieces join. With a crest of 120 and a swell of 50 the line runs between 70
        // and 170.
        const float y = crest - swell * std::sin(x / w * bumps * 2 * 3.14159265f);
        hills.LineTo(x, y);
    }
    hills.LineTo(w, h).Close();
    ShapeStyle s;
    // The gradient begins at the highest point the wave can reach, so the top colour lies on the
    // hilltops.
    s.fill = Paint::Linear(0, crest - swell, 0, h, {{0.0f, top}, {1.0f, bottom}});
    s.outline = top.Darker(0.18f);
    s.outlineWidth = 4;
    p.Draw(hills, s);
    if (!flowers) return;
    const uint32_t petals[] = {0xFFFFFFFF, 0xFFD23BFF, 0xFF79C6FF, 0xFF9A2EFF};
    for (int i = 0; i < 14; ++i) {
        // The half step keeps flowers away from the ends: at a width of 1200 the first is at about
        // 43 and the last at about 1157, so none is cut at a seam.
        const float x = w * (i + 0.5f) / 14;
        // Repeats the crest formula so the flowers follow the slope, 40, 62 or 84 units below it
        // in turn. A change to the wave above has to be made here too.
        const float y = crest - swell * std::sin(x / w * bumps * 2 * 3.14159265f) + 40 + (i % 3) * 22;
        const PaintColor c = PaintColor::Hex(petals[i % 4]);
        for (int k = 0; k < 5; ++k) {
            // 1.2566 is a fifth of a full turn in radians, which spreads the five petals evenly.
            // The yellow centre is drawn after them to cover where they meet.
            const float a = k * 1.2566f;
            p.Fill(ArtPath::Circle(x + 9 * std::cos(a), y + 9 * std::sin(a), 7), Paint::Solid(c));
        }
        p.Fill(ArtPath::Circle(x, y, 6), Paint::Solid(PaintColor::Hex(0xFFB020FF)));
    }
}

void DrawTree(ArtPainter& p) {
    ShapeStyle trunk;
    trunk.fill = Paint::Linear(80, 0, 120, 0, {{0.0f, PaintColor::Hex(0xB0703CFF)}, {1.0f, PaintColor::Hex(0x8A5228FF)}});
    trunk.outline = PaintColor::Hex(0x6B3E1EFF);
    trunk.outlineWidth = 3;
    p.Draw(ArtPath::RoundedRect(84, 170, 32, 124, 12), trunk);
    const PaintColor leaf = PaintColor::Hex(0x3FBF4EFF);
    ShapeStyle crown;
    crown.shadow = Soft(200);
    crown.fill = Paint::RadialFocus(80, 70, 100, 110, 110, {{0.0f, leaf.Lighter(0.35f)}, {0.7f, leaf}, {1.0f, leaf.Darker(0.15f)}});
    crown.outline = leaf.Darker(0.3f);
    crown.outlineWidth = 4;
    // The four circles form one path, so the shadow and the gradient run across the whole crown
    // instead of starting again in each circle. Its lowest edge, at 210, covers the top of the
    // trunk, which begins at 170.
    ArtPath blob = ArtPath::Circle(100, 100, 70);
    blob.Append(ArtPath::Circle(55, 140, 48)).Append(ArtPath::Circle(145, 140, 48)).Append(ArtPath::Circle(100, 165, 45));
    p.Draw(blob, crown);
    for (auto [x, y] : {std::pair{70.f, 110.f}, {130.f, 95.f}, {105.f, 150.f}})
        p.Fill(ArtPath::Circle(x, y, 9), Paint::Solid(PaintColor::Hex(0xFF4B5CFF)));
    p.DrawGloss(78, 58, 26, 12, -0.5f, 0.45f);
}

void DrawBush(ArtPainter& p) {
    const PaintColor leaf = PaintColor::Hex(0x2FAE48FF);
    ShapeStyle s;
    s.fill = Paint::Linear(0, 20, 0, 100, {{0.0f, leaf.Lighter(0.3f)}, {1.0f, leaf}});
    s.outline = leaf.Darker(0.3f);
    s.outlineWidth = 3;
    ArtPath bush = ArtPath::Circle(50, 65, 32);
    bush.Append(ArtPath::Circle(95, 55, 40)).Append(ArtPath::Circle(145, 68, 30)).Append(ArtPath::RoundedRect(25, 62, 150, 36, 18));
    p.Draw(bush, s);
    p.DrawGloss(88, 34, 18, 7, -0.3f, 0.45f);
}

// A round button's drawing, scaled about the picture's centre so its shadow stays inside it.
void DrawRoundButton(ArtPainter& p, void (*draw)(ArtPainter&)) {
    p.Save();
    // The centre moves up to 47, giving the shadow more room below. The lowest edge of the
    // button's side, at 96, lands at 47 + 0.88 * 46, about 87.5, leaving some 12 units under it.
    p.Translate(50, 47);
    p.ScaleBy(kRoundButtonFill, kRoundButtonFill);
    p.Translate(-50, -50);
    draw(p);
    p.Restore();
}

// A raised round button: a darker side under a glossy face.
void DrawRoundFace(ArtPainter& p, PaintColor color) {
    const PaintColor dark = color.Darker(0.3f);
    ShapeStyle side;
    side.shadow = Soft(100);
    side.fill = Paint::Solid(color.Darker(0.22f));
    side.outline = PaintColor::Hex(0xFFFFFFFF);
    side.outlineWidth = 3;
    // The side's bottom edge is at 96 and the face's at 89, so about 7 units of the darker side
    // show below the face.
    p.Draw(ArtPath::Circle(50, 53, 43), side);
    p.Draw(ArtPath::Circle(50, 47, 42),
           {Paint::RadialFocus(38, 30, 50, 47, 46, {{0.0f, color.Lighter(0.45f)}, {0.6f, color}, {1.0f, color.Darker(0.08f)}}),
            dark, 2, {}});
}

void DrawPlayButton(ArtPainter& p) {
    DrawRoundFace(p, PaintColor::Hex(0x4CCB5AFF));
    ArtPath triangle = ArtPath::Polygon({40, 28, 40, 66, 71, 47});
    // Stroke and fill are the same white, so the stroke simply makes the triangle about 5 units
    // fatter on each side.
    p.Stroke(triangle, PaintColor::Hex(0xFFFFFFFF), 10);
    p.Fill(triangle, Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    p.DrawGloss(50, 20, 22, 7, 0, 0.55f);
}

void DrawBackButton(ArtPainter& p) {
    DrawRoundFace(p, PaintColor::Hex(0xFF9A2EFF));
    ArtPath arrow = ArtPath::Polygon({28, 47, 50, 27, 50, 39, 72, 39, 72, 55, 50, 55, 50, 67});
    p.Stroke(arrow, PaintColor::Hex(0xFFFFFFFF), 8);
    p.Fill(arrow, Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    p.DrawGloss(50, 20, 22, 7, 0, 0.5f);
}

void DrawSettingsButton(ArtPainter& p) {
    DrawRoundFace(p, PaintColor::Hex(0x36A9F5FF));
    ArtPath gear = ArtPath::Star(50, 47, 27, 8, 0.78f, 0.2f);
    p.Stroke(gear, PaintColor::Hex(0xFFFFFFFF), 8);
    p.Fill(gear, Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    // The hole is not cut out but painted in the face's colour, so this value has to match the one
    // passed to DrawRoundFace above.
    p.Fill(ArtPath::Circle(50, 47, 10), Paint::Solid(PaintColor::Hex(0x36A9F5FF)));
    p.DrawGloss(50, 20, 22, 7, 0, 0.45f);
}

// A chunky rounded tile with a pale window where the picture sits.
void DrawTile(ArtPainter& p, PaintColor color, bool soon) {
    const PaintColor dark = color.Darker(0.28f);
    ShapeStyle side;
    side.shadow = Soft(100);
    side.fill = Paint::Solid(color.Darker(0.25f));
    side.outline = PaintColor::Hex(0xFFFFFFFF);
    side.outlineWidth = 3.5f;
    // The side reaches down to 96 and the face to 90, which leaves a strip of 6 as the tile's
    // thickness.
    p.Draw(ArtPath::RoundedRect(5, 8, 90, 88, 24), side);
    p.Draw(ArtPath::RoundedRect(5, 4, 90, 86, 24),
           {Paint::Linear(0, 4, 0, 90, {{0.0f, color.Lighter(0.3f)}, {1.0f, color}}), dark, 1.5f, {}});
    // The window ends at 68, which keeps the rest of the face free for the label. It is about half
    // opaque on a placeholder and 72 percent on a normal tile.
    p.Fill(ArtPath::RoundedRect(15, 12, 70, 56, 18), Paint::Solid(PaintColor::Hex(soon ? 0xFFFFFF80 : 0xFFFFFFB8)));
    if (soon) {
        for (auto [x, y, r] : {std::tuple{22.f, 20.f, 4.f}, {79.f, 24.f, 3.f}, {24.f, 62.f, 3.f}, {77.f, 60.f, 4.5f}})
            p.Fill(ArtPath::Star(x, y, r * 1.6f, 5, 0.5f), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    }
    p.DrawGloss(34, 14, 14, 4, -0.2f, 0.5f);
}

struct Known {
    const char* emoji;
    const char* label;
};
// Keys are compared exactly with categoryName, case included. A category missing from here still
// gets a tile, with a star and a label made from its name.
const std::map<std::string, Known>& KnownCategories() {
    static const std::map<std::string, Known> known = {
        {"ShapeSorter", {"\U0001F537", "Shapes"}},        {"BusyBoards", {"\U0001F511", "Busy Board"}},
        {"GameTemplates", {"\U0001F3B2", "Fun Games"}},   {"MusicGames", {"\U0001F3B9", "Music"}},
        {"PhysicsGames", {"\u26BD", "Bounce"}},           {"PuzzleGames", {"\U0001F9E9", "Puzzles"}},
        {"DrawingGames", {"\U0001F58D\uFE0F", "Drawing"}}, {"FlagshipApp", {"\U0001F680", "More Fun"}},
        {"FarmGames", {"\U0001F42E", "Farm"}},            {"DressUpGames", {"\U0001F457", "Dress Up"}},
        {"ToyBoards", {"\U0001F9F8", "Toys"}},            {"BalloonGames", {"\U0001F388", "Balloons"}},
        {"FireworksGames", {"\U0001F386", "Fireworks"}},  {"ColoringGames", {"\U0001F3A8", "Colouring"}},
        {"PopItGames", {"\U0001FAE7", "Pop It"}},         {"ConnectTheDots", {"\u270F\uFE0F", "Dots"}},
    };
    return known;
}

// "PhysicsGames" -> "Physics Games".
std::string SpacedOut(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // An underscore becomes one space. A capital right after it gets no second one, because
        // the character before it is not a lowercase letter.
        if (c == '_') {
            out += ' ';
            continue;
        }
        // A space goes in only where a lowercase letter meets a capital, so a run of capitals
        // stays together: "ABCGames" is unchanged. The casts are needed because the cctype
        // functions are undefined for negative char values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)) && std::islower(static_cast<unsigned char>(name[i - 1])))
            out += ' ';
        out += c;
    }
    return out;
}
} // namespace

std::string TileSprite(int colourIndex) {
    // In C++ the remainder of a negative number is negative, so the count is added and the
    // remainder taken again: -1 becomes 7 and 9 becomes 1.
    const int i = ((colourIndex % kTileColours) + kTileColours) % kTileColours;
    return "CategoryTile_" + std::to_string(i);
}

TileLook LookOf(const CategoryData& category, int colourIndex) {
    // Tested before the name lookup, so a placeholder shows the present even if its name is a
    // known one; colourIndex has no effect on it.
    if (KindOf(category) == CategoryKind::Placeholder) return {kSoonTile, "emoji:\U0001F381", "Soon!"};
    const auto& known = KnownCategories();
    if (auto it = known.find(category.categoryName); it != known.end())
        return {TileSprite(colourIndex), std::string("emoji:") + it->second.emoji, it->second.label};
    return {TileSprite(colourIndex), "emoji:\u2B50", SpacedOut(category.categoryName)};
}

void Register() {
    // The sky is registered first and stands for the whole set: once it is there, nothing below
    // runs again.
    if (engine::SpriteArt::Has(kSky)) return;
    {
        // The sky changes only from top to bottom: a narrow picture stretched across the screen draws the
        // same pixels as a square one, for a hundredth of its memory.
        engine::SpriteArt::Register(kSky, Recipe(DrawSky, 1.f / 96, 1));
        // Twelve by four units is the 1200 by 400 at which the scene places this piece, so the
        // hills are not distorted. The nearer band matches its 1200 by 320 in the same way.
        engine::SpriteArt::Register(kFarHills, Recipe([](ArtPainter& p) {
            DrawHillBand(p, PaintColor::Hex(0x9ADF8CFF), PaintColor::Hex(0x7CCB75FF), 120, 50, 2, false);
        }, 12, 4));
        engine::SpriteArt::Register(kHills, Recipe([](ArtPainter& p) {
            DrawHillBand(p, PaintColor::Hex(0x6FD45AFF), PaintColor::Hex(0x45B23FFF), 90, 30, 3, true);
        }, 12, 3.2f));
        engine::SpriteArt::Register(kTree, Recipe(DrawTree, 2, 3));
        engine::SpriteArt::Register(kBush, Recipe(DrawBush, 2, 1));
        engine::SpriteArt::Register(kPlayButton, Recipe([](ArtPainter& p) { DrawRoundButton(p, DrawPlayButton); }, 1, 1));
        engine::SpriteArt::Register(kBackButton, Recipe([](ArtPainter& p) { DrawRoundButton(p, DrawBackButton); }, 1, 1));
        engine::SpriteArt::Register(kSettingsButton, Recipe([](ArtPainter& p) { DrawRoundButton(p, DrawSettingsButton); }, 1, 1));
        for (int i = 0; i < kTileColours; ++i) {
            // Captured by value, because the drawing may run after this loop has ended.
            const PaintColor c = PaintColor::Hex(kTileColourHex[i]);
            engine::SpriteArt::Register(TileSprite(i), Recipe([c](ArtPainter& p) { DrawTile(p, c, false); }, 1, 1));
        }
        // The new-game popup's pictures: each known category's tile picture under the category's name.
        for (const auto& [name, look] : KnownCategories())
            if (!engine::SpriteArt::Has(name)) engine::SpriteArt::Register(name, engine::SpriteArt::Recipe(std::string("emoji:") + look.emoji));
        // Placeholders share one fixed lilac tile outside the numbered colours.
        engine::SpriteArt::Register(kSoonTile, Recipe([](ArtPainter& p) { DrawTile(p, PaintColor::Hex(0xC9B6FFFF), true); }, 1, 1));
    }
}

} // namespace MainScreenArt
