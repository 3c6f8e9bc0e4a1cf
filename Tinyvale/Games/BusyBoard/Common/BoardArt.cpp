/*
 * Paints the board's wood, trays, dials, valve and gears as vector drawings, and puts registered
 * pictures into the scene. RegisterBoardArt files each drawing under a name; Sprite, Picture and
 * Panel ask the sprite cache for such names, so registration belongs before them. Drawings use 100
 * design pixels per world unit with y downwards, and their coordinates must agree with the
 * registered size: 3.4 units for the clock face means 340 pixels and a centre at 170. Within a
 * drawing, later calls cover earlier ones, so the order of painting is the order of depth.
 */
#include "Tinyvale/Games/BusyBoard/Common/BoardArt.h"

#include "Tinyvale/Games/BusyBoard/Common/ArtKit.h"

#include <cmath>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/assets/SpriteArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace BusyBoard::Common::Scripts::BoardArt {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using engine::ShapeStyle;

namespace {

// Registers a 200 x 200 pixel drawing whose four borders keep their size when a panel is
// stretched. The border must take in the rounded corners: the tray's corners start at 12 with a
// radius of 52 and so end at 64, the border it is given.
void AddSliced(const std::string& name, float border, std::function<void(ArtPainter&)> draw) {
    engine::SpriteRecipe r;
    r.width = 2;
    r.height = 2;
    r.sliceLeft = r.sliceBottom = r.sliceRight = r.sliceTop = border;
    r.draw = std::move(draw);
    engine::SpriteArt::Register(name, r);
}

// The wood of the board: warm planks with a darker rim, soft grain and a bevelled edge.
void Wood(ArtPainter& p) {
    ShapeStyle s;
    s.fill = Paint::Linear(0, 0, 0, 200, {{0.f, Hex(0xE8B072FF)}, {0.5f, Hex(0xDDA061FF)}, {1.f, Hex(0xC9894BFF)}});
    s.outline = Hex(0x8E5B2CFF);
    s.outlineWidth = 5;
    p.Draw(ArtPath::RoundedRect(6, 6, 188, 188, 56), s);
    p.Stroke(ArtPath::RoundedRect(18, 18, 164, 164, 44), Hex(0xFFFFFF30), 5);
    // The grain runs from 70 to 130 across, between the 70 pixel borders, so it lies in the part
    // that stretches and the corners stay plain.
    for (int i = 0; i < 5; ++i) {
        float y = 70 + i * 15.f;
        ArtPath grain;
        grain.MoveTo(70, y).CurveTo(90, y - 4, 110, y + 4, 130, y);
        p.Stroke(grain, Hex(0xA8703A30), 2.5f);
    }
}

// A compartment: a bright rounded tray sunk into the board with a light top edge.
void Tray(ArtPainter& p, PaintColor color) {
    ShapeStyle s;
    s.shadow = {0, 4, 10, Hex(0x5A320F55)};
    s.fill = Paint::Linear(0, 10, 0, 190, {{0.f, color.Lighter(0.25f)}, {1.f, color}});
    s.outline = color.Darker(0.3f);
    s.outlineWidth = 4;
    p.Draw(ArtPath::RoundedRect(12, 12, 176, 176, 52), s);
    p.Stroke(ArtPath::RoundedRect(24, 24, 152, 152, 40), Hex(0xFFFFFF55), 4);
}

void Screw(ArtPainter& p) {
    Disc(p, 25, 25, 19, Hex(0xC9CED6FF));
    p.Stroke(ArtPath().MoveTo(15, 25).LineTo(35, 25), Hex(0x6B7380FF), 4);
    p.Stroke(ArtPath().MoveTo(25, 15).LineTo(25, 35), Hex(0x6B7380FF), 4);
}

// Clock: a red rim, a white face with coloured numbers and a blue hand.
void ClockFace(ArtPainter& p) {
    const float c = 170;
    Disc(p, c, c, 160, Hex(0xFF5A5FFF));
    ShapeStyle face;
    face.fill = Paint::RadialFocus(c - 30, c - 40, c, c, 150, {{0.f, Hex(0xFFFFFFFF)}, {1.f, Hex(0xF2F4FFFF)}});
    p.Draw(ArtPath::Circle(c, c, 132), face);
    const uint32_t colors[] = {0xFF5A5FFF, 0xFF9A2EFF, 0xF2B705FF, 0x40B84AFF, 0x2E9BEAFF, 0x9A5CF0FF};
    for (int i = 0; i < 12; ++i) {
        // Starts straight up and goes clockwise, and y subtracts the sine because it grows
        // downwards. For i = 3 the angle is 0, which puts the 3 at (274, 170), right of the
        // centre.
        float a = kPi / 2 - 2 * kPi * i / 12;
        float x = c + 104 * std::cos(a), y = c - 104 * std::sin(a);
        std::string label = std::to_string(i == 0 ? 12 : i);
        // Six colours serve twelve numbers, so opposite numbers such as 12 and 6 share one.
        p.DrawText(label, x, y, 34, Hex(colors[i % 6]), Hex(0xFFFFFFFF), 2);
        // Half an hour's angle back from the number, so each dot falls midway between two numbers.
        // At 128 plus its radius of 3.5 it still fits inside the white face of 132.
        float tx = c + 128 * std::cos(a + kPi / 12), ty = c - 128 * std::sin(a + kPi / 12);
        p.Fill(ArtPath::Circle(tx, ty, 3.5f), Paint::Solid(Hex(0xB8BCD0FF)));
    }
    p.DrawGloss(c - 60, c - 80, 50, 18, -0.5f, 0.35f);
}

void ClockHand(ArtPainter& p) {
    // 50 x 160 design pixels; the turning point sits 20 from the bottom.
    ArtPath hand;
    // The straight sides end at y = 140, level with the turning point, and the rounded tail hangs
    // below it.
    hand.MoveTo(25, 4).LineTo(44, 40).QuadTo(36, 42, 33, 46).LineTo(33, 140).QuadTo(25, 152, 17, 140).LineTo(17, 46)
        .QuadTo(14, 42, 6, 40).Close();
    ShapeStyle s;
    s.shadow = {2, 4, 4, Hex(0x00000040)};
    s.fill = Paint::Linear(0, 0, 50, 0, {{0.f, Hex(0x5FB8FFFF)}, {1.f, Hex(0x2E86DEFF)}});
    s.outline = Hex(0x1D5FA6FF);
    s.outlineWidth = 3;
    p.Draw(hand, s);
}

void Cap(ArtPainter& p) { Disc(p, 25, 25, 20, Hex(0xFFD23BFF)); }

// Valve: a red wheel of five spokes over a steel pipe.
void ValveWheel(ArtPainter& p) {
    const float c = 140;
    const PaintColor red = Hex(0xF0463CFF);
    // The rim's shadow goes down first, under the spokes. Given to the rim's own style instead, it
    // would fall on the spokes, because the rim is painted after them.
    p.DropShadow(Ring(c, c, 128, 96), Soft(280));
    for (int i = 0; i < 5; ++i) {
        float a = -kPi / 2 + 2 * kPi * i / 5;
        ArtPath spoke;
        // Spokes end at 110, between the ring's radii of 96 and 128, so the rim covers their outer
        // ends and the hub covers the point where they meet.
        spoke.MoveTo(c, c).LineTo(c + 110 * std::cos(a), c + 110 * std::sin(a));
        // The wide dark stroke under the narrower red one leaves an outline of 4 pixels along each
        // side.
        p.Stroke(spoke, red.Darker(0.35f), 30);
        p.Stroke(spoke, red, 22);
    }
    ShapeStyle rim;
    rim.fill = Paint::RadialFocus(c - 50, c - 60, c, c, 140, {{0.f, red.Lighter(0.5f)}, {0.6f, red}, {1.f, red.Darker(0.15f)}});
    rim.outline = red.Darker(0.4f);
    rim.outlineWidth = 5;
    p.Draw(Ring(c, c, 128, 96), rim);
    for (int i = 0; i < 10; ++i) {
        float a = 2 * kPi * i / 10;
        // A radius of 112 is the middle of the ring's band from 96 to 128.
        p.Fill(ArtPath::Circle(c + 112 * std::cos(a), c + 112 * std::sin(a), 6), Paint::Solid(red.Darker(0.25f)));
    }
    Disc(p, c, c, 34, Hex(0xFFD23BFF));
    p.DrawGloss(c - 50, c - 95, 40, 12, -0.3f, 0.6f);
}

void Pipe(ArtPainter& p) {
    // 600 x 90: a horizontal steel pipe with collars.
    ShapeStyle s;
    s.shadow = Soft(90);
    s.fill = Paint::Linear(0, 10, 0, 80, {{0.f, Hex(0xE9EDF2FF)}, {0.45f, Hex(0xB5BDC8FF)}, {1.f, Hex(0x7C8694FF)}});
    s.outline = Hex(0x5D6673FF);
    s.outlineWidth = 3;
    p.Draw(ArtPath::RoundedRect(6, 18, 588, 54, 18), s);
    for (float x : {40.f, 560.f}) p.Draw(ArtPath::RoundedRect(x - 22, 8, 44, 74, 12), s);
}

// Oven knob: a cream plate with a clockwise scale, and an orange knob with a white pointer.
void KnobPlate(ArtPainter& p) {
    const float c = 160;
    Disc(p, c, c, 150, Hex(0xFFF3D6FF), 0.04f);
    for (int i = 0; i <= 8; ++i) {
        // From straight up (0) clockwise to 160 degrees.
        float deg = 20.f * i;
        // Turns clockwise degrees from the top into the usual angle from the right. For i = 4, 80
        // degrees becomes 10, so the tick ends near (296, 136), just above the centre's level on
        // the right.
        float a = (90 - deg) * kPi / 180;
        // Even steps, 40 degrees apart, get longer and thicker ticks; the zero tick alone is
        // green.
        float r0 = i % 2 ? 118 : 108, r1 = 138;
        ArtPath tick;
        tick.MoveTo(c + r0 * std::cos(a), c - r0 * std::sin(a)).LineTo(c + r1 * std::cos(a), c - r1 * std::sin(a));
        p.Stroke(tick, Hex(i == 0 ? 0x40B84AFF : 0xFF7A3DFF), i % 2 ? 5 : 9);
    }
    p.DrawEmoji("\xF0\x9F\x94\x94", c - 95, c + 95, 50); // bell: it rings when the time runs out
}

void Knob(ArtPainter& p) {
    const float c = 100;
    Disc(p, c, c, 90, Hex(0xFF8A30FF));
    ShapeStyle grip;
    grip.fill = Paint::Linear(70, 0, 130, 0, {{0.f, Hex(0xFFB066FF)}, {1.f, Hex(0xE66A10FF)}});
    grip.outline = Hex(0xB04E0AFF);
    grip.outlineWidth = 3;
    p.Draw(ArtPath::RoundedRect(76, 14, 48, 172, 24), grip);
    // The pointer lies in the upper half of the grip, so an unturned knob points straight up at
    // the plate's zero tick.
    p.Fill(ArtPath::RoundedRect(93, 22, 14, 60, 7), Paint::Solid(Hex(0xFFFFFFFF)));
}

// A gear of `teeth` teeth, one tooth straight up; `r` is the pitch radius in design pixels.
ArtPath GearPath(float c, float r, int teeth) {
    // Tapered teeth a little under half the pitch wide and a little short, so neighbours mesh with room.
    ArtPath g;
    // For r = 80 the tip is at 93 and the root at 65. Two such gears with centres 160 apart need
    // 158 where a tip meets a root, which leaves 2 pixels free.
    const float tip = r + 13, root = r - 15;
    const float pitch = 2 * kPi / teeth;
    bool first = true;
    for (int k = 0; k < teeth; ++k) {
        float centre = -kPi / 2 + k * pitch;
        // Offsets are fractions of the pitch. With ten teeth the pitch is 36 degrees, so a tooth
        // spans about 10.8 degrees either side of its centre at the root and 5 at the tip. Lines
        // between neighbouring teeth form the gaps.
        const std::pair<float, float> corners[] = {{-0.3f, root}, {-0.14f, tip}, {0.14f, tip}, {0.3f, root}};
        for (auto [f, rr] : corners) {
            float a = centre + f * pitch;
            float x = c + rr * std::cos(a), y = c + rr * std::sin(a);
            if (first) g.MoveTo(x, y);
            else g.LineTo(x, y);
            first = false;
        }
    }
    g.Close();
    return g;
}

void Gear(ArtPainter& p, PaintColor color, int teeth) {
    // The tips reach 93 of the 100 pixels from centre to edge, which leaves room for the outline;
    // a larger r would run into the edge of the picture.
    const float c = 100, r = 80;
    ArtPath g = GearPath(c, r, teeth);
    ShapeStyle s;
    s.shadow = Soft(200);
    s.outline = color.Darker(0.35f);
    s.outlineWidth = 5;
    s.fill = Paint::RadialFocus(c - 30, c - 35, c, c, 110, {{0.f, color.Lighter(0.45f)}, {0.6f, color}, {1.f, color.Darker(0.15f)}});
    p.Draw(g, s);
    p.Stroke(ArtPath::Circle(c, c, 48), color.Darker(0.15f), 6);
    Disc(p, c, c, 20, Hex(0xF4F6FAFF));
}

// The emotion dial: four faces on four colours; the dial turns a quarter at a time.
void EmotionDisc(ArtPainter& p) {
    const float c = 180, r = 170;
    // The disc is made of separately filled slices, so one shadow for the whole circle is laid
    // beneath them.
    p.DropShadow(ArtPath::Circle(c, c, r), Soft(360));
    const uint32_t colors[] = {0xFFD23BFF, 0x5FB8FFFF, 0xFF7AB8FF, 0x7ED957FF};
    // Faces at the top, left, bottom and right: a turn of 90 degrees counter-clockwise brings the right one up.
    const char* faces[] = {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\xAE", "\xF0\x9F\x98\xA2", "\xF0\x9F\x98\xB4"};
    for (int i = 0; i < 4; ++i) {
        float mid = -kPi / 2 - i * kPi / 2; // top, left, bottom, right (y down)
        ArtPath slice;
        slice.MoveTo(c, c);
        // Twelve steps of 7.5 degrees stand in for the arc. The chords fall less than half a pixel
        // short of the circle, and the white rim drawn later hides that.
        for (int k = 0; k <= 12; ++k) {
            float a = mid - kPi / 4 + kPi / 2 * k / 12;
            slice.LineTo(c + r * std::cos(a), c + r * std::sin(a));
        }
        slice.Close();
        PaintColor col = Hex(colors[i]);
        p.Fill(slice, Paint::RadialFocus(c + 90 * std::cos(mid), c + 90 * std::sin(mid), c, c, r,
                                         {{0.f, col.Lighter(0.35f)}, {1.f, col}}));
    }
    for (int i = 0; i < 4; ++i) {
        // Each face leans so that it stands upright when its quarter turns to the top.
        float mid = -kPi / 2 - i * kPi / 2;
        // Saving and restoring keeps one face's shift and turn from adding to the next one's.
        p.Save();
        p.Translate(c + 105 * std::cos(mid), c + 105 * std::sin(mid));
        // For i = 3, the right-hand face, this is -270 degrees, the same as a quarter turn
        // clockwise. The disc's counter-clockwise quarter turn that brings it to the top cancels
        // it.
        p.Rotate(-i * kPi / 2);
        p.DrawEmoji(faces[i], 0, 0, 92);
        p.Restore();
    }
    p.Stroke(ArtPath::Circle(c, c, r), Hex(0xFFFFFFFF), 8);
    Disc(p, c, c, 30, Hex(0xF4F6FAFF));
    p.DrawGloss(c - 70, c - 110, 60, 18, -0.4f, 0.35f);
}

void Pointer(ArtPainter& p) {
    // 80 x 70: a rounded arrow pointing down.
    ArtPath a;
    a.MoveTo(40, 64).LineTo(72, 16).QuadTo(76, 6, 64, 6).LineTo(16, 6).QuadTo(4, 6, 8, 16).Close();
    ShapeStyle s;
    s.shadow = Soft(80);
    s.fill = Paint::Linear(0, 0, 0, 70, {{0.f, Hex(0xFF6B6BFF)}, {1.f, Hex(0xE03A3AFF)}});
    s.outline = Hex(0xA82424FF);
    s.outlineWidth = 3;
    p.Draw(a, s);
}

} // namespace

// Registers the board's recipes once, however often it is called and from whichever thread.
// RegisterToyArt stands outside that guard and is called each time.
void RegisterBoardArt() {
    static std::once_flag once;
    std::call_once(once, [] {
        AddSliced("BusyBoard_Wood", 70, Wood);
        const uint32_t panels[4] = {0x7CCBFFFF, 0xFFD85CFF, 0x8EE08AFF, 0xFF9EC7FF};
        for (int i = 0; i < 4; ++i) {
            PaintColor color = Hex(panels[i]);
            // The colour is captured by value because the drawing is stored and can run after this
            // loop has ended. The names are taken by index, so kPanelNames must keep the order of
            // the colours above.
            AddSliced(std::string("BusyBoard_Panel_") + kPanelNames[i], 64, [color](ArtPainter& p) { Tray(p, color); });
        }
        Add("BusyBoard_Screw", 0.5f, 0.5f, Screw);
        Add("BusyBoard_ClockFace", 3.4f, 3.4f, ClockFace);
        // The pivot counts from the bottom: 0.125 of 160 pixels is 20, so the hand turns about y =
        // 140 in its drawing. Changing the hand's height or shape means working this out again.
        Add("BusyBoard_ClockHand", 0.5f, 1.6f, ClockHand, 0.5f, 0.125f);
        Add("BusyBoard_Cap", 0.5f, 0.5f, Cap);
        Add("BusyBoard_ValveWheel", 2.8f, 2.8f, ValveWheel);
        Add("BusyBoard_Pipe", 6.f, 0.9f, Pipe);
        Add("BusyBoard_KnobPlate", 3.2f, 3.2f, KnobPlate);
        Add("BusyBoard_Knob", 2.f, 2.f, Knob);
        const std::pair<const char*, uint32_t> gears[] = {
            {"Green", 0x52D05AFF}, {"Blue", 0x3DA5F5FF}, {"Orange", 0xFF9A2EFF}, {"Purple", 0xA46BFFFF}};
        for (auto [name, rgba] : gears) {
            PaintColor color = Hex(rgba);
            // All four gears have ten teeth and the same radius, so any two of them have the same
            // pitch.
            Add(std::string("BusyBoard_Gear_") + name, 2.f, 2.f, [color](ArtPainter& p) { Gear(p, color, 10); });
        }
        Add("BusyBoard_EmotionDisc", 3.6f, 3.6f, EmotionDisc);
        Add("BusyBoard_Pointer", 0.8f, 0.7f, Pointer);
    });
    RegisterToyArt();
}

std::shared_ptr<engine::Sprite> Sprite(const std::string& name, float worldHeight) {
    int pixels = static_cast<int>(std::lround(std::max(worldHeight, 0.25f) * kPpu));
    return engine::SpriteCache::Get(name, std::min(pixels, 1024), kPpu);
}

engine::SpriteRenderer* Picture(const std::string& objectName, engine::Transform* parent, const std::string& sprite,
                                engine::Vec2 position, float worldHeight, int order) {
    auto* go = engine::GameObject::Create(objectName, parent);
    go->transform()->SetLocalPosition({position.x, position.y, 0});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = Sprite(sprite, worldHeight);
    r->sortingOrder = order;
    // A missing sprite counts as height 0, which skips the scaling and its division; the object
    // and its renderer are still made and returned.
    float natural = r->sprite ? r->sprite->size().y : 0.f;
    if (natural > 0 && std::fabs(natural - worldHeight) > 1e-3f) {
        // One factor for both axes keeps the proportions. A sprite 0.25 high that should be 0.1
        // gets a scale of 0.4, which children of this object inherit too.
        float s = worldHeight / natural;
        go->transform()->SetLocalScale({s, s, 1});
    }
    return r;
}

engine::SpriteRenderer* Panel(const std::string& objectName, engine::Transform* parent, const std::string& sprite,
                              engine::Vec2 position, engine::Vec2 size, int order) {
    auto* go = engine::GameObject::Create(objectName, parent);
    go->transform()->SetLocalPosition({position.x, position.y, 0});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    // The resolution is fixed whatever the panel's size, because slicing stretches the middle and
    // leaves the corners as they are.
    r->sprite = engine::SpriteCache::Get(sprite, 128, kPpu);
    r->drawMode = engine::SpriteDrawMode::Sliced;
    // The size goes to the renderer and the transform's scale is left alone, so children placed on
    // the panel are not stretched with it.
    r->size = size;
    r->sortingOrder = order;
    return r;
}

} // namespace BusyBoard::Common::Scripts::BoardArt
