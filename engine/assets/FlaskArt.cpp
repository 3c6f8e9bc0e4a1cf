#include <cmath>
#include <vector>

#include "engine/assets/SpriteArt.h"

// Glass flasks for liquids: each kind comes as a back (the glass behind the liquid), a front (rim,
// shine and scale marks over it), the inside (opaque, to mask the liquid to the glass) and a dashed
// fill mark. All are 3.2 x 4.2 units with the pivot in the middle, so the parts stack exactly.
namespace engine {
namespace {

constexpr float kW = 320, kH = 420; // design pixels of every flask sprite

// A straight-sided beaker with a flared lip and round bottom corners.
ArtPath BeakerPath() {
    ArtPath p;
    p.MoveTo(22, 30).LineTo(50, 44).LineTo(50, 350).QuadTo(50, 400, 100, 400).LineTo(220, 400).QuadTo(270, 400, 270, 350)
        .LineTo(270, 44).LineTo(298, 30).Close();
    return p;
}

// A round-bottomed flask: a neck over a ball (y runs down in the painter).
ArtPath BulbPath() {
    const float cx = 160, cy = 272, r = 136, neck = 58, top = 24;
    const float joinY = cy - std::sqrt(r * r - neck * neck);
    const float left = std::atan2(joinY - cy, -neck), right = std::atan2(joinY - cy, neck);
    const float sweep = 2 * 3.14159265f - (right - left); // from the left join round the bottom
    ArtPath p;
    p.MoveTo(cx - neck - 14, top).LineTo(cx - neck, top + 14).LineTo(cx - neck, joinY);
    const int steps = 72;
    for (int i = 1; i < steps; ++i) {
        float a = left - sweep * i / steps;
        p.LineTo(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    p.LineTo(cx + neck, joinY).LineTo(cx + neck, top + 14).LineTo(cx + neck + 14, top).Close();
    return p;
}

SpriteRecipe FlaskRecipe(std::function<void(ArtPainter&)> draw) {
    SpriteRecipe r;
    r.width = kW / 100;
    r.height = kH / 100;
    r.draw = [draw = std::move(draw)](ArtPainter& p) {
        p.ScaleBy(p.Width() / kW, p.Height() / kH);
        draw(p);
    };
    return r;
}

void RegisterFlask(const std::string& name, ArtPath (*shape)(), float markTop, float markBottom) {
    SpriteArt::Register(name + "_Back", FlaskRecipe([shape](ArtPainter& p) {
        ArtPath path = shape();
        Shadow shadow;
        shadow.dy = 8;
        shadow.blur = 10;
        shadow.color = PaintColor::Hex(0x1A3A6040);
        p.DropShadow(path, shadow);
        p.Fill(path, Paint::Linear(0, 0, kW, 0, {{0, PaintColor::Hex(0xE8F6FF70)}, {0.5f, PaintColor::Hex(0xFFFFFF50)}, {1, PaintColor::Hex(0xD0ECFF80)}}));
    }));
    SpriteArt::Register(name + "_Inside", FlaskRecipe([shape](ArtPainter& p) { p.Fill(shape(), Paint::Solid(PaintColor::Hex(0xFFFFFFFF))); }));
    SpriteArt::Register(name, FlaskRecipe([shape, markTop, markBottom](ArtPainter& p) {
        ArtPath path = shape();
        p.Stroke(path, PaintColor::Hex(0x5FA8D8FF), 14);
        p.Stroke(path, PaintColor::Hex(0xEAF8FFFF), 6);
        // Shine down the left side and scale marks on the right.
        ArtPath shine;
        shine.MoveTo(78, markTop + 10).LineTo(78, markBottom - 30);
        p.Stroke(shine, PaintColor::Hex(0xFFFFFFB0), 14);
        for (int i = 0; i < 4; ++i) {
            float y = markBottom - 40 - i * (markBottom - markTop - 60) / 4;
            ArtPath tick;
            tick.MoveTo(238, y).LineTo(i % 2 ? 220 : 206, y);
            p.Stroke(tick, PaintColor::Hex(0x5FA8D8C0), 6);
        }
    }));
}

} // namespace

void RegisterFlaskArt() {
    RegisterFlask("Flask_Beaker", BeakerPath, 50, 400);
    RegisterFlask("Flask_Bulb", BulbPath, 150, 400);
    // The fill mark: a dashed line with a star at its end, 3 x 0.5 units.
    SpriteRecipe mark;
    mark.width = 3;
    mark.height = 0.5f;
    mark.draw = [](ArtPainter& p) {
        p.ScaleBy(p.Width() / 300, p.Height() / 50);
        for (int x = 30; x < 240; x += 36) {
            ArtPath dash;
            dash.MoveTo(x, 25).LineTo(x + 20, 25);
            p.Stroke(dash, PaintColor::Hex(0xFF5C8AFF), 8);
        }
        ShapeStyle star;
        star.fill = Paint::Solid(PaintColor::Hex(0xFFD23FFF));
        star.outline = PaintColor::Hex(0xE09A00FF);
        star.outlineWidth = 3;
        p.Draw(ArtPath::Star(270, 25, 21, 5, 0.48f), star);
    };
    SpriteArt::Register("Flask_FillMark", mark);
    // A wooden board to stand things on, 24 x 1.2 units: a shelf for flasks, a table top for pieces.
    SpriteRecipe shelf;
    shelf.width = 24;
    shelf.height = 1.2f;
    shelf.draw = [](ArtPainter& p) {
        p.ScaleBy(p.Width() / 2400, p.Height() / 120);
        ShapeStyle wood;
        wood.fill = Paint::Linear(0, 0, 0, 120, {{0, PaintColor::Hex(0xE4AC6CFF)}, {1, PaintColor::Hex(0xB87A40FF)}});
        wood.shadow.dy = 6;
        wood.shadow.blur = 8;
        wood.shadow.color = PaintColor::Hex(0x00000040);
        p.Draw(ArtPath::RoundedRect(0, 10, 2400, 100, 30), wood);
        ArtPath edge;
        edge.MoveTo(20, 26).LineTo(2380, 26);
        p.Stroke(edge, PaintColor::Hex(0xF4C890FF), 8);
    };
    SpriteArt::Register("Wood_Shelf", shelf);
}

} // namespace engine
