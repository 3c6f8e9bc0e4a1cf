/*
 * Paints the surprise egg art and registers it by name: whole eggs and shell pieces for each skin,
 * two cracks, a cushion, a nest and emoji bursts. A shell piece is the complete egg drawn through
 * a mask on a canvas of the same size, so pieces laid over each other line up with the whole egg.
 * Nearly all measures are fractions of the canvas, which lets the drawings follow its size. The
 * fixed set is registered in one call, while a burst registers itself when its name is first
 * requested.
 */
#include "Tinyvale/Games/SurpriseEggs/SurpriseEggArt.h"

#include <cmath>

#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"

namespace SurpriseEggs {
namespace {

using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;

struct Skin {
    uint32_t base, spots;
    int pattern; // 0 dots, 1 stripes, 2 zigzag, 3 stars, 4 hearts, 5 confetti
};
constexpr Skin kSkins[] = {{0xFF7EB6FF, 0xFFFFFFFF, 0}, {0x6FC8FFFF, 0xFFE45CFF, 1}, {0xFFD23BFF, 0xFF6B6BFF, 2},
                           {0x9B7BFFFF, 0xFFFFFFFF, 3}, {0x6EDB8CFF, 0xFFFFFFFF, 4}, {0xFF9A4DFF, 0x5BD2FFFF, 5}};

// Four curves make an egg that is widest at 62 percent of its height, with the narrow end up. It
// leaves 3 percent free at the sides and 2 percent at top and bottom, room for half of the outline
// stroke.
ArtPath EggOutline(float w, float h) {
    const float cx = w / 2;
    ArtPath p;
    p.MoveTo(cx, h * 0.02f);
    p.CurveTo(cx + w * 0.34f, h * 0.02f, cx + w * 0.47f, h * 0.42f, cx + w * 0.47f, h * 0.62f);
    p.CurveTo(cx + w * 0.47f, h * 0.86f, cx + w * 0.26f, h * 0.98f, cx, h * 0.98f);
    p.CurveTo(cx - w * 0.26f, h * 0.98f, cx - w * 0.47f, h * 0.86f, cx - w * 0.47f, h * 0.62f);
    p.CurveTo(cx - w * 0.47f, h * 0.42f, cx - w * 0.34f, h * 0.02f, cx, h * 0.02f);
    p.Close();
    return p;
}

// The break line across the egg: teeth between y = 0.5 and 0.6 of its height.
std::vector<float> ZigZag(float w, float h) {
    // Nine points as a flat x, y list. Even ones lie at 0.6 of the height and odd ones at 0.5, so
    // the line both starts and ends low.
    std::vector<float> xy;
    for (int i = 0; i <= 8; ++i) {
        xy.push_back(w * i / 8.f);
        xy.push_back(h * (i % 2 ? 0.5f : 0.6f));
    }
    return xy;
}

enum class Part { Whole, Left, Right, Bottom };

// Not meant for Whole, which would get the mask of the right half; DrawEgg calls it for pieces
// only.
ArtPath PartMask(Part part, float w, float h) {
    std::vector<float> zig = ZigZag(w, h);
    std::vector<float> xy;
    if (part == Part::Bottom) {
        xy = zig;
        // The two lower corners close the shape beneath the teeth.
        xy.insert(xy.end(), {w, h, 0, h});
    } else {
        // Upper halves meet on a short crooked line down the middle.
        const bool left = part == Part::Left;
        // Both tests include the middle. Point 4 lies at exactly w / 2, so it goes into both
        // halves and they meet there without a gap.
        for (size_t i = 0; i + 1 < zig.size(); i += 2) {
            bool inside = left ? zig[i] <= w / 2 : zig[i] >= w / 2;
            if (inside) xy.insert(xy.end(), {zig[i], zig[i + 1]});
        }
        // Both halves use the same three seam points. The left one climbs the seam from the teeth,
        // the right one comes down it to close its outline, so a changed point must be changed in
        // both lists.
        if (left) xy.insert(xy.end(), {w * 0.52f, h * 0.34f, w * 0.47f, h * 0.18f, w * 0.5f, 0, 0, 0});
        else xy.insert(xy.end(), {w, 0, w * 0.5f, 0, w * 0.47f, h * 0.18f, w * 0.52f, h * 0.34f});
    }
    return ArtPath::Polygon(xy);
}

void DrawPattern(engine::ArtPainter& p, const Skin& s, float w, float h) {
    PaintColor c = PaintColor::Hex(s.spots);
    switch (s.pattern) {
    case 0:
        for (float y = 0.18f; y < 0.95f; y += 0.16f)
            for (float x = (static_cast<int>(y * 10) % 2) ? 0.18f : 0.3f; x < 0.9f; x += 0.24f)
                p.Fill(ArtPath::Circle(w * x, h * y, w * 0.055f), Paint::Solid(c));
        break;
    case 1:
        for (float y : {0.3f, 0.52f, 0.74f}) p.Fill(ArtPath::RoundedRect(0, h * y, w, h * 0.07f, h * 0.03f), Paint::Solid(c));
        break;
    case 2:
        for (float y : {0.32f, 0.7f}) {
            std::vector<float> xy;
            // The upper edge runs to the right and the lower edge back to the left, 0.06 of the
            // height further down, which closes the band. For y = 0.32 the upper edge swings
            // between 0.36 and 0.28.
            for (int i = 0; i <= 10; ++i) xy.insert(xy.end(), {w * i / 10.f, h * (y + (i % 2 ? -0.04f : 0.04f))});
            for (int i = 10; i >= 0; --i) xy.insert(xy.end(), {w * i / 10.f, h * (y + 0.06f + (i % 2 ? -0.04f : 0.04f))});
            p.Fill(ArtPath::Polygon(xy), Paint::Solid(c));
        }
        break;
    case 3:
        for (auto [x, y] : {std::pair{0.3f, 0.3f}, {0.68f, 0.42f}, {0.34f, 0.66f}, {0.7f, 0.78f}, {0.5f, 0.14f}})
            p.Fill(ArtPath::Star(w * x, h * y, w * 0.09f, 5, 0.45f), Paint::Solid(c));
        break;
    case 4:
        for (auto [x, y] : {std::pair{0.32f, 0.32f}, {0.66f, 0.5f}, {0.3f, 0.72f}, {0.7f, 0.84f}})
            p.Fill(ArtPath::Heart(w * x, h * y, w * 0.16f), Paint::Solid(c));
        break;
    default: {
        const uint32_t bits[] = {0xFFFFFFFF, 0xFFE45CFF, 0x5BD2FFFF, 0xFF5C8AFF};
        for (int i = 0; i < 22; ++i) {
            // Fixed steps wrapped by fmod spread the pieces the same way on each drawing. Piece 3
            // gets x = 0.12 + 0.371 = 0.491.
            float x = 0.12f + std::fmod(i * 0.377f, 0.76f), y = 0.1f + std::fmod(i * 0.413f, 0.85f);
            // Without this pair the shift and turn of each piece would add to those of the one
            // before.
            p.Save();
            p.Translate(w * x, h * y);
            p.Rotate(i * 0.7f);
            p.Fill(ArtPath::RoundedRect(-w * 0.03f, -w * 0.012f, w * 0.06f, w * 0.024f, w * 0.01f), Paint::Solid(PaintColor::Hex(bits[i % 4])));
            p.Restore();
        }
    }
    }
}

void DrawEgg(engine::ArtPainter& p, const Skin& s, Part part) {
    const float w = p.Width(), h = p.Height();
    ArtPath egg = EggOutline(w, h);
    PaintColor base = PaintColor::Hex(s.base);
    p.Save();
    // Set before any painting, so fill, pattern, outline and gloss are all cut along the break.
    if (part != Part::Whole) p.Clip(PartMask(part, w, h));
    if (part == Part::Whole) p.DropShadow(egg, {0, w * 0.03f, w * 0.05f, PaintColor::Hex(0x00000040)});
    p.Fill(egg, Paint::RadialFocus(w * 0.38f, h * 0.3f, w * 0.5f, h * 0.55f, h * 0.6f,
                                   {{0, base.Lighter(0.45f)}, {0.55f, base}, {1, base.Darker(0.2f)}}));
    p.Save();
    // The egg clip holds the pattern inside the shell and is lifted before the outline, which
    // would otherwise lose its outer half.
    p.Clip(egg);
    DrawPattern(p, s, w, h);
    p.Restore();
    p.Stroke(egg, base.Darker(0.3f), w * 0.025f);
    p.DrawGloss(w * 0.34f, h * 0.28f, w * 0.09f, h * 0.14f, -0.5f, 0.7f);
    if (part != Part::Whole) {
        // The broken edge shows the white inside of the shell.
        ArtPath rim;
        std::vector<float> zig = ZigZag(w, h);
        rim.MoveTo(zig[0], zig[1]);
        for (size_t i = 2; i + 1 < zig.size(); i += 2) rim.LineTo(zig[i], zig[i + 1]);
        // Keeps the rim within the shell; together with the piece's mask, only the side of the
        // stroke on this piece remains.
        p.Clip(egg);
        p.Stroke(rim, PaintColor::Hex(0xFFF8E8FF), w * 0.045f, false);
    }
    p.Restore();
}

// Stage 1 is a short crack. Any other value draws teeth at the same heights as the break line, so
// the second crack foretells where the shell will split, plus a branch going up.
void DrawCrack(engine::ArtPainter& p, int stage) {
    const float w = p.Width(), h = p.Height();
    ArtPath crack;
    if (stage == 1) {
        crack.MoveTo(w * 0.36f, h * 0.42f).LineTo(w * 0.44f, h * 0.5f).LineTo(w * 0.4f, h * 0.56f).LineTo(w * 0.5f, h * 0.6f);
    } else {
        crack.MoveTo(w * 0.06f, h * 0.58f);
        for (int i = 1; i <= 8; ++i) crack.LineTo(w * i / 8.f * 0.92f + w * 0.04f, h * (i % 2 ? 0.5f : 0.6f));
        crack.MoveTo(w * 0.5f, h * 0.5f).LineTo(w * 0.47f, h * 0.38f).LineTo(w * 0.53f, h * 0.3f);
    }
    p.Stroke(crack, PaintColor::Hex(0x5A3A2AFF), w * 0.028f);
    // A thinner pale line over the dark one gives the crack a light core.
    p.Stroke(crack, PaintColor::Hex(0xFFFFFF99), w * 0.01f);
}

void DrawCushion(engine::ArtPainter& p, bool nest) {
    const float w = p.Width(), h = p.Height();
    if (nest) {
        // Straw: a bowl of criss-crossed strands.
        ArtPath bowl = ArtPath::Ellipse(w / 2, h * 0.55f, w * 0.48f, h * 0.4f);
        p.DropShadow(bowl, {0, h * 0.05f, h * 0.08f, PaintColor::Hex(0x00000040)});
        p.Fill(bowl, Paint::Linear(0, 0, 0, h, {{0, PaintColor::Hex(0xD9A55BFF)}, {1, PaintColor::Hex(0x9A6631FF)}}));
        p.Save();
        p.Clip(bowl);
        // The strands start and end outside the bowl; the clip trims them to its shape.
        for (int i = 0; i < 26; ++i) {
            float x = w * (0.02f + i * 0.04f);
            ArtPath strand;
            strand.MoveTo(x - w * 0.1f, h * 0.2f).QuadTo(x + w * 0.05f, h * 0.55f, x + w * 0.12f, h);
            p.Stroke(strand, PaintColor::Hex(i % 2 ? 0xF2C677FF : 0xB8803FFF), w * 0.012f);
        }
        p.Restore();
        // Painted last and unclipped, this dark ellipse becomes the hollow over the straw.
        p.Fill(ArtPath::Ellipse(w / 2, h * 0.3f, w * 0.4f, h * 0.14f), Paint::Solid(PaintColor::Hex(0x7A4E22FF)));
        return;
    }
    ArtPath pad = ArtPath::RoundedRect(w * 0.03f, h * 0.2f, w * 0.94f, h * 0.7f, h * 0.35f);
    p.DropShadow(pad, {0, h * 0.05f, h * 0.08f, PaintColor::Hex(0x00000040)});
    p.Fill(pad, Paint::Linear(0, 0, 0, h, {{0, PaintColor::Hex(0xFF9FD0FF)}, {1, PaintColor::Hex(0xD9589CFF)}}));
    p.Stroke(pad, PaintColor::Hex(0xFFE07AFF), h * 0.05f);
    for (float x : {0.3f, 0.5f, 0.7f}) p.Fill(ArtPath::Circle(w * x, h * 0.5f, h * 0.05f), Paint::Solid(PaintColor::Hex(0xB8467FFF)));
}

void Register(const std::string& name, float width, float height, std::function<void(engine::ArtPainter&)> draw) {
    engine::SpriteRecipe r;
    r.width = width;
    r.height = height;
    r.draw = std::move(draw);
    engine::SpriteArt::Register(name, r);
}

// These words become part of the sprite names, so callers of EggSkinSprite must pass exactly one
// of the four.
const char* PartName(Part part) {
    switch (part) {
    case Part::Whole: return "Whole";
    case Part::Left: return "Left";
    case Part::Right: return "Right";
    default: return "Bottom";
    }
}

} // namespace

int EggSkinCount() { return static_cast<int>(std::size(kSkins)); }

std::string EggSkinSprite(int skin, const char* part) { return "SurpriseEgg_Skin" + std::to_string(skin) + "_" + part; }

// Registers the picture on the first request for an emoji and afterwards only returns its name.
// The painter keeps its own copy of the string, since it may run after the caller's pointer is
// gone.
std::string BurstSprite(const char* emoji) {
    std::string name = std::string("SurpriseEgg_Burst_") + emoji;
    if (!engine::SpriteArt::Has(name))
        Register(name, 4.4f, 4.f, [e = std::string(emoji)](engine::ArtPainter& p) {
            const float w = p.Width(), h = p.Height();
            for (int i = 0; i < 7; ++i) {
                // Seven emoji stand evenly on an ellipse, turned by 0.4 radians. Even ones are
                // 0.22 of the height, odd ones 0.17.
                float a = 6.2832f * static_cast<float>(i) / 7.f + 0.4f, size = h * (i % 2 ? 0.17f : 0.22f);
                p.DrawEmoji(e, w / 2 + std::cos(a) * w * 0.38f, h / 2 + std::sin(a) * h * 0.36f, size);
            }
        });
    return name;
}

void RegisterSurpriseEggArt() {
    // One crack stands for the entire set, so a repeated call does nothing.
    if (engine::SpriteArt::Has(kCrack1)) return;
    for (int i = 0; i < EggSkinCount(); ++i)
        for (Part part : {Part::Whole, Part::Left, Part::Right, Part::Bottom}) {
            Skin s = kSkins[i];
            Register(EggSkinSprite(i, PartName(part)), kEggWidth, kEggHeight, [s, part](engine::ArtPainter& p) { DrawEgg(p, s, part); });
        }
    Register(kCrack1, kEggWidth, kEggHeight, [](engine::ArtPainter& p) { DrawCrack(p, 1); });
    Register(kCrack2, kEggWidth, kEggHeight, [](engine::ArtPainter& p) { DrawCrack(p, 2); });
    Register(kCushion, 4.6f, 1.6f, [](engine::ArtPainter& p) { DrawCushion(p, false); });
    Register(kNest, 4.6f, 1.8f, [](engine::ArtPainter& p) { DrawCushion(p, true); });
}

} // namespace SurpriseEggs
