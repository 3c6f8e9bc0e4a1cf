/*
 * Draws the more-apps icons and the play button from shapes and emoji, so no picture files are
 * involved. Registration stores one drawing recipe per sprite name, and other code then refers to
 * the art by that name alone. Both drawing functions work in a square of 100 by 100 units.
 */
#include "shell/MoreApps/MoreAppIconArt.h"

#include <mutex>

#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"

namespace KidsAppPlugin::Modules::MoreApps {

namespace {
using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;

// What differs between two icons; everything else about a tile is fixed in DrawIcon. The last byte
// of a colour is its alpha.
struct IconLook {
    const char* name;
    uint32_t top, bottom;
    const char* picture; // an emoji
};

// The tile is inset by 4 units on each side, 92 across, which leaves room for the outline and the
// soft shadow.
void DrawIcon(ArtPainter& p, const IconLook& look) {
    const float s = 100, r = 24;
    auto tile = ArtPath::RoundedRect(4, 4, s - 8, s - 8, r);
    engine::ShapeStyle style;
    style.fill = Paint::Linear(0, 4, 0, s - 4, {{0, PaintColor::Hex(look.top)}, {1, PaintColor::Hex(look.bottom)}});
    style.outline = PaintColor::Hex(0xFFFFFFFF);
    style.outlineWidth = 3;
    style.shadow = {0, 2, 3, PaintColor::Hex(0x00000040)};
    p.Draw(tile, style);
    // The two pale circles reach past the tile (78 + 26 = 104, while the tile ends at 96), so they
    // are clipped to it. Restore ends the clip before the emoji and gloss are drawn.
    p.Save();
    p.Clip(tile);
    p.Fill(ArtPath::Circle(78, 20, 26), Paint::Solid(PaintColor::Hex(0xFFFFFF33)));
    p.Fill(ArtPath::Circle(16, 86, 18), Paint::Solid(PaintColor::Hex(0xFFFFFF26)));
    p.Restore();
    p.DrawEmoji(look.picture, 50, 53, 62);
    p.DrawGloss(34, 20, 22, 9, -0.3f, 0.35f);
}

void DrawPlayButton(ArtPainter& p) {
    auto disc = ArtPath::Circle(50, 50, 44);
    engine::ShapeStyle style;
    style.fill = Paint::RadialFocus(38, 34, 50, 50, 44, {{0, PaintColor::Hex(0x9BF07AFF)}, {1, PaintColor::Hex(0x2FB24CFF)}});
    style.outline = PaintColor::Hex(0xFFFFFFFF);
    style.outlineWidth = 5;
    style.shadow = {0, 3, 4, PaintColor::Hex(0x00000050)};
    p.Draw(disc, style);
    // The corners average to x = 50.7 and y = 50, so the triangle looks centred on the disc
    // although its box is shifted to the right.
    auto play = ArtPath::Polygon({40, 30, 40, 70, 72, 50});
    p.Fill(play, Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    p.Stroke(play, PaintColor::Hex(0xFFFFFFFF), 9);
    p.DrawGloss(36, 28, 18, 8, -0.4f, 0.45f);
}
} // namespace

void RegisterMoreAppIconArt() {
    // Several builders call this, in no fixed order; the flag lets the first one do the work and
    // makes the rest return without registering twice.
    static std::once_flag once;
    std::call_once(once, [] {
        // Must be static: the recipes below keep references to these rows and may draw long after
        // this function has returned.
        static const IconLook looks[] = {
            {kIconBalloons, 0xFF9ED2FF, 0xFF4F8EFF, "\U0001F388"}, {kIconColouring, 0xFFE27AFF, 0xFFA93BFF, "\U0001F3A8"},
            {kIconMusic, 0x9FD8FFFF, 0x4C8DFFFF, "\U0001F3B9"},    {kIconFarm, 0xB8F08AFF, 0x4DBA52FF, "\U0001F404"},
            {kIconPuzzles, 0xD3B5FFFF, 0x8A5CF0FF, "\U0001F9E9"},  {kIconPuppies, 0xFFD0A8FF, 0xF08A4BFF, "\U0001F436"},
        };
        for (const auto& look : looks) {
            engine::SpriteRecipe recipe;
            recipe.draw = [&look](ArtPainter& p) { DrawIcon(p, look); };
            engine::SpriteArt::Register(look.name, recipe);
        }
        engine::SpriteRecipe play;
        play.draw = DrawPlayButton;
        engine::SpriteArt::Register(kPlayButtonArt, play);
    });
}

} // namespace KidsAppPlugin::Modules::MoreApps
