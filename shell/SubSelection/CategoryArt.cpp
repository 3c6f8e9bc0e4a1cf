/*
 * Draws the sub-selection screen's pictures in code: a card for each game, a strip of scenery for
 * each category, and the arrow and home buttons. RegisterCategoryArt walks the category themes and
 * registers a recipe under a name for each sprite; the recipe's draw function holds what it needs
 * to paint later. Card names pass through SpacedName and then LayOutCardLabel, which picks one or
 * two lines and a letter height for DrawGameCard. Shapes are laid out at 100 drawing units per
 * world unit, with y growing downwards.
 */
#include "shell/SubSelection/CategoryArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/assets/SpriteArt.h"
#include "engine/assets/TextRasterizer.h"
#include "shell/SubSelection/CategoryThemes.h"

namespace CategoryArt {
namespace {
using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using engine::SpriteRecipe;

constexpr float kPi = 3.14159265f;
// Bright card faces, one after another along a category's games.
constexpr uint32_t kCardColors[] = {0xFF6B6BFF, 0xFFA64DFF, 0xFFD23BFF, 0x5CCB5FFF, 0x3DA5F5FF,
                                    0xA46BFFFF, 0xFF79C6FF, 0x26CDBEFF};

// The space closest to the middle of a name, or npos when it has none.
size_t MiddleSpace(const std::string& name) {
    size_t best = std::string::npos;
    const double middle = static_cast<double>(name.size()) / 2;
    // The comparison is strict, so on a tie the earlier space wins: "Whack A Mole" has its middle
    // at 6 and spaces at 5 and 7, and splits into "Whack" and "A Mole".
    for (size_t i = name.find(' '); i != std::string::npos; i = name.find(' ', i + 1))
        if (best == std::string::npos || std::abs(static_cast<double>(i) - middle) < std::abs(static_cast<double>(best) - middle))
            best = i;
    return best;
}


// The shadow grows with the size passed in: 100 gives lengths of 1, 3 and 4 units, in black at a
// quarter opacity.
engine::Shadow Soft(float size) { return {size * 0.01f, size * 0.03f, size * 0.04f, PaintColor::Hex(0x00000040)}; }

// A game's card: a glossy coloured face, its emoji large in a halo, and its name on a white band.
void DrawGameCard(ArtPainter& p, PaintColor color, const std::string& emoji, const std::string& name) {
    // These must match the 0.87 by 1 size of the card's recipe at 100 units per world unit.
    const float w = 87, h = 100;
    // The 3-unit margin leaves room for the border, which reaches 1.25 units outside the face, and
    // for part of the shadow.
    ArtPath face = ArtPath::RoundedRect(3, 3, w - 6, h - 6, 14);
    p.DropShadow(face, Soft(100));
    p.Fill(face, Paint::Linear(0, 0, 0, h, {{0, color.Lighter(0.35f)}, {1, color.Darker(0.08f)}}));
    // White that fades to full transparency at the rim, so the halo has no visible edge.
    p.Fill(ArtPath::Circle(w / 2, 40, 30), Paint::Radial(w / 2, 40, 30, {{0, PaintColor::Hex(0xFFFFFF90)}, {1, PaintColor::Hex(0xFFFFFF00)}}));
    p.DrawEmoji(emoji, w / 2, 40, 50);
    CardLabel label = LayOutCardLabel(name);
    if (label.lines.size() == 1) {
        // The band spans 74 to 93, and the text is centred on its middle at 83.5.
        p.Fill(ArtPath::RoundedRect(8, 74, w - 16, 19, 9.5f), Paint::Solid(PaintColor::Hex(0xFFFFFFF0)));
        p.DrawText(label.lines[0], w / 2, 83.5f, label.height, color.Darker(0.45f));
    } else {
        p.Fill(ArtPath::RoundedRect(8, 66, w - 16, 27, 11), Paint::Solid(PaintColor::Hex(0xFFFFFFF0)));
        p.DrawText(label.lines[0], w / 2, 73.8f, label.height, color.Darker(0.45f));
        p.DrawText(label.lines[1], w / 2, 85.2f, label.height, color.Darker(0.45f));
    }
    // Drawn after the fills so that the border and the gloss lie on top of them.
    p.Stroke(face, PaintColor::Hex(0xFFFFFFB0), 2.5f);
    p.DrawGloss(24, 14, 14, 5, -0.3f, 0.55f);
}

// A chunky arrow pointing right, drawn in a 100-unit box.
ArtPath Arrow(bool left) {
    // Pairs of x and y, starting at the shaft's upper left corner; the tip is at (76, 50).
    std::vector<float> xy = {30, 42, 52, 42, 52, 26, 76, 50, 52, 74, 52, 58, 30, 58};
    if (left)
        for (size_t i = 0; i < xy.size(); i += 2) xy[i] = 100 - xy[i];
    // For the left arrow each x has been mirrored about 50, which puts the tip at 24.
    return ArtPath::Polygon(xy);
}

void DrawRoundButton(ArtPainter& p, PaintColor color) {
    ArtPath disc = ArtPath::Circle(50, 50, 44);
    p.DropShadow(disc, Soft(100));
    // The same disc 3 units lower and darker; the part that shows below the face reads as the
    // button's thickness.
    p.Fill(ArtPath::Circle(50, 53, 44), Paint::Solid(color.Darker(0.25f)));
    // The highlight's focus lies up and to the left of the centre, as if lit from there.
    p.Fill(disc, Paint::RadialFocus(40, 34, 50, 50, 46, {{0, color.Lighter(0.45f)}, {0.6f, color}, {1, color.Darker(0.1f)}}));
    p.Stroke(disc, PaintColor::Hex(0xFFFFFFFF), 4);
}

void DrawArrowButton(ArtPainter& p, bool left) {
    DrawRoundButton(p, PaintColor::Hex(0xFF9A2EFF));
    ArtPath arrow = Arrow(left);
    // The outline has the same white as the fill, so it thickens the arrow by 4 units on each side
    // and rounds off its look.
    p.Stroke(arrow, PaintColor::Hex(0xFFFFFFFF), 8);
    p.Fill(arrow, Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    p.DrawGloss(38, 26, 14, 6, -0.5f, 0.6f);
}

void DrawHomeButton(ArtPainter& p) {
    DrawRoundButton(p, PaintColor::Hex(0xFF5C8AFF));
    p.DrawEmoji("\U0001F3E0", 50, 50, 52);
}

// Scenery along the bottom of a backdrop, in a 2400 x 240 box (a strip 24 by 2.4 world units).
void DrawGround(ArtPainter& p, Ground kind, PaintColor back, PaintColor front) {
    const float w = 2400, h = 240;
    auto hills = [&](float base, float amp, float waves, float phase, PaintColor c) {
        ArtPath path;
        path.MoveTo(0, h);
        // 97 points, 25 units apart. The busiest line, with 14 waves, still gets about seven
        // segments per wave; many more waves would look jagged.
        for (int i = 0; i <= 96; ++i) {
            float x = w * static_cast<float>(i) / 96.f;
            path.LineTo(x, base - amp * std::sin(x / w * waves * 2 * kPi + phase));
        }
        path.LineTo(w, h).Close();
        // The gradient starts at the highest crest, base - amp, since a smaller y is higher up.
        p.Fill(path, Paint::Linear(0, base - amp, 0, h, {{0, c.Lighter(0.15f)}, {1, c.Darker(0.1f)}}));
    };
    switch (kind) {
    case Ground::Hills:
        // The back layer comes first because the front one paints over it. Its crests reach y = 45
        // while the front's stop at 130, so both stay visible.
        hills(90, 45, 3.f, 0.6f, back);
        hills(160, 30, 4.5f, 2.1f, front);
        break;
    case Ground::Field:
        hills(80, 40, 2.5f, 0.3f, back);
        hills(150, 20, 3.f, 1.5f, front);
        // Five furrows from y = 170 to 226, each falling 6 units across the strip, so the last
        // ends at 232, still inside the box.
        for (int i = 0; i < 5; ++i) {
            float y = 170 + i * 14.f;
            p.Stroke(ArtPath().MoveTo(0, y).LineTo(w, y + 6), front.Darker(0.2f), 4);
        }
        break;
    case Ground::Floor:
        // Starts left of the box and runs past its right and bottom edges, so no side of the shape
        // shows.
        p.Fill(ArtPath::RoundedRect(-20, 110, w + 40, 160, 0), Paint::Solid(back));
        for (int i = 0; i < 24; ++i) {
            // Odd lines move 30 units to the right, so the gaps alternate between 130 and 70 and
            // the boards look uneven.
            float x = i * 100.f + (i % 2) * 30.f;
            p.Stroke(ArtPath().MoveTo(x, 110).LineTo(x, h), front, 5);
        }
        // Painted last to cover the upper ends of the board lines, which start at 110.
        p.Fill(ArtPath::RoundedRect(-20, 100, w + 40, 18, 0), Paint::Solid(front.Darker(0.1f)));
        break;
    case Ground::City:
        for (int i = 0; i < 30; ++i) {
            // The remainder gives uneven roofs without random numbers: the first three tops are
            // 70, 123 and 86. Buildings are 74 wide at steps of 82, which leaves gaps of 8.
            float x = i * 82.f, top = 70 + std::fmod(i * 53.f, 90.f);
            p.Fill(ArtPath::RoundedRect(x, top, 74, h - top + 10, 6), Paint::Solid(i % 2 ? back : front));
            // Window rows are 34 units apart and stop 20 above the bottom. Which ones are lit
            // follows from their position alone, so the city looks the same each time it is drawn.
            for (float wy = top + 16; wy < h - 20; wy += 34)
                if (std::fmod(x + wy, 3.f) < 2.f)
                    p.Fill(ArtPath::RoundedRect(x + 16, wy, 14, 14, 3), Paint::Solid(PaintColor::Hex(0xFFE38AFF)));
        }
        break;
    case Ground::Waves:
        // Three layers from back to front, each lower, flatter and with more waves than the one
        // before.
        hills(110, 18, 9.f, 0.f, back);
        hills(160, 16, 11.f, 1.3f, front);
        hills(205, 10, 14.f, 2.6f, front.Lighter(0.2f));
        break;
    case Ground::Stage:
        p.Fill(ArtPath::RoundedRect(-20, 120, w + 40, 150, 0), Paint::Linear(0, 120, 0, h, {{0, back}, {1, front}}));
        // A row of twelve half-transparent dots near the stage's front edge, at x = 100, 300 and
        // so on up to 2300.
        for (int i = 0; i < 12; ++i)
            p.Fill(ArtPath::Circle(100 + i * 200.f, 135, 10), Paint::Solid(PaintColor::Hex(0xFFFFFF80)));
        break;
    }
}
} // namespace

float CardTextWidthPerHeight(const std::string& text) {
    // Measured at height 100 and divided back to give the width at height 1, which LayOutCardLabel
    // can scale to any height.
    return engine::TextRasterizer::Shared().Measure(text, 100) / 100.f;
}

// The name fills the band in letters a child's parent can read: a long name that would need small
// letters on one line goes on two, split at the space nearest its middle.
CardLabel LayOutCardLabel(const std::string& name) {
    auto fit = [](const std::string& line, float most) {
        // The largest height at which the line still fits the room, capped at most. The floor of
        // 0.1 prevents a division by zero for an empty line.
        return std::min(most, kCardLabelRoom / std::max(0.1f, CardTextWidthPerHeight(line)));
    };
    CardLabel label{{name}, fit(name, 10.5f)};
    // Only a name that would fall below 9.5 on one line is split. Without a space it stays on one
    // line, however small.
    size_t split = label.height < 9.5f ? MiddleSpace(name) : std::string::npos;
    if (split == std::string::npos) return label;
    std::string first = name.substr(0, split), second = name.substr(split + 1);
    // Both lines share the smaller of the two heights, so the wider line fits and the letters
    // match. The space at the split belongs to neither line.
    return CardLabel{{first, second}, std::min(fit(first, 10.f), fit(second, 10.f))};
}

std::string SpacedName(std::string_view camelCase) {
    std::string out;
    // The cast matters: passing a negative char to std::isupper or std::islower is undefined.
    auto upper = [&](size_t i) { return std::isupper(static_cast<unsigned char>(camelCase[i])) != 0; };
    // Called with i + 1, which can lie past the end, so the bounds test belongs here.
    auto lower = [&](size_t i) { return i < camelCase.size() && std::islower(static_cast<unsigned char>(camelCase[i])) != 0; };
    // A digit counts as neither capital nor small letter: "Level2Up" becomes "Level2 Up", and
    // "ABCGame" becomes "ABC Game".
    for (size_t i = 0; i < camelCase.size(); ++i) {
        // A word starts at a capital after a small letter, or at the last capital of a run that goes on
        // in small letters ("WhackAMole" -> "Whack A Mole").
        if (i > 0 && upper(i) && (!upper(i - 1) || lower(i + 1))) out += ' ';
        out += camelCase[i];
    }
    return out;
}

// Code that looks the strip up should build its name here too, so that it matches the one
// registered below.
std::string GroundSprite(const std::string& categoryName) { return "SubSelectionGround_" + categoryName; }

void RegisterCategoryArt() {
    for (const auto& theme : CategoryThemes()) {
        // Restarts for each category, so every category opens with the same colour and a ninth
        // game gets the first colour again.
        int k = 0;
        for (const auto& game : theme.games) {
            PaintColor color = PaintColor::Hex(kCardColors[k++ % std::size(kCardColors)]);
            SpriteRecipe card;
            card.width = 0.87f;
            card.height = 1;
            // The emoji and the spaced name are captured as strings of the recipe's own, since
            // drawing can happen after this loop has ended.
            card.draw = [color, emoji = std::string(game.emoji), name = SpacedName(game.game)](ArtPainter& p) {
                DrawGameCard(p, color, emoji, name);
            };
            // The key uses the game's name as it is, not the spaced form painted on the card.
            engine::SpriteArt::Register(std::string(theme.category) + "_" + game.game, card);
        }
        SpriteRecipe ground;
        // 24 by 2.4 world units corresponds to the 2400 by 240 box in DrawGround; change both
        // together.
        ground.width = 24;
        ground.height = 2.4f;
        ground.pivotY = 0;
        ground.draw = [kind = theme.ground, back = PaintColor::Hex(theme.groundBack), front = PaintColor::Hex(theme.groundFront)](
                          ArtPainter& p) { DrawGround(p, kind, back, front); };
        engine::SpriteArt::Register(GroundSprite(theme.category), ground);
    }
    // The buttons keep the recipe's default size, while their drawing code lays them out in a
    // 100-unit box.
    SpriteRecipe left, right, home;
    left.draw = [](ArtPainter& p) { DrawArrowButton(p, true); };
    right.draw = [](ArtPainter& p) { DrawArrowButton(p, false); };
    home.draw = DrawHomeButton;
    engine::SpriteArt::Register(kArrowLeft, left);
    engine::SpriteArt::Register(kArrowRight, right);
    engine::SpriteArt::Register(kHome, home);
}

} // namespace CategoryArt
