/*
 * Registers named background tiles as recipes whose draw functions paint from back to front. Hills
 * come from Ridge, whose curves complete whole waves across the tile, so the left and right ends
 * meet. Trees, snowmen, clouds and flowers go through Wrapped, which repeats near an edge what
 * would otherwise be cut there. Positions are mostly fractions of the painter's width and height,
 * with y growing downward, while many object sizes are fixed numbers in the painter's units.
 */
#include <cmath>

#include "engine/assets/SpriteArt.h"

// Background tiles that repeat side by side without a seam: every shape is periodic in the tile's
// width, and anything that crosses an edge is drawn again on the other side.
namespace engine {
namespace {

constexpr float kTwoPi = 6.2831853f;

// A wavy top edge over the tile's width: `waves` whole waves so both ends meet.
ArtPath Ridge(float w, float h, float base, float amp, int waves, float phase, float amp2 = 0, int waves2 = 0) {
    ArtPath p;
    // Starting and ending at the bottom corners closes the shape below the curve, so a fill covers
    // everything from the ridge down to the tile's bottom.
    p.MoveTo(0, h);
    const int steps = 96;
    for (int i = 0; i <= steps; ++i) {
        float x = w * i / steps;
        // From x = 0 to x = w each sine advances by a whole number of turns, so both ends have the
        // same height whatever the phase. That holds only while the wave counts are integers. The
        // curve stays within base plus or minus (amp + amp2), which callers use to place things
        // above or below it.
        float y = base - amp * std::sin(kTwoPi * waves * x / w + phase) - amp2 * std::sin(kTwoPi * waves2 * x / w + 2 * phase);
        p.LineTo(x, y);
    }
    p.LineTo(w, h).Close();
    return p;
}

// Draws `draw(x)` at x and, when it reaches over an edge, again a tile's width away.
template <class F>
void Wrapped(float x, float reach, float w, F draw) {
    // `reach` is the caller's bound on how far the shape extends to either side of x. With w =
    // 1000 and reach 20, x = 10 draws at 10 and 1010, and x = 990 at 990 and -10; the part outside
    // the tile is the other copy's missing piece.
    draw(x);
    if (x - reach < 0) draw(x + w);
    if (x + reach > w) draw(x - w);
}

// Paints the trunk first, then three tiers from the top down, each lower one wider, darker and
// overlapping the one above. The trunk runs slightly below groundY, by 0.02 of the size.
void PineTree(ArtPainter& p, float x, float groundY, float size) {
    PaintColor trunk = PaintColor::Hex(0x8A5A3CFF), green = PaintColor::Hex(0x2F9E6BFF);
    p.Fill(ArtPath::RoundedRect(x - size * 0.08f, groundY - size * 0.3f, size * 0.16f, size * 0.32f, 3), Paint::Solid(trunk));
    for (int tier = 0; tier < 3; ++tier) {
        // For size 100 the tiers start 125, 97 and 69 above the ground, are 28, 40 and 52 wide to
        // each side, and end at 75, 47 and 19. The last covers the top of the trunk, which reaches
        // up to 30.
        float top = groundY - size * (1.25f - tier * 0.28f);
        float half = size * (0.28f + tier * 0.12f);
        float bottom = top + size * 0.5f;
        ArtPath t = ArtPath::Polygon({x, top, x + half, bottom, x - half, bottom});
        p.Fill(t, Paint::Solid(green.Darker(0.08f * tier)));
        // Snow on each tier.
        ArtPath snow;
        // The cap's lower corners lie almost on the tier's slanted sides: 0.22 of the tier's 0.5
        // height is 0.44 of the way down, close to the 0.45 of the half width used here. Change
        // these together or the snow leaves the edge.
        snow.MoveTo(x, top).LineTo(x + half * 0.45f, top + size * 0.22f).QuadTo(x, top + size * 0.3f, x - half * 0.45f, top + size * 0.22f).Close();
        p.Fill(snow, Paint::Solid(PaintColor::Hex(0xFFFFFFF0)));
    }
}

// Body and head overlap: the body's top is at 0.62 of the size and the head's bottom at 0.56. The
// red band, painted last from 0.62 down to 0.54, hides that join.
void Snowman(ArtPainter& p, float x, float groundY, float size) {
    PaintColor white = PaintColor::Hex(0xFFFFFFFF);
    ShapeStyle body{Paint::Solid(white), PaintColor::Hex(0xC9DDF0FF), 2.5f, {}};
    p.Draw(ArtPath::Circle(x, groundY - size * 0.3f, size * 0.32f), body);
    p.Draw(ArtPath::Circle(x, groundY - size * 0.78f, size * 0.22f), body);
    p.Fill(ArtPath::Circle(x - size * 0.07f, groundY - size * 0.82f, size * 0.03f), Paint::Solid(PaintColor::Hex(0x2B2340FF)));
    p.Fill(ArtPath::Circle(x + size * 0.07f, groundY - size * 0.82f, size * 0.03f), Paint::Solid(PaintColor::Hex(0x2B2340FF)));
    p.Fill(ArtPath::Polygon({x, groundY - size * 0.77f, x + size * 0.18f, groundY - size * 0.74f, x, groundY - size * 0.71f}),
           Paint::Solid(PaintColor::Hex(0xFF9A2EFF)));
    p.Fill(ArtPath::RoundedRect(x - size * 0.24f, groundY - size * 0.62f, size * 0.48f, size * 0.08f, 4),
           Paint::Solid(PaintColor::Hex(0xFF4B5CFF)));
}

// Five petals 72 degrees apart, with the centre painted last over their inner ends. The flower
// extends at most 1.75 r from its middle, 17.5 for r = 10, which the reach of 20 passed to Wrapped
// covers.
void Flower(ArtPainter& p, float x, float y, float r, PaintColor petal) {
    for (int i = 0; i < 5; ++i) {
        float a = kTwoPi * i / 5;
        p.Fill(ArtPath::Circle(x + r * std::cos(a), y + r * std::sin(a), r * 0.75f), Paint::Solid(petal));
    }
    p.Fill(ArtPath::Circle(x, y, r * 0.6f), Paint::Solid(PaintColor::Hex(0xFFD23BFF)));
}

SpriteRecipe Tile(float width, float height, std::function<void(ArtPainter&)> draw) {
    SpriteRecipe r;
    r.width = width;
    r.height = height;
    r.pivotX = 0.5f;
    r.pivotY = 0;
    r.draw = std::move(draw);
    return r;
}

} // namespace

void RegisterParallaxTiles() {
    // Far snowy mountains, pale blue with white caps.
    SpriteArt::Register("ParallaxTile_WinterMountains", Tile(26, 5, [](ArtPainter& p) {
        float w = p.Width(), h = p.Height();
        p.Fill(Ridge(w, h, h * 0.45f, h * 0.22f, 2, 0.4f, h * 0.08f, 5), Paint::Linear(0, 0, 0, h, {{0, PaintColor::Hex(0xCFE3F7FF)}, {1, PaintColor::Hex(0x9EC3E8FF)}}));
        p.Save();
        // The clip must use the same Ridge arguments as the fill above. The curve runs between
        // 0.15 h and 0.75 h, so the white band down to 0.4 h shows only on the peaks and leaves
        // the valleys blue.
        p.Clip(Ridge(w, h, h * 0.45f, h * 0.22f, 2, 0.4f, h * 0.08f, 5));
        p.Fill(ArtPath::RoundedRect(0, 0, w, h * 0.4f, 0), Paint::Solid(PaintColor::Hex(0xFFFFFFE8)));
        // Lifts the clip; otherwise the nearer ridge would be cut to the mountains' outline.
        p.Restore();
        p.Fill(Ridge(w, h, h * 0.75f, h * 0.1f, 3, 1.3f), Paint::Solid(PaintColor::Hex(0xB7D3EEFF)));
    }));
    // The snowy ground the walker crosses, with pines and a snowman.
    SpriteArt::Register("ParallaxTile_WinterGround", Tile(26, 3.6f, [](ArtPainter& p) {
        float w = p.Width(), h = p.Height();
        float ground = h * 0.55f;
        // Objects stand a little below the ground line, and the snow ridge filled after them
        // covers their feet. Among themselves, later ones paint over earlier ones.
        Wrapped(w * 0.12f, 60, w, [&](float x) { PineTree(p, x, ground + 8, 150); });
        Wrapped(w * 0.47f, 45, w, [&](float x) { PineTree(p, x, ground + 4, 110); });
        Wrapped(w * 0.8f, 40, w, [&](float x) { Snowman(p, x, ground + 14, 120); });
        Wrapped(w * 0.3f, 40, w, [&](float x) { PineTree(p, x, ground + 2, 95); });
        Wrapped(w * 0.63f, 55, w, [&](float x) { PineTree(p, x, ground + 10, 140); });
        Wrapped(w * 0.93f, 40, w, [&](float x) { PineTree(p, x, ground + 3, 100); });
        p.Fill(Ridge(w, h, ground, h * 0.05f, 2, 0.f), Paint::Linear(0, ground, 0, h, {{0, PaintColor::Hex(0xFFFFFFFF)}, {1, PaintColor::Hex(0xDCEBFAFF)}}));
        for (int i = 0; i < 20; ++i) {
            // Half a step at both ends makes the spacing across the seam the same w / 20 as inside
            // the tile. i % 3 spreads the marks over three rows, 30, 60 and 90 below the ground
            // line.
            float x = w * (i + 0.5f) / 20, y = ground + 30 + (i % 3) * 30;
            p.Fill(ArtPath::Ellipse(x, y, 18, 5), Paint::Solid(PaintColor::Hex(0xC9DDF0A0)));
        }
    }));
    // A whole countryside view (sky, clouds, hills, flowers), pivot in the middle, for strips that fill the
    // screen: one tile is wider than any screen, so two always cover it.
    SpriteArt::Register("ParallaxTile_Countryside", [] {
        // Built in a lambda called at once so that the pivot Tile sets can be changed before
        // registration.
        SpriteRecipe r = Tile(26, 11.52f, [](ArtPainter& p) {
            float w = p.Width(), h = p.Height();
            p.Fill(ArtPath::RoundedRect(0, 0, w, h, 0),
                   Paint::Linear(0, 0, 0, h, {{0, PaintColor::Hex(0x7CC8FFFF)}, {0.6f, PaintColor::Hex(0xCDEBFFFF)}, {1, PaintColor::Hex(0xE8F7FFFF)}}));
            // Each row is x and y as fractions of the tile, then the cloud's size. The widest part
            // extends 1.4 sizes from the centre, within the 1.6 given to Wrapped.
            const float clouds[][3] = {{0.1f, 0.14f, 70}, {0.42f, 0.22f, 55}, {0.7f, 0.1f, 80}, {0.9f, 0.27f, 50}};
            for (const auto& c : clouds)
                Wrapped(w * c[0], c[2] * 1.6f, w, [&](float x) {
                    float y = h * c[1], s = c[2];
                    PaintColor white = PaintColor::Hex(0xFFFFFFF2);
                    p.Fill(ArtPath::Ellipse(x, y + s * 0.2f, s * 1.4f, s * 0.45f), Paint::Solid(white));
                    p.Fill(ArtPath::Circle(x - s * 0.45f, y, s * 0.5f), Paint::Solid(white));
                    p.Fill(ArtPath::Circle(x + s * 0.25f, y - s * 0.15f, s * 0.65f), Paint::Solid(white));
                });
            p.Fill(Ridge(w, h, h * 0.7f, h * 0.06f, 3, 0.5f, h * 0.02f, 7), Paint::Solid(PaintColor::Hex(0x9BE07AFF)));
            // This nearer hill lies between 0.78 h and 0.86 h, so its gradient starts at the
            // highest crest.
            p.Fill(Ridge(w, h, h * 0.82f, h * 0.04f, 4, 1.9f), Paint::Linear(0, h * 0.78f, 0, h, {{0, PaintColor::Hex(0x66C85AFF)}, {1, PaintColor::Hex(0x45A84AFF)}}));
            const uint32_t petals[] = {0xFF79C6FF, 0xFFFFFFFF, 0xA46BFFFF, 0xFF4B5CFF, 0xFFD23BFF};
            for (int i = 0; i < 26; ++i) {
                // (i * 5) % 3 runs 0, 2, 1, placing flowers at 0.88, 0.96 and 0.92 of the height,
                // all below the hill's lowest edge at 0.86 h.
                float x = w * (i + 0.5f) / 26, y = h * (0.88f + 0.04f * ((i * 5) % 3));
                Wrapped(x, 20, w, [&](float cx) { Flower(p, cx, y, 10, PaintColor::Hex(petals[i % 5])); });
            }
        });
        r.pivotY = 0.5f;
        return r;
    }());
    // A green meadow with flowers, for games that scroll over grass.
    SpriteArt::Register("ParallaxTile_Meadow", Tile(26, 3, [](ArtPainter& p) {
        float w = p.Width(), h = p.Height();
        p.Fill(Ridge(w, h, h * 0.35f, h * 0.1f, 2, 0.8f), Paint::Solid(PaintColor::Hex(0x8EDB6BFF)));
        p.Fill(Ridge(w, h, h * 0.55f, h * 0.07f, 3, 2.1f), Paint::Linear(0, h * 0.5f, 0, h, {{0, PaintColor::Hex(0x5FC35AFF)}, {1, PaintColor::Hex(0x3FA04AFF)}}));
        const uint32_t petals[] = {0xFF79C6FF, 0xFFFFFFFF, 0xA46BFFFF, 0xFF4B5CFF, 0x3DA5F5FF};
        for (int i = 0; i < 14; ++i) {
            // Rows fall at 0.68, 0.78 and 0.88 of the height, under the front ridge, which dips no
            // lower than 0.62 h. Three rows against five colours repeat only after 15 flowers, so
            // no two of these 14 share both.
            float x = w * (i + 0.3f) / 14, y = h * (0.68f + 0.1f * ((i * 7) % 3));
            Wrapped(x, 20, w, [&](float cx) { Flower(p, cx, y, 9, PaintColor::Hex(petals[i % 5])); });
        }
    }));
}

} // namespace engine
