/*
 * Paints the toy pictures from vector shapes, text and emoji, and registers each under a name with
 * its size and painter. Painters draw with 100 units to one unit of registered size and y running
 * downwards, so the 2.4 by 3.0 door frame is drawn on 240 by 300. Later calls paint over earlier
 * ones, so the order inside a painter is its layering. RegisterToyArt hands the painters to Add,
 * some directly and some through lambdas that fix a state or colour, so the two states of a lamp
 * or switch share one drawing function.
 */
#include "Tinyvale/Games/BusyBoard/Common/BoardArt.h"

#include "Tinyvale/Games/BusyBoard/Common/ArtKit.h"

#include <cmath>
#include <functional>
#include <mutex>
#include <string>

#include "engine/assets/SpriteArt.h"

// The pictures of the tap toys and the spring-back dials.
namespace BusyBoard::Common::Scripts::BoardArt {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using engine::ShapeStyle;

namespace {

// Door: a frame with a teddy inside, and the red door hinged on its left edge.
void DoorFrame(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(6, 6, 228, 288, 30), Plastic(Hex(0xFFF1C9FF), 6, 294, 5));
    ShapeStyle inside;
    inside.fill = Paint::Linear(0, 30, 0, 270, {{0.f, Hex(0x6B4A8CFF)}, {1.f, Hex(0x3E2A5CFF)}});
    p.Draw(ArtPath::RoundedRect(26, 26, 188, 248, 20), inside);
    p.DrawEmoji("\xF0\x9F\xA7\xB8", 120, 160, 130); // a teddy bear waiting behind the door
}

void Door(ArtPainter& p) {
    // 190 x 250, hinged at the left.
    p.Draw(ArtPath::RoundedRect(4, 4, 182, 242, 20), Plastic(Hex(0xFF5A5FFF), 4, 246, 5));
    ShapeStyle panel;
    // Colours are written as red, green, blue, alpha. The alpha here is 0x30, about a fifth, so
    // the panels only lighten the red door beneath them and follow its colour if that changes.
    panel.fill = Paint::Solid(Hex(0xFFFFFF30));
    panel.outline = Hex(0xC8383DFF);
    panel.outlineWidth = 3;
    p.Draw(ArtPath::RoundedRect(28, 26, 134, 84, 14), panel);
    p.Draw(ArtPath::RoundedRect(28, 132, 134, 90, 14), panel);
    Disc(p, 156, 126, 14, Hex(0xFFD23BFF));
}

// Lidded box: a purple chest and its lid hinged at the back; a star waits inside.
void Box(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(8, 40, 264, 152, 26), Plastic(Hex(0xA46BFFFF), 40, 192, 5));
    // The dark strip lies along the top edge of the chest and is painted after the body, so it
    // reads as the opening under the lid.
    p.Fill(ArtPath::RoundedRect(22, 40, 236, 22, 10), Paint::Solid(Hex(0x4B2A85FF)));
    for (float x : {70.f, 140.f, 210.f}) p.DrawEmoji("\xE2\xAD\x90", x, 126, 46);
}

void BoxLid(ArtPainter& p) {
    // 280 x 60, hinged at its left end.
    p.Draw(ArtPath::RoundedRect(4, 6, 272, 48, 20), Plastic(Hex(0xC49BFFFF), 6, 54, 5));
    Disc(p, 140, 30, 12, Hex(0xFFD23BFF), 0.1f, false);
}

void StarPop(ArtPainter& p) { p.DrawEmoji("\xF0\x9F\x8C\x9F", 50, 50, 96); }

// Jack-in-the-box: a yellow box with a question mark, and the surprise on its spring.
void JackBox(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(10, 10, 220, 200, 28), Plastic(Hex(0xFFB020FF), 10, 210, 5));
    p.Draw(ArtPath::RoundedRect(30, 30, 180, 160, 20), Plastic(Hex(0x3DA5F5FF), 30, 190, 3, false));
    p.DrawText("?", 120, 112, 130, Hex(0xFFFFFFFF), Hex(0x1D5FA6FF), 5);
}

void Spring(ArtPainter& p) {
    // 60 x 160: a coil.
    ArtPath coil;
    coil.MoveTo(30, 160);
    // Each pass climbs 20 units and bulges to one side, right (58) for even i and left (2) for odd
    // i. The first bend ends at y 140 and the eighth at 140 - 20 * 7 = 0, so the coil spans the
    // full height of 160.
    for (int i = 0; i < 8; ++i) coil.QuadTo(i % 2 ? 2 : 58, 150 - 20 * i, 30, 140 - 20 * i);
    // The same path is stroked twice, wide and dark, then narrow and light, which leaves a dark
    // edge of 2.5 on both sides of the wire. In the other order the dark stroke would cover the
    // light one.
    p.Stroke(coil, Hex(0x8A96A8FF), 10);
    p.Stroke(coil, Hex(0xD8DEE8FF), 5);
}

// Light switch: a plate with a rocker up (on) or down (off), and the lamp it works.
void SwitchPlate(ArtPainter& p, bool on) {
    p.Draw(ArtPath::RoundedRect(8, 8, 144, 204, 30), Plastic(Hex(0xFFFFFFFF), 8, 212, 4));
    ShapeStyle slot;
    slot.fill = Paint::Solid(Hex(0xD9DEE8FF));
    p.Draw(ArtPath::RoundedRect(44, 40, 72, 140, 24), slot);
    // The rocker is 62 high in a slot running from 40 to 180. On puts it at 46 to 108 and off at
    // 112 to 174, so it keeps a margin of 6 from the slot's end either way; a new height needs
    // both numbers adjusted.
    float y = on ? 46 : 112;
    p.Draw(ArtPath::RoundedRect(50, y, 60, 62, 20), Plastic(on ? Hex(0x52D05AFF) : Hex(0xFF5A5FFF), y, y + 62, 3, false));
}

void Bulb(ArtPainter& p, bool on) {
    const float c = 100;
    if (on) {
        ShapeStyle glow;
        // The glow is drawn before the glass so that it shows only around it. Both stops use the
        // same yellow and differ only in alpha, so the light fades out without shifting in colour.
        glow.fill = Paint::Radial(c, 90, 100, {{0.f, Hex(0xFFF59DC0)}, {1.f, Hex(0xFFF59D00)}});
        p.Draw(ArtPath::Circle(c, 90, 100), glow);
    }
    Disc(p, c, 90, 62, on ? Hex(0xFFE45CFF) : Hex(0xE8ECF2FF), 0.05f, !on);
    p.Draw(ArtPath::RoundedRect(70, 146, 60, 44, 10), Plastic(Hex(0x9AA4B2FF), 146, 190, 3, false));
    p.DrawGloss(80, 62, 18, 10, -0.5f, 0.8f);
}

// Sprinkler: a green stand with a round head; the drops it sprays.
void Sprinkler(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(20, 190, 200, 40, 18), Plastic(Hex(0x40B84AFF), 190, 230, 4));
    p.Draw(ArtPath::RoundedRect(104, 80, 32, 120, 14), Plastic(Hex(0x9AA4B2FF), 80, 200, 3, false));
    Disc(p, 120, 70, 50, Hex(0x3DA5F5FF));
    for (int i = 0; i < 5; ++i) {
        // Five holes sit at the middles of five equal slices of a half circle: 198, 234, 270, 306
        // and 342 degrees. With y downwards these angles lie in the upper half, so the third hole
        // is straight above the centre at (120, 36).
        float a = kPi + kPi * (i + 0.5f) / 5;
        p.Fill(ArtPath::Circle(120 + 34 * std::cos(a), 70 + 34 * std::sin(a), 6), Paint::Solid(Hex(0x1D5FA6FF)));
    }
}

void Drop(ArtPainter& p) {
    ArtPath d;
    // The outline starts at the tip (20, 2), runs down the right side to (20, 46) and comes back
    // up the left. The control points mirror each other about x = 20, so a change on one side
    // needs its twin on the other.
    d.MoveTo(20, 2).CurveTo(30, 16, 36, 24, 36, 30).CurveTo(36, 40, 28, 46, 20, 46).CurveTo(12, 46, 4, 40, 4, 30)
        .CurveTo(4, 24, 10, 16, 20, 2).Close();
    ShapeStyle s;
    s.fill = Paint::Linear(0, 0, 0, 46, {{0.f, Hex(0xA8E4FFFF)}, {1.f, Hex(0x3DA5F5FF)}});
    s.outline = Hex(0x1D7FC8FF);
    s.outlineWidth = 2;
    p.Draw(d, s);
    p.DrawGloss(15, 30, 4, 6, 0, 0.8f);
}

// Sun and moon: a disc half day, half night, behind a hill that hides its lower half.
void SunMoonDisc(ArtPainter& p) {
    const float c = 150, r = 146;
    ArtPath top, bottom;
    top.MoveTo(c - r, c);
    bottom.MoveTo(c + r, c);
    // Both halves are traced in steps of 7.5 degrees. The upper one runs from the left end of the
    // diameter over the top to the right end; the lower one adds half a turn to the angle and so
    // runs from the right end under the bottom to the left. Close then draws the straight
    // diameter, along which the two halves meet.
    for (int i = 0; i <= 24; ++i) {
        float a = kPi + kPi * i / 24;
        top.LineTo(c + r * std::cos(a), c + r * std::sin(a));
        bottom.LineTo(c + r * std::cos(a + kPi), c + r * std::sin(a + kPi));
    }
    top.Close();
    bottom.Close();
    p.Fill(top, Paint::Linear(0, 0, 0, c, {{0.f, Hex(0x5FC8FFFF)}, {1.f, Hex(0xBDEBFFFF)}}));
    p.Fill(bottom, Paint::Linear(0, c, 0, 2 * c, {{0.f, Hex(0x2B3A8CFF)}, {1.f, Hex(0x14205CFF)}}));
    p.DrawEmoji("\xE2\x98\x80\xEF\xB8\x8F", c, c - 78, 100); // sun above
    // Moving the origin to the moon's centre before rotating turns the moon on the spot; rotating
    // first would swing it around the picture's corner. Save and Restore keep this transform from
    // reaching the stars and the rim.
    p.Save();
    p.Translate(c, c + 78);
    p.Rotate(kPi);
    p.DrawEmoji("\xF0\x9F\x8C\x99", 0, 0, 90); // the moon, upside down until the disc turns
    p.Restore();
    // The stars all lie below the middle line, in the night half, and are turned over like the
    // moon so that they stand upright once the disc has made half a turn.
    for (auto [x, y] : {std::pair{c - 90.f, c + 40.f}, std::pair{c + 80.f, c + 50.f}, std::pair{c + 30.f, c + 120.f}}) {
        p.Save();
        p.Translate(x, y);
        p.Rotate(kPi);
        p.DrawEmoji("\xE2\xAD\x90", 0, 0, 28);
        p.Restore();
    }
    // The rim comes last to cover the edges of both halves with one unbroken ring.
    p.Stroke(ArtPath::Circle(c, c, r), Hex(0xFFFFFFFF), 6);
}

void Hill(ArtPainter& p) {
    // 340 x 150: a green hill with flowers.
    ArtPath hill;
    // The control point at y -20 lies outside the picture, but the curve only reaches a quarter of
    // 40 plus half of -20 plus a quarter of 40, so the crest is at y 10 and stays inside.
    hill.MoveTo(0, 150).LineTo(0, 40).QuadTo(170, -20, 340, 40).LineTo(340, 150).Close();
    ShapeStyle s;
    s.shadow = {0, -3, 6, Hex(0x00000030)};
    s.fill = Paint::Linear(0, 0, 0, 150, {{0.f, Hex(0x8EE08AFF)}, {1.f, Hex(0x40B84AFF)}});
    s.outline = Hex(0x2F8A37FF);
    s.outlineWidth = 4;
    p.Draw(hill, s);
    p.DrawEmoji("\xF0\x9F\x8C\xBC", 70, 70, 40);
    p.DrawEmoji("\xF0\x9F\x8C\xB7", 270, 72, 40);
}

// Traffic light: a dark body, and lamps that glow when lit.
void TrafficBody(ArtPainter& p) {
    p.Draw(ArtPath::RoundedRect(10, 10, 140, 380, 50), Plastic(Hex(0x3A4150FF), 10, 390, 5));
}

void Lamp(ArtPainter& p, uint32_t rgba, bool on) {
    PaintColor color = Hex(rgba);
    if (on) {
        ShapeStyle glow;
        // The glow holds its full strength out to 0.4 of its radius of 60, then fades to nothing.
        // The lamp drawn over it has radius 40, so only the outer third shows, starting at an
        // alpha of about 0.39.
        glow.fill = Paint::Radial(60, 60, 60, {{0.4f, color.WithAlpha(0.7f)}, {1.f, color.WithAlpha(0)}});
        p.Draw(ArtPath::Circle(60, 60, 60), glow);
        Disc(p, 60, 60, 40, color.Lighter(0.2f), 0.06f, false);
        p.DrawGloss(48, 44, 12, 7, -0.5f, 0.9f);
    } else {
        // An unlit lamp is a darker shade of its own colour rather than grey, so red, yellow and
        // green can still be told apart when off.
        Disc(p, 60, 60, 40, color.Darker(0.55f), 0.06f, false);
    }
}

// Alarm bell: a red bell with hammer; ringing, it shakes and shows motion lines.
void Bell(ArtPainter& p, bool ringing) {
    p.Save();
    if (ringing) {
        // Rotation acts about the origin, so the origin is moved to (130, 120), turned by 0.12
        // radians, about 7 degrees, and moved back. Only the three discs up to Restore tilt; the
        // parts drawn after it keep the same place in both pictures.
        p.Translate(130, 120);
        p.Rotate(0.12f);
        p.Translate(-130, -120);
    }
    Disc(p, 130, 130, 100, Hex(0xFF4B5CFF));
    Disc(p, 130, 130, 50, Hex(0xFFD0D4FF), 0.04f, false);
    Disc(p, 130, 130, 16, Hex(0xC9CED6FF), 0.1f, false);
    p.Restore();
    Disc(p, 60, 34, 22, Hex(0xFFD23BFF));
    Disc(p, 200, 34, 22, Hex(0xFFD23BFF));
    p.Stroke(ArtPath().MoveTo(70, 240).LineTo(50, 262), Hex(0x6B7380FF), 10);
    p.Stroke(ArtPath().MoveTo(190, 240).LineTo(210, 262), Hex(0x6B7380FF), 10);
    if (ringing)
        for (int side : {-1, 1})
            for (int i = 0; i < 3; ++i) {
                // side mirrors the lines about the middle at x 130: for i = 0 they start at 248 on
                // the right and 12 on the left. Each further line starts 8 units farther out and
                // 40 lower.
                float x = 130 + side * (118 + 8 * i), y = 80 + 40 * i;
                p.Stroke(ArtPath().MoveTo(x, y).LineTo(x + side * 14, y - 6), Hex(0xFF9A2EFF), 6);
            }
}

// Alphabet card: the letter on one face, the picture and word on the other.
void CardBack(ArtPainter& p, PaintColor color, const std::string& letter) {
    p.Draw(ArtPath::RoundedRect(8, 8, 224, 284, 34), Plastic(color, 8, 292, 5));
    p.DrawText(letter, 120, 150, 200, Hex(0xFFFFFFFF), color.Darker(0.4f), 8);
}

void CardFront(ArtPainter& p, PaintColor color, const std::string& emoji, const std::string& word) {
    ShapeStyle s = Plastic(Hex(0xFFFFFFFF), 8, 292, 5);
    // The outline is set after Plastic has filled in the style, replacing the one it chose, so the
    // white face gets a border in the card's colour.
    s.outline = color;
    s.outlineWidth = 8;
    p.Draw(ArtPath::RoundedRect(8, 8, 224, 284, 34), s);
    p.DrawEmoji(emoji, 120, 120, 150);
    p.DrawText(word, 120, 240, 52, color.Darker(0.2f), Hex(0xFFFFFFFF), 3);
}

// Animal button: a big round push button, up or pressed, and coloured paw prints.
void AnimalButton(ArtPainter& p, bool pressed) {
    const float c = 160;
    PaintColor color = Hex(0xFF9EC7FF);
    Disc(p, c, c + 12, 150, color.Darker(0.3f));
    // Only the cap moves: its centre is at 156 when up and 168 when pressed, while the dark base
    // stays at 172. The 12 units of travel show as a thinner dark edge below the cap.
    float y = pressed ? c + 8 : c - 4;
    Disc(p, c, y, 142, pressed ? color.Darker(0.08f) : color, 0.04f, false);
    Disc(p, c, y, 118, Hex(0xFFFFFFFF), 0.03f, false);
}

void Paw(ArtPainter& p, PaintColor color) {
    p.Fill(ArtPath::Ellipse(50, 62, 24, 20), Paint::Solid(color));
    const float toes[4][2] = {{22, 34}, {40, 20}, {60, 20}, {78, 34}};
    for (auto& t : toes) p.Fill(ArtPath::Ellipse(t[0], t[1], 10, 12), Paint::Solid(color));
}

// Telephone: a red body, the digits under the dial, the dial plate with its finger holes, the stop.
void PhoneBody(ArtPainter& p) {
    ArtPath body;
    body.MoveTo(40, 120).QuadTo(60, 60, 200, 60).QuadTo(340, 60, 360, 120).LineTo(380, 330).QuadTo(380, 370, 340, 370)
        .LineTo(60, 370).QuadTo(20, 370, 20, 330).Close();
    p.Draw(body, Plastic(Hex(0xFF4B5CFF), 60, 370, 5));
    // The handset resting on top.
    ArtPath handset;
    handset.MoveTo(30, 70).QuadTo(200, 10, 370, 70).QuadTo(390, 20, 340, 8).QuadTo(200, -20, 60, 8).QuadTo(10, 20, 30, 70).Close();
    p.Draw(handset, Plastic(Hex(0xD8323FFF), 0, 70, 4));
}

void PhoneDigits(ArtPainter& p) {
    const float c = 150;
    Disc(p, c, c, 146, Hex(0xFFF6E5FF), 0.03f, false);
    // Digits 1 to 0 counter-clockwise from just above the finger stop, as on a dial.
    for (int i = 0; i < 10; ++i) {
        // Digits are 30 degrees apart, and subtracting the sine makes the angle grow
        // counter-clockwise although y runs downwards. Digit 1 (i = 0) is at -30 degrees, near
        // (240, 202); i = 9 gives 10 % 10, so 0 comes last at 240 degrees, near (98, 240). The
        // remaining quarter of the circle stays empty.
        float deg = -30 + 30.f * i;
        float a = deg * kPi / 180;
        std::string d = std::to_string((i + 1) % 10);
        p.DrawText(d, c + 104 * std::cos(a), c - 104 * std::sin(a), 40, Hex(0x3A4150FF));
    }
    Disc(p, c, c, 46, Hex(0xFFD23BFF), 0.05f, false);
}

void PhoneDial(ArtPainter& p) {
    const float c = 150;
    ArtPath plate = ArtPath::Circle(c, c, 146);
    for (int i = 0; i < 10; ++i) {
        float a = (-30 + 30.f * i) * kPi / 180;
        // The holes use the same angles and the same radius of 104 as the digits in PhoneDigits,
        // so each digit shows through its hole while the dial is at rest. Change both functions
        // together. The circles join the plate's own path, so they are cut out of it instead of
        // being painted on top.
        plate.Append(CircleReversed(c + 104 * std::cos(a), c - 104 * std::sin(a), 27));
    }
    // The middle opening has radius 56 against 46 for the yellow hub of the digit plate, so a ring
    // of 10 stays visible around the hub.
    plate.Append(CircleReversed(c, c, 56));
    ShapeStyle s;
    s.shadow = Soft(300);
    s.fill = Paint::RadialFocus(c - 40, c - 50, c, c, 160, {{0.f, Hex(0xFFFFFFD8)}, {1.f, Hex(0xDDE3EED8)}});
    s.outline = Hex(0x9AA4B2FF);
    s.outlineWidth = 4;
    p.Draw(plate, s);
}

void FingerStop(ArtPainter& p) {
    ArtPath hook;
    hook.MoveTo(10, 10).QuadTo(50, 30, 60, 70);
    p.Stroke(hook, Hex(0x6B7380FF), 14);
    p.Stroke(hook, Hex(0xD8DEE8FF), 7);
}

// Water pump: a blue column with a spout, its lever, and a bucket.
void PumpBody(ArtPainter& p) {
    // 220 x 360.
    p.Draw(ArtPath::RoundedRect(70, 60, 80, 270, 26), Plastic(Hex(0x3DA5F5FF), 60, 330, 5));
    p.Draw(ArtPath::RoundedRect(10, 96, 90, 36, 16), Plastic(Hex(0x2E86DEFF), 96, 132, 4, false));
    p.Draw(ArtPath::RoundedRect(50, 320, 120, 34, 14), Plastic(Hex(0x2E86DEFF), 320, 354, 4));
    Disc(p, 110, 60, 30, Hex(0xFFD23BFF));
}

void PumpHandle(ArtPainter& p) {
    // 280 x 60: the lever, pivot at its left end, grip at the right.
    p.Stroke(ArtPath().MoveTo(24, 30).LineTo(230, 30), Hex(0x5D6673FF), 22);
    p.Stroke(ArtPath().MoveTo(24, 30).LineTo(230, 30), Hex(0xB5BDC8FF), 14);
    Disc(p, 244, 30, 28, Hex(0xFF9A2EFF));
    // The pivot disc is centred at x 24, and the registration of this picture repeats that number
    // as 24 / 280. Moving the disc means changing both, or the lever would turn about a point
    // beside it.
    Disc(p, 24, 30, 18, Hex(0x9AA4B2FF), 0.1f, false);
}

void Bucket(ArtPainter& p) {
    ArtPath b;
    b.MoveTo(20, 40).LineTo(180, 40).LineTo(160, 170).QuadTo(158, 180, 148, 180).LineTo(52, 180).QuadTo(42, 180, 40, 170).Close();
    p.Draw(b, Plastic(Hex(0xFFD23BFF), 40, 180, 5));
    // The water is as wide as the bucket's rim, 20 to 180, and is painted after the body so that
    // it covers the straight top edge. The carrying handle follows and passes in front of the
    // water.
    p.Fill(ArtPath::Ellipse(100, 42, 80, 14), Paint::Solid(Hex(0x5FB8FFFF)));
    p.Stroke(ArtPath().MoveTo(24, 40).QuadTo(100, -30, 176, 40), Hex(0x9AA4B2FF), 6);
}

} // namespace

void RegisterToyArt() {
    static std::once_flag once;
    // Repeated calls do nothing after the first success, and a thread that arrives during the
    // first call waits for it to finish, so no picture is registered twice.
    std::call_once(once, [] {
        Add("BusyBoard_DoorFrame", 2.4f, 3.0f, DoorFrame);
        // The last two numbers are the pivot as fractions of the picture. Here it is the middle of
        // the left edge, so turning or scaling the door leaves its hinge in place; the box lid is
        // set up the same way.
        Add("BusyBoard_Door", 1.9f, 2.5f, Door, 0.f, 0.5f);
        Add("BusyBoard_Box", 2.8f, 2.0f, Box);
        Add("BusyBoard_BoxLid", 2.8f, 0.6f, BoxLid, 0.f, 0.5f);
        Add("BusyBoard_StarPop", 1.f, 1.f, StarPop);
        Add("BusyBoard_JackBox", 2.4f, 2.2f, JackBox);
        Add("BusyBoard_Spring", 0.6f, 1.6f, Spring, 0.5f, 0.f);
        Add("BusyBoard_SwitchOn", 1.6f, 2.2f, [](ArtPainter& p) { SwitchPlate(p, true); });
        Add("BusyBoard_SwitchOff", 1.6f, 2.2f, [](ArtPainter& p) { SwitchPlate(p, false); });
        Add("BusyBoard_BulbOn", 2.f, 2.f, [](ArtPainter& p) { Bulb(p, true); });
        Add("BusyBoard_BulbOff", 2.f, 2.f, [](ArtPainter& p) { Bulb(p, false); });
        Add("BusyBoard_Sprinkler", 2.4f, 2.4f, Sprinkler);
        Add("BusyBoard_Drop", 0.4f, 0.48f, Drop);
        Add("BusyBoard_SunMoonDisc", 3.f, 3.f, SunMoonDisc);
        Add("BusyBoard_Hill", 3.4f, 1.5f, Hill);
        Add("BusyBoard_TrafficBody", 1.6f, 4.f, TrafficBody);
        const std::pair<const char*, uint32_t> lamps[] = {{"Red", 0xFF3B3BFF}, {"Yellow", 0xFFC21AFF}, {"Green", 0x2FD25AFF}};
        for (auto [name, rgba] : lamps) {
            // The names are put together from parts, such as BusyBoard_Lamp_Red_On, so a search
            // for the whole name does not lead here. The colour is captured by value because the
            // painter may run after this loop has ended.
            Add(std::string("BusyBoard_Lamp_") + name + "_On", 1.2f, 1.2f, [rgba](ArtPainter& p) { Lamp(p, rgba, true); });
            Add(std::string("BusyBoard_Lamp_") + name + "_Off", 1.2f, 1.2f, [rgba](ArtPainter& p) { Lamp(p, rgba, false); });
        }
        Add("BusyBoard_BellOff", 2.6f, 2.7f, [](ArtPainter& p) { Bell(p, false); });
        Add("BusyBoard_BellOn", 2.6f, 2.7f, [](ArtPainter& p) { Bell(p, true); });
        struct Card {
            const char* letter;
            const char* emoji;
            const char* word;
            uint32_t color;
        };
        for (Card c : {Card{"A", "\xF0\x9F\x8D\x8E", "Apple", 0xFF5A5FFF}, Card{"B", "\xE2\x9A\xBD", "Ball", 0x3DA5F5FF}}) {
            PaintColor color = Hex(c.color);
            std::string letter = c.letter, emoji = c.emoji, word = c.word;
            // Each card gives two pictures, one named by its letter and one by its word:
            // BusyBoard_Card_A and BusyBoard_Card_Apple. The lambdas hold their own copies of the
            // strings and the colour, so they do not depend on the loop's variables.
            Add(std::string("BusyBoard_Card_") + c.letter, 2.4f, 3.f, [=](ArtPainter& p) { CardBack(p, color, letter); });
            Add(std::string("BusyBoard_Card_") + c.word, 2.4f, 3.f, [=](ArtPainter& p) { CardFront(p, color, emoji, word); });
        }
        Add("BusyBoard_AnimalButtonUp", 3.2f, 3.3f, [](ArtPainter& p) { AnimalButton(p, false); });
        Add("BusyBoard_AnimalButtonDown", 3.2f, 3.3f, [](ArtPainter& p) { AnimalButton(p, true); });
        const std::pair<const char*, uint32_t> paws[] = {{"Pink", 0xFF79C6FF}, {"Brown", 0xA8703AFF}, {"Orange", 0xFF9A2EFF},
                                                         {"Grey", 0x8A96A8FF}, {"Green", 0x40B84AFF}};
        for (auto [name, rgba] : paws) {
            PaintColor color = Hex(rgba);
            Add(std::string("BusyBoard_Paw_") + name, 1.f, 0.85f, [color](ArtPainter& p) { Paw(p, color); });
        }
        Add("BusyBoard_PhoneBody", 4.f, 3.7f, PhoneBody);
        Add("BusyBoard_PhoneDigits", 3.f, 3.f, PhoneDigits);
        Add("BusyBoard_PhoneDial", 3.f, 3.f, PhoneDial);
        Add("BusyBoard_FingerStop", 0.7f, 0.8f, FingerStop);
        Add("BusyBoard_PumpBody", 2.2f, 3.6f, PumpBody);
        Add("BusyBoard_PumpHandle", 2.8f, 0.6f, PumpHandle, 24.f / 280.f, 0.5f);
        Add("BusyBoard_Bucket", 2.f, 1.8f, Bucket);
    });
}

} // namespace BusyBoard::Common::Scripts::BoardArt
