#include "Tinyvale/Games/ToyBoards/Common/ToyBoardArt.h"

#include <cmath>
#include <functional>
#include <mutex>
#include <string>

#include "Tinyvale/Games/BusyBoard/Common/ArtKit.h"
#include "engine/assets/SpriteArt.h"

namespace ToyBoards::Art {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using engine::ShapeStyle;
using BusyBoard::Common::Scripts::BoardArt::Add;
using BusyBoard::Common::Scripts::BoardArt::Hex;
using BusyBoard::Common::Scripts::BoardArt::Plastic;
using BusyBoard::Common::Scripts::BoardArt::Soft;

namespace {

// A sliced picture: a border of `border` design units keeps its corners at any size.
void AddSliced(const std::string& name, float width, float height, float border, std::function<void(ArtPainter&)> draw,
               float pivotY = 0.5f) {
    engine::SpriteRecipe r;
    r.width = width;
    r.height = height;
    r.pivotY = pivotY;
    r.sliceLeft = r.sliceBottom = r.sliceRight = r.sliceTop = border;
    r.draw = std::move(draw);
    engine::SpriteArt::Register(name, r);
}

void Emoji(const std::string& name, float size, const char* utf8) {
    std::string glyph = utf8;
    Add(name, size, size, [glyph, size](ArtPainter& p) { p.DrawEmoji(glyph, size * 50, size * 50, size * 96); });
}

// The barn: red walls, a white-trimmed roof, a dark doorway the animals come out of.
void Barn(ArtPainter& p) {
    ArtPath walls = ArtPath::Polygon({30, 130, 190, 40, 350, 130, 350, 390, 30, 390});
    p.Draw(walls, Plastic(Hex(0xE8453CFF), 40, 390, 6));
    ArtPath roof;
    roof.MoveTo(10, 140).LineTo(190, 30).LineTo(370, 140);
    p.Stroke(roof, Hex(0xFFFFFFFF), 22);
    p.Stroke(roof, Hex(0x8A2A24FF), 6);
    p.Fill(ArtPath::RoundedRect(95, 205, 190, 185, 16), Paint::Linear(0, 205, 0, 390, {{0.f, Hex(0x3A1E12FF)}, {1.f, Hex(0x24130BFF)}}));
    ShapeStyle window = Plastic(Hex(0xFFE07AFF), 95, 160, 4, false);
    p.Draw(ArtPath::Circle(190, 128, 30), window);
    p.Stroke(ArtPath().MoveTo(160, 128).LineTo(220, 128), Hex(0xFFFFFFFF), 6);
    p.Stroke(ArtPath().MoveTo(190, 98).LineTo(190, 158), Hex(0xFFFFFFFF), 6);
}

// A barn door leaf, hinged at its left edge: red planks with a white cross.
void BarnDoor(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(3, 3, 89, 179, 8), Plastic(Hex(0xD9362EFF), 3, 182, 4, false));
    p.Stroke(ArtPath::RoundedRect(10, 10, 75, 165, 6), Hex(0xFFFFFFFF), 7, false);
    p.Stroke(ArtPath().MoveTo(12, 12).LineTo(83, 173), Hex(0xFFFFFFFF), 7);
    p.Stroke(ArtPath().MoveTo(83, 12).LineTo(12, 173), Hex(0xFFFFFFFF), 7);
}

// A tuft of tall grass: blades fanning out of the ground.
void Grass(ArtPainter& p) {
    for (int i = 0; i < 13; ++i) {
        float x = 20 + i * 20.f;
        float lean = (i - 6) * 9.f;
        float tall = 150 + 40 * std::sin(i * 1.7f);
        ArtPath blade;
        blade.MoveTo(x - 14, 240).QuadTo(x + lean * 0.3f, 240 - tall * 0.6f, x + lean, 240 - tall).QuadTo(x + lean * 0.2f + 6, 240 - tall * 0.5f, x + 14, 240).Close();
        PaintColor c = Hex(i % 2 ? 0x4CBF3AFF : 0x6BD94BFF);
        ShapeStyle s;
        s.fill = Paint::Linear(0, 240 - tall, 0, 240, {{0.f, c.Lighter(0.25f)}, {1.f, c.Darker(0.2f)}});
        s.outline = c.Darker(0.4f);
        s.outlineWidth = 2.5f;
        p.Draw(blade, s);
    }
}

// Soft brown mud, a mound with a few pebbles.
void Mud(ArtPainter& p) {
    ShapeStyle s = Plastic(Hex(0x9A6234FF), 20, 140, 5);
    s.fill = Paint::RadialFocus(150, 60, 160, 90, 170, {{0.f, Hex(0xB87A45FF)}, {0.7f, Hex(0x8D5629FF)}, {1.f, Hex(0x6E4020FF)}});
    p.Draw(ArtPath::Ellipse(160, 85, 150, 62), s);
    for (auto [x, y, r] : {std::tuple{90.f, 80.f, 9.f}, {200.f, 60.f, 7.f}, {230.f, 105.f, 8.f}, {130.f, 115.f, 6.f}})
        p.Fill(ArtPath::Circle(x, y, r), Paint::Solid(Hex(0x5A3418FF)));
}

void MudHole(ArtPainter& p) {
    p.Fill(ArtPath::Ellipse(80, 35, 76, 30), Paint::Radial(80, 35, 80, {{0.f, Hex(0x2C170AFF)}, {1.f, Hex(0x4E2C14FF)}}));
}

// A round white rain cloud with a soft blue underside.
void Cloud(ArtPainter& p) {
    ArtPath puff = ArtPath::Circle(110, 120, 70);
    puff.Append(ArtPath::Circle(190, 90, 85));
    puff.Append(ArtPath::Circle(270, 125, 65));
    puff.Append(ArtPath::RoundedRect(60, 110, 260, 80, 40));
    ShapeStyle s;
    s.shadow = Soft(150);
    s.fill = Paint::Linear(0, 10, 0, 190, {{0.f, Hex(0xFFFFFFFF)}, {0.7f, Hex(0xEAF4FFFF)}, {1.f, Hex(0xB8D4F0FF)}});
    p.Draw(puff, s);
    p.Fill(ArtPath::Circle(150, 120, 9), Paint::Solid(Hex(0x3B4A66FF)));
    p.Fill(ArtPath::Circle(225, 120, 9), Paint::Solid(Hex(0x3B4A66FF)));
    ArtPath smile;
    smile.MoveTo(170, 145).QuadTo(188, 162, 206, 145);
    p.Stroke(smile, Hex(0x3B4A66FF), 6);
}

// A watering can: a green body, a spout to the right and a handle on top.
void WateringCan(ArtPainter& p) {
    ArtPath spout;
    spout.MoveTo(190, 150).LineTo(290, 60).LineTo(305, 75).LineTo(205, 185).Close();
    p.Draw(spout, Plastic(Hex(0x3FB8E8FF), 60, 185, 4, false));
    p.Draw(ArtPath::RoundedRect(285, 45, 36, 36, 8), Plastic(Hex(0x2E9BCCFF), 45, 81, 3, false));
    ArtPath handle;
    handle.MoveTo(60, 110).QuadTo(120, 10, 190, 110);
    p.Stroke(handle, Hex(0x1E7FAEFF), 20);
    p.Draw(ArtPath::RoundedRect(40, 100, 170, 130, 30), Plastic(Hex(0x3FB8E8FF), 100, 230, 5));
    p.DrawGloss(90, 130, 30, 12, -0.3f, 0.5f);
}

// The rose's stem and leaves, the bud or flower drawn on top.
void RoseStem(ArtPainter& p) {
    p.Stroke(ArtPath().MoveTo(50, 240).QuadTo(40, 140, 50, 30), Hex(0x2F8F2EFF), 10);
    ShapeStyle leaf = Plastic(Hex(0x4CBF3AFF), 100, 160, 3, false);
    p.Draw(ArtPath::Ellipse(72, 140, 22, 11), leaf);
    p.Draw(ArtPath::Ellipse(28, 180, 22, 11), leaf);
}

// A fruit spot: a mound of soil with a small sprout.
void Spot(ArtPainter& p) {
    p.Draw(ArtPath::Ellipse(80, 52, 72, 24), Plastic(Hex(0x8D5629FF), 28, 76, 4));
    ShapeStyle leaf = Plastic(Hex(0x5CC94AFF), 20, 45, 2, false);
    p.Draw(ArtPath::Ellipse(68, 34, 14, 7), leaf);
    p.Draw(ArtPath::Ellipse(92, 34, 14, 7), leaf);
}

// A woven nest.
void Nest(ArtPainter& p) {
    ShapeStyle s = Plastic(Hex(0xB8843FFF), 30, 130, 5);
    p.Draw(ArtPath::Ellipse(150, 80, 140, 48), s);
    p.Fill(ArtPath::Ellipse(150, 62, 112, 22), Paint::Solid(Hex(0x7A5322FF)));
    for (int i = 0; i < 9; ++i) {
        ArtPath twig;
        float x = 30 + i * 30.f;
        twig.MoveTo(x, 70 + (i % 3) * 12).QuadTo(x + 20, 95, x + 40, 80 + (i % 2) * 20);
        p.Stroke(twig, Hex(0xE0B66AFF), 4);
    }
}

// A round glass jar with a blue lid; the honey is a separate sliced picture inside.
void Jar(ArtPainter& p) {
    ShapeStyle glass;
    glass.fill = Paint::Linear(0, 40, 0, 260, {{0.f, Hex(0xFFFFFF50)}, {1.f, Hex(0xDDEEFF70)}});
    glass.outline = Hex(0x8FB3D9FF);
    glass.outlineWidth = 6;
    glass.shadow = Soft(220);
    p.Draw(ArtPath::RoundedRect(20, 40, 200, 220, 50), glass);
    p.Draw(ArtPath::RoundedRect(40, 10, 160, 40, 12), Plastic(Hex(0x3D7FE0FF), 10, 50, 4, false));
    p.DrawGloss(60, 120, 14, 50, 0, 0.5f);
}

// Honey: golden, drawn as a sliced panel so its height can follow the level.
void Honey(ArtPainter& p) {
    ShapeStyle s;
    s.fill = Paint::Linear(0, 0, 0, 200, {{0.f, Hex(0xFFD23BFF)}, {1.f, Hex(0xF29A0EFF)}});
    s.outline = Hex(0xC97A00FF);
    s.outlineWidth = 4;
    p.Draw(ArtPath::RoundedRect(2, 2, 196, 196, 30), s);
}

// A wooden honey spoon; the end that dips is at the bottom.
void Spoon(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(36, 0, 18, 200, 9), Plastic(Hex(0xD9A05BFF), 0, 200, 3, false));
    p.Draw(ArtPath::Ellipse(45, 225, 36, 38), Plastic(Hex(0xD9A05BFF), 187, 263, 4, false));
    for (float y : {205.f, 225.f, 245.f}) p.Stroke(ArtPath().MoveTo(14, y).LineTo(76, y), Hex(0xA8703AFF), 4);
}

void SpoonHoney(ArtPainter& p) {
    p.Fill(ArtPath::Ellipse(40, 35, 38, 33), Paint::Linear(0, 0, 0, 70, {{0.f, Hex(0xFFD23BFF)}, {1.f, Hex(0xF29A0EFF)}}));
}

// The grinder: a blue machine with a hopper on top and a spout below, and a crank wheel.
void Grinder(ArtPainter& p) {
    ArtPath hopper = ArtPath::Polygon({30, 20, 250, 20, 190, 110, 90, 110});
    p.Draw(hopper, Plastic(Hex(0xB0BCCCFF), 20, 110, 5));
    p.Draw(ArtPath::RoundedRect(50, 100, 180, 170, 28), Plastic(Hex(0x3D7FE0FF), 100, 270, 5));
    p.Draw(ArtPath::RoundedRect(115, 265, 50, 40, 10), Plastic(Hex(0x8A96A8FF), 265, 305, 4, false));
    p.Draw(ArtPath::Circle(140, 185, 45), Plastic(Hex(0xFFD23BFF), 140, 230, 4, false));
    p.Draw(ArtPath::Circle(140, 185, 12), Plastic(Hex(0xE8453CFF), 173, 197, 3, false));
}

void Flour(ArtPainter& p) {
    ShapeStyle s = Plastic(Hex(0xFFF8EAFF), 10, 80, 3);
    s.outline = Hex(0xD8CBB0FF);
    p.Draw(ArtPath::Polygon({10, 80, 60, 15, 80, 12, 140, 80}), s);
}

// A bag of grain.
void Grain(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(20, 40, 120, 120, 30), Plastic(Hex(0xE6C27AFF), 40, 160, 4));
    p.Stroke(ArtPath().MoveTo(45, 42).LineTo(115, 42), Hex(0xA8703AFF), 10);
    p.DrawEmoji("\xF0\x9F\x8C\xBE", 80, 100, 70); // ear of grain
}

// The strawberry plant: a bush of leaves on a little pot.
void StrawberryPlant(ArtPainter& p) {
    ShapeStyle leaf = Plastic(Hex(0x3FAE3AFF), 20, 230, 4);
    for (auto [x, y, r] : {std::tuple{90.f, 110.f, 70.f}, {200.f, 80.f, 80.f}, {310.f, 115.f, 70.f}, {200.f, 165.f, 80.f}})
        p.Draw(ArtPath::Circle(x, y, r), leaf);
    p.Draw(ArtPath::Polygon({130, 220, 270, 220, 250, 300, 150, 300}), Plastic(Hex(0xD9713BFF), 220, 300, 4));
}

// The ground strip under the plant.
void GroundStrip(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(4, 4, 592, 52, 24), Plastic(Hex(0x7CC94AFF), 4, 56, 4, false));
}

// A beehive: stacked golden rings with a dark door.
void Hive(ArtPainter& p) {
    for (int i = 0; i < 4; ++i) {
        float y = 30 + i * 50.f, w = 120 + 40 * std::sin(3.1416f * (i + 0.5f) / 4);
        p.Draw(ArtPath::RoundedRect(120 - w, y, 2 * w, 56, 28), Plastic(Hex(0xF5B82EFF), y, y + 56, 4, i == 3));
    }
    p.Fill(ArtPath::Ellipse(120, 205, 26, 20), Paint::Solid(Hex(0x4A2A0AFF)));
}

// The tree: a brown trunk and a round green crown.
void Tree(ArtPainter& p) {
    p.Draw(ArtPath::Polygon({170, 300, 230, 300, 225, 520, 175, 520}), Plastic(Hex(0x9A6234FF), 300, 520, 5));
    ArtPath crown = ArtPath::Circle(200, 190, 150);
    crown.Append(ArtPath::Circle(90, 250, 90));
    crown.Append(ArtPath::Circle(310, 250, 90));
    p.Draw(crown, Plastic(Hex(0x4CBF3AFF), 40, 340, 5));
    p.DrawGloss(150, 110, 60, 25, -0.4f, 0.35f);
}

// A wooden crate.
void Crate(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(6, 6, 288, 148, 12), Plastic(Hex(0xC98B4BFF), 6, 154, 5));
    for (float y : {50.f, 100.f}) p.Stroke(ArtPath().MoveTo(12, y).LineTo(288, y), Hex(0x8D5629FF), 5);
}

// A basket.
void Basket(ArtPainter& p) {
    ArtPath handle;
    handle.MoveTo(40, 110).QuadTo(150, -20, 260, 110);
    p.Stroke(handle, Hex(0x9A6234FF), 14);
    p.Draw(ArtPath::Polygon({10, 100, 290, 100, 250, 230, 50, 230}), Plastic(Hex(0xD9A05BFF), 100, 230, 5));
    for (float y : {135.f, 170.f, 205.f}) p.Stroke(ArtPath().MoveTo(25, y).LineTo(275, y), Hex(0xA8703AFF), 5);
}

// The egg: a cream oval with pastel spots, and its three shell pieces.
void Egg(ArtPainter& p) {
    ShapeStyle s = Plastic(Hex(0xFFF3D6FF), 10, 290, 5);
    p.Draw(ArtPath::Ellipse(110, 155, 95, 135), s);
    for (auto [x, y, c] : {std::tuple{80.f, 100.f, 0xFF9EC7FFu}, {140.f, 170.f, 0x7CCBFFFFu}, {90.f, 220.f, 0x8EE08AFFu}})
        p.Fill(ArtPath::Circle(x, y, 16), Paint::Solid(Hex(c)));
    p.DrawGloss(80, 80, 18, 36, -0.3f, 0.6f);
}

void EggPiece(ArtPainter& p, int piece) {
    ShapeStyle s = Plastic(Hex(0xFFF3D6FF), 0, 140, 4, false);
    if (piece == 0) p.Draw(ArtPath::Polygon({10, 130, 30, 40, 90, 10, 150, 40, 150, 110, 120, 130, 90, 100, 60, 130, 30, 105}), s);
    else if (piece == 1) p.Draw(ArtPath::Polygon({10, 40, 70, 10, 130, 40, 150, 110, 120, 130, 90, 100, 60, 130, 30, 105}), s);
    else p.Draw(ArtPath::Polygon({20, 20, 50, 45, 80, 15, 110, 45, 140, 20, 180, 50, 170, 120, 100, 150, 30, 120, 10, 60}), s);
}

// A soft grey puff of exhaust.
void Smoke(ArtPainter& p) {
    p.Fill(ArtPath::Circle(50, 50, 48), Paint::Radial(50, 50, 48, {{0.f, Hex(0xF0F0F0E0)}, {1.f, Hex(0xB0B0B000)}}));
}

// A round spot of light the tracing finger leaves.
void TraceDot(ArtPainter& p) {
    p.Fill(ArtPath::Circle(50, 50, 48), Paint::Radial(50, 50, 48, {{0.f, Hex(0xFFFFFFFF)}, {0.6f, Hex(0xFFE07AFF)}, {1.f, Hex(0xFFB02000)}}));
}

// The bee's path: a wide dotted band along the centre line.
void BeePath(ArtPainter& p) {
    const auto& line = BeePathLine();
    ArtPath band;
    for (size_t i = 0; i < line.size(); ++i) {
        float x = (line[i].x + 5.f) * 100, y = (1.9f - line[i].y) * 100;
        if (i == 0) band.MoveTo(x, y);
        else band.LineTo(x, y);
    }
    p.Stroke(band, Hex(0xC98B4B80), kBeePathWidth * 100);
    p.Stroke(band, Hex(0xFFF1C9C0), kBeePathWidth * 70);
    for (size_t i = 0; i < line.size(); i += 2) {
        float x = (line[i].x + 5.f) * 100, y = (1.9f - line[i].y) * 100;
        p.Fill(ArtPath::Circle(x, y, 8), Paint::Solid(Hex(0xF5B82EFF)));
    }
}


// The barbecue: a red kettle grill on legs with a black grate.
void Grill(ArtPainter& p) {
    for (float x : {90.f, 310.f}) p.Stroke(ArtPath().MoveTo(200, 150).LineTo(x, 290), Hex(0x555B66FF), 12);
    p.Draw(ArtPath::Ellipse(200, 110, 180, 80), Plastic(Hex(0xE8453CFF), 30, 190, 6));
    p.Fill(ArtPath::Ellipse(200, 90, 160, 45), Paint::Solid(Hex(0x2B2F36FF)));
    for (int i = -3; i <= 3; ++i) p.Stroke(ArtPath().MoveTo(200 + i * 42.f, 55).LineTo(200 + i * 42.f, 125), Hex(0x8A96A8FF), 5);
    p.Stroke(ArtPath().MoveTo(50, 90).LineTo(350, 90), Hex(0x8A96A8FF), 5);
}

// A round plate.
void Plate(ArtPainter& p) {
    ShapeStyle s = Plastic(Hex(0xFFFFFFFF), 10, 90, 4);
    s.outline = Hex(0xB8C4D6FF);
    p.Draw(ArtPath::Ellipse(100, 50, 95, 42), s);
    p.Stroke(ArtPath::Ellipse(100, 48, 62, 26), Hex(0xDDE6F2FF), 4);
}

// A flat griddle with three spots for vegetables.
void Griddle(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(10, 30, 480, 120, 30), Plastic(Hex(0x4A5160FF), 30, 150, 6));
    for (int i = 0; i < 9; ++i) p.Stroke(ArtPath().MoveTo(40 + i * 52.f, 45).LineTo(40 + i * 52.f, 135), Hex(0x2B2F36FF), 6);
    p.Draw(ArtPath::RoundedRect(200, 150, 100, 40, 10), Plastic(Hex(0x3D7FE0FF), 150, 190, 4, false));
}

// A frying pan with a long handle to the right.
void Pan(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(300, 85, 190, 36, 18), Plastic(Hex(0x8A5A2BFF), 85, 121, 4));
    p.Draw(ArtPath::Circle(160, 100, 150), Plastic(Hex(0x3A3F4AFF), -50, 250, 8));
    p.Fill(ArtPath::Circle(160, 100, 118), Paint::Radial(150, 90, 130, {{0.f, Hex(0x5A6170FF)}, {1.f, Hex(0x2B2F36FF)}}));
}

// The juicer: an orange machine with a clear cup on top and a spout.
void Juicer(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(40, 120, 200, 200, 40), Plastic(Hex(0xFF9A2EFF), 120, 320, 6));
    ShapeStyle cup;
    cup.fill = Paint::Solid(Hex(0xFFFFFF60));
    cup.outline = Hex(0x8FB3D9FF);
    cup.outlineWidth = 5;
    p.Draw(ArtPath::Polygon({20, 20, 260, 20, 220, 120, 60, 120}), cup);
    p.Draw(ArtPath::RoundedRect(120, 300, 40, 40, 8), Plastic(Hex(0xB0BCCCFF), 300, 340, 4, false));
    p.Draw(ArtPath::Circle(140, 210, 34), Plastic(Hex(0xFFFFFFFF), 176, 244, 4, false));
}

// A white fill the juice colour tints.
void JuiceFill(ArtPainter& p) { p.Fill(ArtPath::RoundedRect(4, 4, 92, 92, 18), Paint::Solid(Hex(0xFFFFFFFF))); }

// A tall glass; the drink is a separate tinted picture.
void Glass(ArtPainter& p) {
    ShapeStyle glass;
    glass.fill = Paint::Linear(0, 0, 0, 260, {{0.f, Hex(0xFFFFFF40)}, {1.f, Hex(0xDDEEFF80)}});
    glass.outline = Hex(0x8FB3D9FF);
    glass.outlineWidth = 6;
    glass.shadow = Soft(240);
    p.Draw(ArtPath::Polygon({10, 10, 170, 10, 150, 250, 30, 250}), glass);
    p.DrawGloss(50, 100, 10, 60, 0.05f, 0.5f);
}

// A long silver spoon, its bowl at the bottom.
void LongSpoon(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(32, 0, 16, 230, 8), Plastic(Hex(0xC8D0DCFF), 0, 230, 3, false));
    p.Draw(ArtPath::Ellipse(40, 250, 32, 36), Plastic(Hex(0xC8D0DCFF), 214, 286, 4, false));
}

// A box grater.
void Grater(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(50, 10, 80, 30, 12), Plastic(Hex(0x3D7FE0FF), 10, 40, 4, false));
    p.Draw(ArtPath::Polygon({40, 40, 140, 40, 170, 280, 10, 280}), Plastic(Hex(0xC8D0DCFF), 40, 280, 5));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c) p.Fill(ArtPath::Ellipse(50 + c * 27.f + r * 2.f, 75 + r * 36.f, 7, 4), Paint::Solid(Hex(0x555B66FF)));
}

void Shreds(ArtPainter& p) {
    for (int i = 0; i < 7; ++i)
        p.Stroke(ArtPath().MoveTo(20 + i * 18.f, 20 + (i % 3) * 14.f).LineTo(30 + i * 18.f, 55 + (i % 2) * 10.f), Hex(0xFFD23BFF), 7);
}


// A mug of one colour with a handle to the right.
void Cup(ArtPainter& p, PaintColor color) {
    p.Stroke(ArtPath::Ellipse(118, 75, 26, 30), color.Darker(0.25f), 14);
    p.Draw(ArtPath::RoundedRect(10, 20, 100, 110, 18), Plastic(color, 20, 130, 4));
    p.DrawGloss(35, 55, 8, 22, 0, 0.5f);
}

// The wash basin: a white bowl on a blue stand with a silver spout above.
void Basin(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(150, 20, 40, 110, 14), Plastic(Hex(0xC8D0DCFF), 20, 130, 4, false));
    p.Draw(ArtPath::RoundedRect(150, 20, 120, 36, 14), Plastic(Hex(0xC8D0DCFF), 20, 56, 4, false));
    p.Draw(ArtPath::Ellipse(200, 170, 180, 50), Plastic(Hex(0xFFFFFFFF), 120, 220, 5));
    p.Fill(ArtPath::Ellipse(200, 160, 150, 30), Paint::Solid(Hex(0xD9E8F5FF)));
    p.Draw(ArtPath::RoundedRect(140, 210, 120, 80, 16), Plastic(Hex(0x3DA5F5FF), 210, 290, 4));
}

void TapKnob(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(5, 35, 110, 30, 14), Plastic(Hex(0xE8453CFF), 35, 65, 4, false));
    p.Draw(ArtPath::Circle(60, 50, 20), Plastic(Hex(0xFFFFFFFF), 30, 70, 3, false));
}

// The mixer grinder: a jar on a white base with a dial.
void Mixer(ArtPainter& p) {
    ShapeStyle jar;
    jar.fill = Paint::Solid(Hex(0xFFFFFF70));
    jar.outline = Hex(0x8FB3D9FF);
    jar.outlineWidth = 5;
    p.Draw(ArtPath::Polygon({40, 20, 200, 20, 180, 200, 60, 200}), jar);
    p.Draw(ArtPath::RoundedRect(30, 5, 180, 26, 10), Plastic(Hex(0x52D05AFF), 5, 31, 3, false));
    p.Draw(ArtPath::RoundedRect(20, 195, 200, 110, 24), Plastic(Hex(0xF2F4F8FF), 195, 305, 5));
    p.Draw(ArtPath::Circle(120, 252, 26), Plastic(Hex(0xFF9A2EFF), 226, 278, 3, false));
}

// The cup rack: a wooden board with three hooks on a rail and a shelf below.
void Rack(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(10, 10, 580, 380, 24), Plastic(Hex(0xE6C27AFF), 10, 390, 5));
    p.Draw(ArtPath::RoundedRect(30, 60, 540, 18, 9), Plastic(Hex(0x9A6234FF), 60, 78, 3, false));
    for (float x : {130.f, 300.f, 470.f}) {
        ArtPath hook;
        hook.MoveTo(x, 78).LineTo(x, 110).QuadTo(x, 130, x + 16, 124);
        p.Stroke(hook, Hex(0x555B66FF), 8);
    }
    p.Draw(ArtPath::RoundedRect(30, 330, 540, 26, 10), Plastic(Hex(0x9A6234FF), 330, 356, 3, false));
}

// A free place for a cup: a soft dotted ring.
void FreePlace(ArtPainter& p) {
    p.Stroke(ArtPath::Circle(50, 50, 40), Hex(0xFFFFFFB0), 6);
}


// A quarter of a pizza, its point at the bottom left: crust, cheese and pepperoni.
void PizzaQuarter(ArtPainter& p) {
    ArtPath q;
    q.MoveTo(0, 180).LineTo(0, 4).CurveTo(97, 4, 176, 83, 176, 180).Close();
    p.Draw(q, Plastic(Hex(0xE8A94AFF), 4, 180, 6, false));
    ArtPath cheese;
    cheese.MoveTo(0, 180).LineTo(0, 24).CurveTo(86, 24, 156, 94, 156, 180).Close();
    p.Fill(cheese, Paint::Linear(0, 24, 0, 180, {{0.f, Hex(0xFFD86BFF)}, {1.f, Hex(0xFFC53DFF)}}));
    for (auto [x, y] : {std::pair{40.f, 80.f}, {100.f, 110.f}, {50.f, 145.f}, {115.f, 160.f}})
        p.Draw(ArtPath::Circle(x, y, 14), Plastic(Hex(0xD9362EFF), y - 14, y + 14, 2, false));
}

// A pizza cutter: a silver wheel on a red handle, the wheel's centre its pivot.
void PizzaCutter(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(90, 38, 140, 34, 16), Plastic(Hex(0xE8453CFF), 38, 72, 4, false));
    p.Draw(ArtPath::Circle(55, 55, 50), Plastic(Hex(0xC8D0DCFF), 5, 105, 5, false));
    p.Draw(ArtPath::Circle(55, 55, 10), Plastic(Hex(0x555B66FF), 45, 65, 2, false));
}

// A food emoji, and its cooked look: the same picture with brown grill marks across it.
void Food(const std::string& name, float size, const char* utf8, bool marked) {
    std::string glyph = utf8;
    Add(name, size, size, [glyph, size, marked](ArtPainter& p) {
        p.DrawEmoji(glyph, size * 50, size * 50, size * 96);
        if (!marked) return;
        for (int i = -1; i <= 1; ++i) {
            float c = size * 50 + i * size * 22;
            p.Stroke(ArtPath().MoveTo(c - size * 14, size * 30).LineTo(c + size * 14, size * 70), Hex(0x5A2E0ACC), size * 9);
        }
    });
}
} // namespace

std::string EmojiSprite(const char* utf8, float height) {
    std::string name = "ToyBoards_Emoji_" + std::to_string(static_cast<int>(std::lround(height * 100))) + "_" + utf8;
    if (!engine::SpriteArt::Has(name)) Emoji(name, height, utf8);
    return name;
}

const std::vector<engine::Vec2>& BeePathLine() {
    static const std::vector<engine::Vec2> line = [] {
        std::vector<engine::Vec2> pts;
        const int n = 24;
        for (int i = 0; i <= n; ++i) {
            float t = static_cast<float>(i) / n;
            pts.push_back({-4.2f + 8.4f * t, 0.7f * std::sin(t * 2 * 3.14159265f)});
        }
        return pts;
    }();
    return line;
}

void RegisterFarmArt() {
    static std::once_flag once;
    std::call_once(once, [] {
        Add("Farm_Barn", 3.8f, 4.0f, Barn);
        Add("Farm_BarnDoor", 0.95f, 1.85f, BarnDoor, 0.f, 0.5f);
        Add("Farm_Grass", 2.8f, 2.5f, Grass, 0.5f, 0.f);
        Add("Farm_Mud", 3.2f, 1.6f, Mud);
        Add("Farm_MudHole", 1.6f, 0.7f, MudHole);
        Add("Farm_Cloud", 3.8f, 2.0f, Cloud);
        Add("Farm_WateringCan", 3.3f, 2.4f, WateringCan);
        Add("Farm_RoseStem", 1.0f, 2.5f, RoseStem, 0.5f, 0.f);
        Add("Farm_Spot", 1.6f, 0.8f, Spot);
        Add("Farm_Nest", 3.0f, 1.3f, Nest);
        Add("Farm_Jar", 2.4f, 2.7f, Jar);
        AddSliced("Farm_Honey", 2.0f, 2.0f, 40, Honey, 0.f);
        Add("Farm_Spoon", 0.9f, 2.65f, Spoon);
        Add("Farm_SpoonHoney", 0.8f, 0.7f, SpoonHoney);
        Add("Farm_Grinder", 2.8f, 3.1f, Grinder);
        Add("Farm_Flour", 1.5f, 0.9f, Flour, 0.5f, 0.f);
        Add("Farm_Grain", 1.6f, 1.7f, Grain);
        Add("Farm_StrawberryPlant", 4.0f, 3.0f, StrawberryPlant);
        Add("Farm_Ground", 6.0f, 0.6f, GroundStrip);
        Add("Farm_Hive", 2.4f, 2.6f, Hive);
        Add("Farm_Tree", 4.0f, 5.2f, Tree);
        Add("Farm_Crate", 3.0f, 1.6f, Crate);
        Add("Farm_Basket", 3.0f, 2.3f, Basket);
        Add("Farm_Egg", 2.2f, 2.9f, Egg);
        Add("Farm_EggTopLeft", 1.6f, 1.4f, [](ArtPainter& p) { EggPiece(p, 0); });
        Add("Farm_EggTopRight", 1.6f, 1.4f, [](ArtPainter& p) { EggPiece(p, 1); });
        Add("Farm_EggBottom", 1.9f, 1.6f, [](ArtPainter& p) { EggPiece(p, 2); });
        Add("Farm_Smoke", 1.f, 1.f, Smoke);
        Add("Farm_TraceDot", 1.f, 1.f, TraceDot);
        Add("Farm_BeePath", 10.f, 3.8f, BeePath);
        // Fruit and vegetables, named as the juicer's colour table reads them.
        Emoji("Apple", 1.f, "\xF0\x9F\x8D\x8E");
        Emoji("Watermelon", 1.f, "\xF0\x9F\x8D\x89");
        Emoji("Mango", 1.f, "\xF0\x9F\xA5\xAD");
        Emoji("Guava", 1.f, "\xF0\x9F\x8D\x90");
        Emoji("Orange", 1.f, "\xF0\x9F\x8D\x8A");
        Emoji("Pineapple", 1.f, "\xF0\x9F\x8D\x8D");
        Emoji("Grapes", 1.f, "\xF0\x9F\x8D\x87");
        Emoji("Peach", 1.f, "\xF0\x9F\x8D\x91");
        Emoji("Cherries", 1.f, "\xF0\x9F\x8D\x92");
        // The carrot emoji leans; turned a quarter back it stands with its leaves up.
        Add("Carrot", 1.4f, 1.4f, [](ArtPainter& p) {
            p.Save();
            p.Translate(70, 70);
            p.Rotate(-0.785398f);
            p.DrawEmoji("\xF0\x9F\xA5\x95", 0, 0, 134);
            p.Restore();
        });
    });
}

void RegisterKitchenArt() {
    RegisterFarmArt(); // the fruit pictures
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterKitchenApplianceArt();
        Add("Kitchen_Grill", 4.0f, 3.0f, Grill);
        Add("Kitchen_Plate", 2.0f, 0.9f, Plate);
        Add("Kitchen_Griddle", 5.0f, 1.9f, Griddle);
        Add("Kitchen_Pan", 4.9f, 3.0f, Pan);
        Add("Kitchen_Juicer", 2.8f, 3.4f, Juicer);
        Add("Kitchen_JuiceFill", 1.f, 1.f, JuiceFill, 0.5f, 0.f);
        Add("Kitchen_Glass", 1.8f, 2.6f, Glass);
        Add("Kitchen_Spoon", 0.8f, 2.9f, LongSpoon);
        Add("Kitchen_Grater", 1.8f, 2.9f, Grater);
        Add("Kitchen_Shreds", 1.6f, 0.8f, Shreds);
        Food("Kitchen_kabab", 1.3f, "\xF0\x9F\x8D\xA2", false);
        Food("Kitchen_kababRoasted", 1.3f, "\xF0\x9F\x8D\xA2", true);
        Food("Kitchen_Corn", 1.3f, "\xF0\x9F\x8C\xBD", false);
        Food("Kitchen_CornRoasted", 1.3f, "\xF0\x9F\x8C\xBD", true);
        const std::pair<const char*, uint32_t> cups[] = {{"Pink", 0xFF79C6FF}, {"Blue", 0x3DA5F5FF}, {"Orange", 0xFF9A2EFF}};
        for (auto [name, rgba] : cups) {
            PaintColor color = Hex(rgba);
            Add(std::string("Kitchen_Cup_") + name, 1.5f, 1.4f, [color](ArtPainter& p) { Cup(p, color); });
        }
        Add("Kitchen_Basin", 4.0f, 3.0f, Basin);
        Add("Kitchen_TapKnob", 1.2f, 1.0f, TapKnob);
        Add("Kitchen_Mixer", 2.4f, 3.1f, Mixer);
        Add("Kitchen_Rack", 6.0f, 4.0f, Rack);
        Add("Kitchen_Spot", 1.f, 1.f, FreePlace);
        Add("Kitchen_PizzaQuarter", 1.8f, 1.8f, PizzaQuarter, 0.f, 0.f);
        Add("Kitchen_PizzaCutter", 2.4f, 1.1f, PizzaCutter, 55.f / 240.f, 0.5f);
        Food("Kitchen_Drumstick", 1.3f, "\xF0\x9F\x8D\x97", false);
        Food("Kitchen_DrumstickRoasted", 1.3f, "\xF0\x9F\x8D\x97", true);
        Food("Kitchen_Dumpling", 1.2f, "\xF0\x9F\xA5\x9F", false);
        Food("Kitchen_DumplingFried", 1.2f, "\xF0\x9F\xA5\x9F", true);
        Food("Kitchen_HotDog", 1.2f, "\xF0\x9F\x8C\xAD", false);
        Food("Kitchen_HotDogFried", 1.2f, "\xF0\x9F\x8C\xAD", true);
        Food("Kitchen_Shrimp", 1.2f, "\xF0\x9F\x8D\xA4", false);
        Food("Kitchen_ShrimpFried", 1.2f, "\xF0\x9F\x8D\xA4", true);
    });
}

} // namespace ToyBoards::Art
