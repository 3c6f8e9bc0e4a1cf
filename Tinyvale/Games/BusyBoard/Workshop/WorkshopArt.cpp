#include "Tinyvale/Games/BusyBoard/Workshop/WorkshopArt.h"

#include <cmath>
#include <functional>
#include <mutex>
#include <string>

#include "Tinyvale/Games/BusyBoard/Common/ArtKit.h"
#include "engine/assets/SpriteArt.h"

// The workshop board's pictures: bright plastic and wood, round and soft-shadowed. Painter units are a
// hundredth of a world unit, y down.
namespace BusyBoard::Workshop::Art {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using engine::ShapeStyle;

using Common::Scripts::BoardArt::Add;
using Common::Scripts::BoardArt::kPi;

namespace {

PaintColor C(uint32_t rgba) { return PaintColor::Hex(rgba); }

// Shiny toy plastic: lit from the top left, a darker rim, and a soft shadow below.
ShapeStyle Shiny(PaintColor c, float cx, float cy, float r, bool shadow = true) {
    ShapeStyle s;
    s.fill = Paint::RadialFocus(cx - r * 0.35f, cy - r * 0.4f, cx, cy, r * 1.15f,
                                {{0.f, c.Lighter(0.5f)}, {0.5f, c}, {1.f, c.Darker(0.15f)}});
    s.outline = c.Darker(0.4f);
    s.outlineWidth = std::max(2.f, r * 0.05f);
    if (shadow) s.shadow = {r * 0.03f, r * 0.08f, r * 0.1f, C(0x00000048)};
    return s;
}

// A flat-topped block lit from above.
ShapeStyle Block(PaintColor c, float top, float bottom, bool shadow = true) {
    ShapeStyle s;
    s.fill = Paint::Linear(0, top, 0, bottom, {{0.f, c.Lighter(0.4f)}, {0.45f, c}, {1.f, c.Darker(0.18f)}});
    s.outline = c.Darker(0.4f);
    s.outlineWidth = 4;
    if (shadow) s.shadow = {2, (bottom - top) * 0.05f + 2, 8, C(0x00000048)};
    return s;
}

void Ball(ArtPainter& p, float cx, float cy, float r, uint32_t colour, bool shadow = true) {
    p.Draw(ArtPath::Circle(cx, cy, r), Shiny(C(colour), cx, cy, r, shadow));
}

void Bar(ArtPainter& p, float x, float y, float w, float h, uint32_t colour, bool shadow = true) {
    p.Draw(ArtPath::RoundedRect(x, y, w, h, std::min(w, h) / 2), Block(C(colour), y, y + h, shadow));
}

// Fidget spinner, 260 square: three lobes with bearings round a hub.
void FidgetSpinner(ArtPainter& p) {
    const float c = 130;
    ArtPath arms;
    for (int i = 0; i < 3; ++i) {
        float a = -kPi / 2 + i * 2 * kPi / 3;
        arms.Append(ArtPath::Circle(c + 78 * std::cos(a), c + 78 * std::sin(a), 46));
    }
    arms.Append(ArtPath::Circle(c, c, 52));
    p.Draw(arms, Shiny(C(0x3EC1F3FF), c, c, 120));
    const uint32_t bearings[3] = {0xFF5C8AFF, 0xFFD23FFF, 0x7BE06BFF};
    for (int i = 0; i < 3; ++i) {
        float a = -kPi / 2 + i * 2 * kPi / 3;
        Ball(p, c + 78 * std::cos(a), c + 78 * std::sin(a), 26, bearings[i], false);
    }
    Ball(p, c, c, 24, 0xF4F4F8FF, false);
}

// A cart wheel, 260 square: tyre, rim and bright spokes.
void Wheel(ArtPainter& p) {
    const float c = 130;
    Ball(p, c, c, 122, 0x3B3B4AFF);
    Ball(p, c, c, 96, 0xFFC93CFF, false);
    const uint32_t spokes[4] = {0xFF5A5FFF, 0x4DA3FFFF, 0x6CD66CFF, 0xB57BFFFF};
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        ArtPath wedge;
        wedge.MoveTo(c, c);
        for (int k = 0; k <= 6; ++k) {
            float t = a + (k / 6.f) * (kPi / 4) * 0.8f;
            wedge.LineTo(c + 86 * std::cos(t), c + 86 * std::sin(t));
        }
        wedge.Close();
        ShapeStyle s;
        s.fill = Paint::Solid(C(spokes[i % 4]));
        p.Draw(wedge, s);
    }
    Ball(p, c, c, 26, 0xF4F4F8FF, false);
}

// Steering wheel, 280 square: a thick ring, three spokes and a horn button with a star.
void SteeringWheel(ArtPainter& p) {
    const float c = 140;
    ArtPath ring = Common::Scripts::BoardArt::Ring(c, c, 132, 100);
    p.Draw(ring, Shiny(C(0xFF5A5FFF), c, c, 132));
    for (float a : {kPi, 0.f, kPi / 2}) {
        ArtPath spoke;
        float dx = std::cos(a), dy = std::sin(a);
        spoke.MoveTo(c - dy * 16, c + dx * 16).LineTo(c + dx * 108 - dy * 16, c + dy * 108 + dx * 16);
        spoke.LineTo(c + dx * 108 + dy * 16, c + dy * 108 - dx * 16).LineTo(c + dy * 16, c - dx * 16).Close();
        p.Draw(spoke, Block(C(0x5A6270FF), c - 20, c + 110, false));
    }
    Ball(p, c, c, 46, 0xFFD23FFF, false);
    ShapeStyle star;
    star.fill = Paint::Solid(C(0xFFFFFFE0));
    p.Draw(ArtPath::Star(c, c, 28, 5, 0.45f), star);
}

// A spinning top seen from above, 220 square: a swirl of colours round a knob.
void Top(ArtPainter& p) {
    const float c = 110;
    Ball(p, c, c, 104, 0xFFFFFFFF);
    const uint32_t colours[6] = {0xFF5A5FFF, 0xFF9F40FF, 0xFFD23FFF, 0x6CD66CFF, 0x4DA3FFFF, 0xB57BFFFF};
    for (int i = 0; i < 6; ++i) {
        float a0 = i * kPi / 3;
        ArtPath swirl;
        swirl.MoveTo(c, c);
        for (int k = 0; k <= 10; ++k) {
            float t = k / 10.f, a = a0 + t * kPi / 3 + t * t * 0.9f, r = 20 + 78 * t;
            swirl.LineTo(c + r * std::cos(a), c + r * std::sin(a));
        }
        for (int k = 10; k >= 0; --k) {
            float t = k / 10.f, a = a0 + kPi / 3 + t * kPi / 3 * 0.0f + t * t * 0.9f, r = 20 + 78 * t;
            swirl.LineTo(c + r * std::cos(a), c + r * std::sin(a));
        }
        ShapeStyle s;
        s.fill = Paint::Solid(C(colours[i]));
        p.Draw(swirl.Close(), s);
    }
    Ball(p, c, c, 26, 0x8A5CF6FF, false);
}

// The latch: a long plate with slots, 280 x 80, and its sliding bolt with a round knob, 140 x 80.
void LatchPlate(ArtPainter& p) {
    Bar(p, 4, 14, 272, 52, 0xC9CED8FF);
    ShapeStyle slot;
    slot.fill = Paint::Solid(C(0x6B7280FF));
    p.Draw(ArtPath::RoundedRect(24, 32, 232, 16, 8), slot);
    for (float x : {18.f, 262.f}) Ball(p, x, 40, 7, 0x9AA1ADFF, false);
}

void LatchBolt(ArtPainter& p) {
    Bar(p, 4, 26, 132, 28, 0xFFC93CFF);
    Ball(p, 104, 40, 34, 0xFF5A5FFF);
}

// Zip: a fabric strip with teeth, 520 x 90; the open gap (its left end at the pivot), 500 x 50; and
// the pull tab, 70 x 110 (pivot at its top).
void ZipTrack(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(4, 6, 512, 78, 24), Block(C(0x2FB5A8FF), 6, 84));
    ShapeStyle tooth;
    tooth.fill = Paint::Solid(C(0xE9EDF2FF));
    for (int i = 0; i < 26; ++i) {
        float x = 18 + i * 19.2f;
        p.Draw(ArtPath::RoundedRect(x, i % 2 ? 36 : 44, 12, 10, 3), tooth);
    }
}

void ZipOpen(ArtPainter& p) {
    ShapeStyle gap;
    gap.fill = Paint::Linear(0, 0, 0, 50, {{0.f, C(0xFFB3D1FF)}, {1.f, C(0xFF6FA8FF)}});
    p.Draw(ArtPath::RoundedRect(0, 2, 500, 46, 23), gap);
    for (int i = 0; i < 8; ++i) p.DrawEmoji(i % 2 ? "\xE2\xAD\x90" : "\xE2\x9D\xA4\xEF\xB8\x8F", 40 + i * 60, 25, 30);
}

void ZipPull(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(10, 4, 50, 34, 12), Block(C(0xC9CED8FF), 4, 38));
    p.Draw(ArtPath::RoundedRect(4, 30, 62, 76, 28), Shiny(C(0xFFD23FFF), 35, 68, 38));
    ShapeStyle hole;
    hole.fill = Paint::Solid(C(0x00000040));
    p.Draw(ArtPath::Circle(35, 70, 12), hole);
}

// A little red car seen from above, facing up, 90 x 140.
void Car(ArtPainter& p) {
    ShapeStyle tyre;
    tyre.fill = Paint::Solid(C(0x2B2B33FF));
    for (float x : {2.f, 74.f})
        for (float y : {22.f, 96.f}) p.Draw(ArtPath::RoundedRect(x, y, 14, 26, 6), tyre);
    p.Draw(ArtPath::RoundedRect(10, 6, 70, 128, 30), Block(C(0xFF4D4DFF), 6, 134));
    ShapeStyle glass;
    glass.fill = Paint::Linear(0, 30, 0, 60, {{0.f, C(0xCFF1FFFF)}, {1.f, C(0x7CCBFFFF)}});
    p.Draw(ArtPath::RoundedRect(20, 30, 50, 26, 10), glass);
    p.Draw(ArtPath::RoundedRect(22, 96, 46, 18, 8), glass);
    for (float x : {24.f, 66.f}) Ball(p, x, 12, 6, 0xFFF5B0FF, false);
}

// The peg the band hooks over, 70 square, and the band: a rubber ring, 120 square.
void Peg(ArtPainter& p) { Ball(p, 35, 35, 30, 0xB98A5CFF); }

void Band(ArtPainter& p) {
    ShapeStyle s;
    s.fill = Paint::None();
    p.Stroke(ArtPath::Circle(60, 60, 44), C(0xFF3FA0FF), 16);
    p.Stroke(ArtPath::Circle(60, 60, 44), C(0xFFFFFF60), 4);
}

// Bell, 160 x 170, hanging from its top.
void HangBell(ArtPainter& p) {
    ArtPath bell;
    bell.MoveTo(80, 14).CurveTo(130, 14, 130, 70, 138, 118).LineTo(152, 140).LineTo(8, 140).LineTo(22, 118);
    bell.CurveTo(30, 70, 30, 14, 80, 14).Close();
    p.Draw(bell, Block(C(0xFFC93CFF), 14, 140));
    Ball(p, 80, 150, 16, 0xD98B1CFF, false);
    Ball(p, 80, 12, 10, 0x9AA1ADFF, false);
}

// The end of a door chain, 90 square, and the rail it slides into, 300 x 70.
void ChainEnd(ArtPainter& p) { Ball(p, 45, 45, 36, 0x9AA1ADFF); }

void Rail(ArtPainter& p) {
    Bar(p, 4, 10, 292, 50, 0xC9CED8FF);
    ShapeStyle slot;
    slot.fill = Paint::Solid(C(0x4B5563FF));
    p.Draw(ArtPath::RoundedRect(24, 28, 252, 14, 7), slot);
}

// The latch hook, 200 x 60 (pivot at its left, the hinge), and its eye, 70 square.
void Hook(ArtPainter& p) {
    Bar(p, 4, 20, 170, 20, 0xFF9F40FF);
    p.Stroke(ArtPath().MoveTo(166, 30).QuadTo(196, 30, 192, 52), C(0xFF9F40FF).Darker(0.1f), 16);
    Ball(p, 14, 30, 14, 0x9AA1ADFF, false);
}

void Eye(ArtPainter& p) {
    p.Stroke(ArtPath::Circle(35, 35, 24), C(0x9AA1ADFF), 12);
    Ball(p, 35, 62, 8, 0x6B7280FF, false);
}

// Pulley wheel, 140 square, and its loads: a bucket and a basket, 120 square.
void Pulley(ArtPainter& p) {
    Ball(p, 70, 70, 64, 0x4DA3FFFF);
    Ball(p, 70, 70, 40, 0xCFE6FFFF, false);
    Ball(p, 70, 70, 14, 0x5A6270FF, false);
}

void Bucket(ArtPainter& p) {
    p.Stroke(ArtPath().MoveTo(22, 50).QuadTo(60, -10, 98, 50), C(0x6B7280FF), 6);
    ArtPath body;
    body.MoveTo(14, 44).LineTo(106, 44).LineTo(92, 114).LineTo(28, 114).Close();
    p.Draw(body, Block(C(0xFF5A5FFF), 44, 114));
    p.DrawEmoji("\xF0\x9F\x8D\x8E", 60, 40, 40);
}

void Basket(ArtPainter& p) {
    p.Stroke(ArtPath().MoveTo(22, 50).QuadTo(60, -10, 98, 50), C(0x8B5A2BFF), 6);
    p.Draw(ArtPath::RoundedRect(10, 46, 100, 66, 18), Block(C(0xE0A458FF), 46, 112));
    p.DrawEmoji("\xF0\x9F\x90\xA5", 60, 42, 44);
}

// The face with movable parts: a round robot head, 300 square; its ears (pivot at the inner end),
// 120 x 60; and a googly eye's white, 110 square, and pupil, 50 square.
void RobotHead(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(10, 30, 280, 250, 90), Block(C(0x7BE0C8FF), 30, 280));
    ShapeStyle mouth;
    mouth.fill = Paint::Solid(C(0xFF6F91FF));
    p.Draw(ArtPath().MoveTo(100, 200).QuadTo(150, 250, 200, 200).Close(), mouth);
    Ball(p, 150, 18, 16, 0xFF5A5FFF, false);
    p.Stroke(ArtPath().MoveTo(150, 30).LineTo(150, 36), C(0x5A6270FF), 6);
}

void Ear(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(4, 12, 90, 36, 18), Block(C(0xFFC93CFF), 12, 48));
    Ball(p, 96, 30, 24, 0xFF9F40FF);
}

void EyeWhite(ArtPainter& p) { Ball(p, 55, 55, 50, 0xFFFFFFFF); }
void Pupil(ArtPainter& p) { Ball(p, 25, 25, 22, 0x1F2230FF, false); }

// A chime bar, 60 x 300 (pivot at the top), in its colour; the bar they hang from, 420 x 40.
void ChimeBar(ArtPainter& p, uint32_t colour) {
    p.Stroke(ArtPath().MoveTo(30, 0).LineTo(30, 30), C(0x6B7280FF), 4);
    p.Draw(ArtPath::RoundedRect(8, 26, 44, 270, 22), Block(C(colour), 26, 296));
    ShapeStyle shine;
    shine.fill = Paint::Solid(C(0xFFFFFF70));
    p.Draw(ArtPath::RoundedRect(16, 40, 8, 230, 4), shine);
}

void ChimeTop(ArtPainter& p) { Bar(p, 4, 4, 412, 32, 0xB98A5CFF); }

// Gong, 240 square: a brass disc with rings and a boss.
void Gong(ArtPainter& p) {
    Ball(p, 120, 120, 114, 0xE8B440FF);
    for (float r : {90.f, 66.f}) p.Stroke(ArtPath::Circle(120, 120, r), C(0xB7862AFF), 4);
    Ball(p, 120, 120, 34, 0xF6D26BFF, false);
}

// Basketball, 100 square; the backboard with its hoop, 260 x 300 (the rim at y 210).
void Basketball(ArtPainter& p) {
    Ball(p, 50, 50, 46, 0xFF8A2BFF);
    const PaintColor seam = C(0x7A3A10FF);
    p.Stroke(ArtPath().MoveTo(4, 50).LineTo(96, 50), seam, 4);
    p.Stroke(ArtPath().MoveTo(50, 4).LineTo(50, 96), seam, 4);
    p.Stroke(ArtPath().MoveTo(18, 16).QuadTo(44, 50, 18, 84), seam, 4);
    p.Stroke(ArtPath().MoveTo(82, 16).QuadTo(56, 50, 82, 84), seam, 4);
}

void Backboard(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(10, 10, 240, 170, 20), Block(C(0xFFFFFFFF), 10, 180));
    p.Stroke(ArtPath::RoundedRect(90, 80, 80, 70, 6), C(0xFF5A5FFF), 6);
    p.Stroke(ArtPath().MoveTo(130, 180).LineTo(130, 205), C(0x6B7280FF), 8);
    // The net below the rim.
    const PaintColor net = C(0xFFFFFFE0);
    for (int i = 0; i <= 4; ++i) {
        float x = 70 + i * 30;
        p.Stroke(ArtPath().MoveTo(x, 212).LineTo(100 + i * 15, 290), net, 3);
    }
    for (float y : {238.f, 264.f}) p.Stroke(ArtPath().MoveTo(78 + (y - 212) * 0.3f, y).LineTo(182 - (y - 212) * 0.3f, y), net, 3);
    p.Stroke(ArtPath().MoveTo(64, 210).LineTo(196, 210), C(0xFF5A2BFF), 10);
}

// Marble maze, 560 x 400: a tray with green paths between wooden walls (the paths match the floor
// colliders of the toy).
void MazeTray(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(4, 4, 552, 392, 36), Block(C(0xB98A5CFF), 4, 396));
}

void MazePath(ArtPainter& p) {
    ShapeStyle s;
    s.fill = Paint::Linear(0, 0, 0, 100, {{0.f, C(0xA6EB8FFF)}, {1.f, C(0x6CD66CFF)}});
    p.Draw(ArtPath::RoundedRect(0, 0, 100, 100, 30), s);
}

void Marble(ArtPainter& p) { Ball(p, 30, 30, 27, 0x4DA3FFFF); }

// Abacus frame, 460 x 360, and a bead, 70 x 60.
void AbacusFrame(ArtPainter& p) {
    ShapeStyle wood = Block(C(0xB98A5CFF), 0, 360);
    p.Draw(ArtPath::RoundedRect(4, 4, 36, 352, 14), wood);
    p.Draw(ArtPath::RoundedRect(420, 4, 36, 352, 14), wood);
    for (float y : {90.f, 180.f, 270.f}) p.Stroke(ArtPath().MoveTo(36, y).LineTo(424, y), C(0x9AA1ADFF), 6);
    p.Draw(ArtPath::RoundedRect(4, 4, 452, 30, 14), wood);
    p.Draw(ArtPath::RoundedRect(4, 326, 452, 30, 14), wood);
}

void Bead(ArtPainter& p, uint32_t colour) { p.Draw(ArtPath::Ellipse(35, 30, 32, 27), Shiny(C(colour), 35, 30, 32)); }

// A wire for the loose bead, 500 x 40.
void Wire(ArtPainter& p) {
    p.Stroke(ArtPath().MoveTo(20, 20).LineTo(480, 20), C(0x9AA1ADFF), 8);
    for (float x : {16.f, 484.f}) Ball(p, x, 20, 16, 0xB98A5CFF);
}

// Fan: a round cage, 340 square; the blades, 280 square; a flap of its cover, 300 x 20.
void FanCage(ArtPainter& p) {
    Ball(p, 170, 170, 164, 0x4DA3FFFF);
    ShapeStyle inside;
    inside.fill = Paint::Radial(170, 170, 140, {{0.f, C(0xE6F3FFFF)}, {1.f, C(0xB9DBFFFF)}});
    p.Draw(ArtPath::Circle(170, 170, 140), inside);
}

void FanBlades(ArtPainter& p) {
    const uint32_t colours[4] = {0xFF5A5FFF, 0xFFD23FFF, 0x6CD66CFF, 0xB57BFFFF};
    for (int i = 0; i < 4; ++i) {
        p.Save();
        p.Translate(140, 140);
        p.Rotate(i * kPi / 2);
        p.Draw(ArtPath::Ellipse(0, -70, 40, 66), Shiny(C(colours[i]), 0, -70, 66, false));
        p.Restore();
    }
    Ball(p, 140, 140, 28, 0xF4F4F8FF);
}

void FanFlap(ArtPainter& p) { Bar(p, 2, 2, 296, 16, 0xFFFFFFFF, false); }

// Record player, 420 x 360: the box; the disc, 300 square; and the tone arm, 60 x 220 (pivot at top).
void RecordBox(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(6, 6, 408, 348, 40), Block(C(0xFF9F40FF), 6, 354));
    for (int i = 0; i < 2; ++i) Ball(p, 370, 250 + i * 50, 16, i ? 0x6CD66CFF : 0xFF5A5FFF, false);
}

void RecordDisc(ArtPainter& p) {
    Ball(p, 150, 150, 146, 0x22222AFF);
    for (float r : {120.f, 100.f, 80.f}) p.Stroke(ArtPath::Circle(150, 150, r), C(0x3A3A46FF), 3);
    Ball(p, 150, 150, 50, 0xFFD23FFF, false);
    p.DrawEmoji("\xF0\x9F\x8E\xB5", 150, 150, 50);
    Ball(p, 150, 150, 6, 0x22222AFF, false);
}

void ToneArm(ArtPainter& p) {
    Ball(p, 30, 24, 22, 0xC9CED8FF);
    p.Stroke(ArtPath().MoveTo(30, 30).LineTo(30, 180).LineTo(18, 206), C(0xC9CED8FF), 10);
    p.Draw(ArtPath::RoundedRect(4, 190, 30, 26, 6), Block(C(0x5A6270FF), 190, 216, false));
}

// Sand clock: the wooden frame with its glass, 260 x 400; one bulb's sand, 180 x 150; the pile,
// 120 x 60 (pivot at its base); a grain of the stream, 20 square (drawn tiled).
void SandFrame(ArtPainter& p) {
    ShapeStyle glass;
    glass.fill = Paint::Solid(C(0xE6F7FF38));
    glass.outline = C(0x9FD3E8FF);
    glass.outlineWidth = 5;
    ArtPath g;
    g.MoveTo(40, 44).LineTo(220, 44).CurveTo(220, 150, 150, 180, 136, 200).CurveTo(150, 220, 220, 250, 220, 356);
    g.LineTo(40, 356).CurveTo(40, 250, 110, 220, 124, 200).CurveTo(110, 180, 40, 150, 40, 44).Close();
    p.Draw(g, glass);
    ShapeStyle wood = Block(C(0xB98A5CFF), 0, 400);
    p.Draw(ArtPath::RoundedRect(4, 4, 252, 40, 18), wood);
    p.Draw(ArtPath::RoundedRect(4, 356, 252, 40, 18), wood);
    for (float x : {14.f, 226.f}) p.Draw(ArtPath::RoundedRect(x, 30, 20, 340, 10), wood);
}

void Sand(ArtPainter& p) {
    ShapeStyle s;
    s.fill = Paint::Linear(0, 0, 0, 150, {{0.f, C(0xFFE08AFF)}, {1.f, C(0xF2B94BFF)}});
    ArtPath bulb;
    bulb.MoveTo(0, 0).LineTo(180, 0).CurveTo(180, 90, 110, 130, 90, 150).CurveTo(70, 130, 0, 90, 0, 0).Close();
    p.Draw(bulb, s);
}

void SandPile(ArtPainter& p) {
    ShapeStyle s;
    s.fill = Paint::Solid(C(0xF2B94BFF));
    p.Draw(ArtPath().MoveTo(0, 60).QuadTo(60, -40, 120, 60).Close(), s);
}

void SandGrain(ArtPainter& p) {
    ShapeStyle s;
    s.fill = Paint::Solid(C(0xF2B94BFF));
    p.Draw(ArtPath::Circle(10, 10, 5), s);
}

void MaskBox(ArtPainter& p) {
    ShapeStyle s;
    s.fill = Paint::Solid(C(0xFFFFFFFF));
    p.Draw(ArtPath::RoundedRect(0, 0, 100, 100, 0), s);
}

} // namespace

void RegisterWorkshopArt() {
    static std::once_flag once;
    std::call_once(once, [] {
        Add("BusyBoard_FidgetSpinner", 2.6f, 2.6f, FidgetSpinner);
        Add("BusyBoard_Wheel", 2.6f, 2.6f, Wheel);
        Add("BusyBoard_SteeringWheel", 2.8f, 2.8f, SteeringWheel);
        Add("BusyBoard_Top", 2.2f, 2.2f, Top);
        Add("BusyBoard_LatchPlate", 2.8f, 0.8f, LatchPlate);
        Add("BusyBoard_LatchBolt", 1.4f, 0.8f, LatchBolt, 0.75f, 0.5f);
        Add("BusyBoard_ZipTrack", 5.2f, 0.9f, ZipTrack);
        Add("BusyBoard_ZipOpen", 5.0f, 0.5f, ZipOpen, 0.f, 0.5f);
        Add("BusyBoard_ZipPull", 0.7f, 1.1f, ZipPull, 0.5f, 0.9f);
        Add("BusyBoard_Car", 0.9f, 1.4f, Car);
        Add("BusyBoard_Peg", 0.7f, 0.7f, Peg);
        Add("BusyBoard_Band", 1.2f, 1.2f, Band);
        Add("BusyBoard_HangBell", 1.6f, 1.7f, HangBell, 0.5f, 0.93f);
        Add("BusyBoard_ChainEnd", 0.9f, 0.9f, ChainEnd);
        Add("BusyBoard_Rail", 3.0f, 0.7f, Rail);
        Add("BusyBoard_Hook", 2.0f, 0.6f, Hook, 0.07f, 0.5f);
        Add("BusyBoard_Eye", 0.7f, 0.7f, Eye);
        Add("BusyBoard_Pulley", 1.4f, 1.4f, Pulley);
        Add("BusyBoard_Bucket", 1.2f, 1.2f, Bucket, 0.5f, 0.9f);
        Add("BusyBoard_Basket", 1.2f, 1.2f, Basket, 0.5f, 0.9f);
        Add("BusyBoard_RobotHead", 3.0f, 3.0f, RobotHead);
        Add("BusyBoard_Ear", 1.2f, 0.6f, Ear, 0.04f, 0.5f);
        Add("BusyBoard_EyeWhite", 1.1f, 1.1f, EyeWhite);
        Add("BusyBoard_Pupil", 0.5f, 0.5f, Pupil);
        const std::pair<const char*, uint32_t> chimes[] = {{"Red", 0xFF5A5FFF}, {"Yellow", 0xFFD23FFF}, {"Blue", 0x4DA3FFFF}};
        for (auto [name, colour] : chimes)
            Add(std::string("BusyBoard_Chime_") + name, 0.6f, 3.0f, [colour](ArtPainter& p) { ChimeBar(p, colour); }, 0.5f, 1.f);
        Add("BusyBoard_ChimeTop", 4.2f, 0.4f, ChimeTop);
        Add("BusyBoard_Gong", 2.4f, 2.4f, Gong);
        Add("BusyBoard_Basketball", 1.0f, 1.0f, Basketball);
        Add("BusyBoard_Backboard", 2.6f, 3.0f, Backboard);
        Add("BusyBoard_MazeTray", 5.6f, 4.0f, MazeTray);
        Add("BusyBoard_MazePath", 1.0f, 1.0f, MazePath);
        Add("BusyBoard_Marble", 0.6f, 0.6f, Marble);
        Add("BusyBoard_AbacusFrame", 4.6f, 3.6f, AbacusFrame);
        const std::pair<const char*, uint32_t> beads[] = {{"Red", 0xFF5A5FFF}, {"Yellow", 0xFFD23FFF}, {"Green", 0x6CD66CFF},
                                                          {"Blue", 0x4DA3FFFF}, {"Purple", 0xB57BFFFF}};
        for (auto [name, colour] : beads)
            Add(std::string("BusyBoard_Bead_") + name, 0.7f, 0.6f, [colour](ArtPainter& p) { Bead(p, colour); });
        Add("BusyBoard_Wire", 5.0f, 0.4f, Wire);
        Add("BusyBoard_FanCage", 3.4f, 3.4f, FanCage);
        Add("BusyBoard_FanBlades", 2.8f, 2.8f, FanBlades);
        Add("BusyBoard_FanFlap", 3.0f, 0.2f, FanFlap);
        Add("BusyBoard_RecordBox", 4.2f, 3.6f, RecordBox);
        Add("BusyBoard_RecordDisc", 3.0f, 3.0f, RecordDisc);
        Add("BusyBoard_ToneArm", 0.6f, 2.2f, ToneArm, 0.5f, 0.9f);
        Add("BusyBoard_SandFrame", 2.6f, 4.0f, SandFrame);
        Add("BusyBoard_Sand", 1.8f, 1.5f, Sand);
        Add("BusyBoard_SandPile", 1.2f, 0.6f, SandPile, 0.5f, 0.f);
        Add("BusyBoard_SandGrain", 0.2f, 0.2f, SandGrain, 0.5f, 1.f);
        Add("BusyBoard_MaskBox", 1.0f, 1.0f, MaskBox);
    });
}

} // namespace BusyBoard::Workshop::Art
