/*
 * Registers a basic set of procedural sprites by name, each as a recipe whose closure paints the
 * shape when a picture is asked for. RegisterStarterArt loops over the colour tables, captures
 * each colour by value and hands the recipes to SpriteArt; nothing is drawn at that point. The
 * painters share no state and work in design units with y down, in a box 100 wide that each
 * recipe's size and pixelsPerUnit must reproduce. They paint back to front: shadow and outline
 * first, then the fill, then highlights.
 */
#include "engine/assets/SpriteArt.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// The name becomes part of the sprite name, so changing one breaks lookups by the old name. The
// colour is packed red, green, blue, alpha from the high byte down: 0xFF4B5CFF is red FF, green
// 4B, blue 5C, fully opaque.
struct NamedColor {
    const char* name;
    uint32_t rgba;
};

// Toy-box colours: saturated but not neon, each readable against white and sky blue.
constexpr NamedColor kBalloonColors[] = {
    {"Red", 0xFF4B5CFF},   {"Orange", 0xFF9A2EFF}, {"Yellow", 0xFFD23BFF}, {"Green", 0x52D05AFF},
    {"Blue", 0x3DA5F5FF},  {"Purple", 0xA46BFFFF}, {"Pink", 0xFF79C6FF},   {"Teal", 0x26CDBEFF},
};

// Pop-it bubbles use this table too, so one more entry adds four sprites: two buttons and a bubble
// in both its states.
constexpr NamedColor kButtonColors[] = {
    {"Green", 0x52D05AFF}, {"Blue", 0x3DA5F5FF}, {"Orange", 0xFF9A2EFF},
    {"Pink", 0xFF79C6FF},  {"Purple", 0xA46BFFFF}, {"Red", 0xFF4B5CFF}, {"Yellow", 0xFFD23BFF},
};

// Offsets and blur scale with the size: 100 gives 2 across, 4.5 down and a blur of 6, in black at
// 0x38 / 255, about 22% opacity.
Shadow SoftShadow(float size) { return {size * 0.02f, size * 0.045f, size * 0.06f, PaintColor::Hex(0x00000038)}; }

// Width, height and pixelsPerUnit stay at the defaults 1, 1 and 100, which gives the painter a 100
// x 100 box. A caller that resizes the recipe afterwards has to adjust pixelsPerUnit to match.
// pivotY counts from the bottom, although painting counts y from the top.
SpriteRecipe Square(std::function<void(ArtPainter&)> draw, float pivotX = 0.5f, float pivotY = 0.5f) {
    SpriteRecipe r;
    r.draw = std::move(draw);
    r.pivotX = pivotX;
    r.pivotY = pivotY;
    return r;
}

// The shadowed, outlined base a raised face sits on.
ShapeStyle RaisedBase(PaintColor color, float darken, PaintColor outline, float outlineWidth) {
    ShapeStyle base;
    // The base casts the shadow for the whole stack; the faces laid over it add none.
    base.shadow = SoftShadow(100);
    base.fill = Paint::Solid(color.Darker(darken));
    base.outline = outline;
    base.outlineWidth = outlineWidth;
    return base;
}

void DrawStar(ArtPainter& p, PaintColor color) {
    // With a point up, the star reaches 42 above its centre but only about 34 below, so a centre
    // at 53 spans roughly 11 to 87 and looks centred in the box.
    ArtPath star = ArtPath::Star(50, 53, 42, 5, 0.5f);
    p.DropShadow(star, SoftShadow(100));
    // Round-joined strokes under the fill soften the points into a toy shape: the wide one is the outline.
    p.Stroke(star, color.Darker(0.3f), 9);
    // Strokes straddle the path: the wide one reaches 4.5 outwards and this one 2.5, which leaves
    // a dark rim of 2.
    p.Stroke(star, color, 5);
    p.Fill(star, Paint::RadialFocus(40, 38, 50, 53, 48,
                                    {{0.0f, color.Lighter(0.55f)}, {0.5f, color}, {1.0f, color.Darker(0.15f)}}));
    p.DrawGloss(40, 38, 10, 5, -0.6f, 0.8f);
}

void DrawHeart(ArtPainter& p, PaintColor color) {
    ArtPath heart = ArtPath::Heart(50, 50, 84);
    ShapeStyle s;
    s.shadow = SoftShadow(100);
    s.outline = color.Darker(0.3f);
    s.outlineWidth = 2.5f;
    // The focus lies up and left of the gradient's centre, so the light seems to come from the
    // side opposite the shadow.
    s.fill = Paint::RadialFocus(34, 34, 48, 48, 56, {{0.0f, color.Lighter(0.45f)}, {0.5f, color}, {1.0f, color.Darker(0.2f)}});
    p.Draw(heart, s);
    p.DrawGloss(31, 33, 10, 6, -0.7f, 0.85f);
}

void DrawSquareButton(ArtPainter& p, PaintColor color) {
    PaintColor dark = color.Darker(0.3f);
    // The darker slab below is the button's side, so the face looks raised and pressable.
    ArtPath side = ArtPath::RoundedRect(8, 14, 84, 80, 22);
    // Same size as the side but 8 higher: the side ends at y 94 and the face at 86, so a strip of
    // 8 stays visible below. The side has to be drawn first.
    ArtPath face = ArtPath::RoundedRect(8, 6, 84, 80, 22);
    ShapeStyle base = RaisedBase(color, 0.22f, dark, 2);
    p.Draw(side, base);
    // The braces fill ShapeStyle by position: fill, outline, outline width, shadow. Reordering its
    // fields would change what these values mean.
    p.Draw(face, {Paint::Linear(0, 6, 0, 86, {{0.0f, color.Lighter(0.3f)}, {1.0f, color}}), dark, 2, {}});
    p.Fill(ArtPath::RoundedRect(18, 12, 64, 26, 13),
           Paint::Linear(0, 12, 0, 38, {{0.0f, {1, 1, 1, 0.55f}}, {1.0f, {1, 1, 1, 0.05f}}}));
}

void DrawRoundButton(ArtPainter& p, PaintColor color) {
    PaintColor dark = color.Darker(0.3f);
    ShapeStyle base = RaisedBase(color, 0.22f, dark, 2);
    p.Draw(ArtPath::Circle(50, 54, 42), base);
    // Raised by 7 over the base circle, so the base shows as a crescent underneath; together they
    // span y 5 to 96.
    p.Draw(ArtPath::Circle(50, 47, 42),
           {Paint::RadialFocus(38, 30, 50, 47, 46, {{0.0f, color.Lighter(0.4f)}, {0.6f, color}, {1.0f, color.Darker(0.08f)}}),
            dark, 2, {}});
    p.DrawGloss(50, 22, 24, 9, 0, 0.6f);
}

// A pop-it dome: raised (light on top, shadowed rim) or pushed in (the shading turned over).
void DrawPopit(ArtPainter& p, PaintColor color, bool popped) {
    PaintColor dark = color.Darker(0.28f);
    ShapeStyle rim = RaisedBase(color, 0.08f, dark, 1.5f);
    p.Draw(ArtPath::Circle(50, 50, 45), rim);
    if (!popped) {
        // This dark disc reaches down to 89 and the dome above it to 84, so a shaded crescent of 5
        // shows at the bottom, while at the top the dome covers it.
        p.Fill(ArtPath::Circle(50, 52, 37), Paint::Solid(color.Darker(0.3f).WithAlpha(0.55f)));
        p.Fill(ArtPath::Circle(50, 48, 36),
               Paint::RadialFocus(40, 36, 50, 48, 40,
                                  {{0.0f, color.Lighter(0.55f)}, {0.55f, color}, {1.0f, color.Darker(0.18f)}}));
        p.DrawGloss(40, 36, 11, 6, -0.6f, 0.85f);
    } else {
        // The focus moves to the lower right of the centre, which makes the same circle read as a
        // hollow.
        p.Fill(ArtPath::Circle(50, 50, 36),
               Paint::RadialFocus(58, 62, 50, 50, 40,
                                  {{0.0f, color.Lighter(0.25f)}, {0.6f, color.Darker(0.05f)}, {1.0f, color.Darker(0.32f)}}));
        p.Stroke(ArtPath::Circle(50, 50, 36), color.Darker(0.35f).WithAlpha(0.6f), 1.5f);
        p.DrawGloss(60, 66, 9, 4, -0.6f, 0.35f);
    }
}

void DrawCloud(ArtPainter& p) {
    // One path of overlapping circles fills as their union; the outline sits behind it.
    ArtPath cloud;
    // The cloud's box is only 50 high. The highest circle starts at y 4 and the slab ends at 39,
    // the same range the gradient covers, leaving room below for the shadow.
    cloud.Append(ArtPath::Circle(45, 20, 16));
    cloud.Append(ArtPath::Circle(66, 24, 12));
    cloud.Append(ArtPath::Circle(25, 28, 10));
    cloud.Append(ArtPath::RoundedRect(9, 22, 82, 17, 8.5f));
    ShapeStyle s;
    s.shadow = SoftShadow(100);
    s.outline = PaintColor::Hex(0xB9D3EEFF);
    s.outlineWidth = 2;
    s.fill = Paint::Linear(0, 4, 0, 39, {{0.0f, PaintColor::Hex(0xFFFFFFFF)}, {0.7f, PaintColor::Hex(0xF4F9FFFF)},
                                          {1.0f, PaintColor::Hex(0xD9E8F8FF)}});
    p.Draw(cloud, s);
    p.DrawGloss(40, 12, 8, 3.5f, -0.3f, 0.9f);
}

void DrawSun(ArtPainter& p) {
    PaintColor yellow = PaintColor::Hex(0xFFD23BFF), orange = PaintColor::Hex(0xFF9A2EFF);
    // Rays: round-tipped triangles all the way round.
    ArtPath rays;
    for (int i = 0; i < 12; ++i) {
        // Rays stand 30 degrees apart and each spans 2 x 0.17 radians, about 19 degrees, so gaps
        // remain. Their bases lie at radius 31, the disc's own radius.
        float a = i * 2 * kPi / 12;
        float c = std::cos(a), s = std::sin(a), w = 0.17f;
        rays.Append(ArtPath::Polygon({50 + 31 * std::cos(a - w), 50 + 31 * std::sin(a - w), 50 + 46 * c, 50 + 46 * s,
                                      50 + 31 * std::cos(a + w), 50 + 31 * std::sin(a + w)}));
    }
    p.Draw(rays, {Paint::Solid(orange.Lighter(0.15f)), orange.Darker(0.15f), 2.5f, SoftShadow(100)});
    ShapeStyle disc;
    disc.shadow = SoftShadow(100);
    disc.outline = orange.Darker(0.1f);
    disc.outlineWidth = 2;
    disc.fill = Paint::RadialFocus(42, 40, 50, 50, 34, {{0.0f, yellow.Lighter(0.5f)}, {0.6f, yellow}, {1.0f, orange.Lighter(0.2f)}});
    // Drawn after the rays so that it hides their flat bases and the outline along them.
    p.Draw(ArtPath::Circle(50, 50, 31), disc);
    // A happy face.
    PaintColor ink = PaintColor::Hex(0x7A3E12FF);
    p.Fill(ArtPath::Ellipse(40, 46, 3.2f, 4.2f), Paint::Solid(ink));
    p.Fill(ArtPath::Ellipse(60, 46, 3.2f, 4.2f), Paint::Solid(ink));
    p.Fill(ArtPath::Circle(41, 44.5f, 1.2f), Paint::Solid({1, 1, 1, 1}));
    p.Fill(ArtPath::Circle(61, 44.5f, 1.2f), Paint::Solid({1, 1, 1, 1}));
    ArtPath smile;
    // With y down, control points at 64 pull the middle below the ends: it sinks to 57 + 0.75 x 7
    // = 62.25.
    smile.MoveTo(40, 57).CurveTo(44, 64, 56, 64, 60, 57);
    p.Stroke(smile, ink, 3);
    p.Fill(ArtPath::Ellipse(33, 56, 5, 3), Paint::Solid(PaintColor::Hex(0xFF7A7A66)));
    p.Fill(ArtPath::Ellipse(67, 56, 5, 3), Paint::Solid(PaintColor::Hex(0xFF7A7A66)));
    p.DrawGloss(38, 32, 9, 4, -0.5f, 0.7f);
}

// Kinds 0 to 4 have cases of their own; 5, like any other value, gives the heart.
void DrawConfetti(ArtPainter& p, int kind, PaintColor color) {
    ShapeStyle s;
    s.fill = Paint::Linear(20, 20, 80, 80, {{0.0f, color.Lighter(0.3f)}, {1.0f, color.Darker(0.1f)}});
    s.outline = color.Darker(0.25f);
    s.outlineWidth = 2;
    switch (kind) {
    case 0: {
        // Moving the origin to the centre before turning makes the strip, drawn around (0, 0),
        // spin in place by about 29 degrees. Restore puts the painter's transform back.
        p.Save();
        p.Translate(50, 50);
        p.Rotate(0.5f);
        p.Draw(ArtPath::RoundedRect(-16, -34, 32, 68, 6), s);
        p.Restore();
        break;
    }
    case 1: p.Draw(ArtPath::Circle(50, 50, 30), s); break;
    case 2: p.Draw(ArtPath::RegularPolygon(50, 55, 36, 3, 0.3f), s); break;
    case 3: p.Draw(ArtPath::Star(50, 52, 38, 5, 0.48f, 0.2f), s); break;
    case 4: {
        ArtPath squiggle;
        squiggle.MoveTo(18, 60).CurveTo(30, 20, 42, 20, 50, 50).CurveTo(58, 80, 70, 80, 82, 40);
        // An open curve has no area to fill, so the two strokes make both outline and body, and
        // the shared style is not used.
        p.Stroke(squiggle, color.Darker(0.25f), 18);
        p.Stroke(squiggle, color, 13);
        break;
    }
    default: p.Draw(ArtPath::Heart(50, 50, 64), s); break;
    }
}

} // namespace

// Runs inside the registry's one-time setup, on the first use of it. Register asks for that
// registry again, and the per-thread flag set there keeps it from re-entering the setup, so these
// calls have to stay on the calling thread.
void RegisterStarterArt() {
    for (const auto& c : kBalloonColors) {
        PaintColor color = PaintColor::Hex(c.rgba);
        SpriteRecipe r;
        r.width = 1;
        r.height = 1.8f;
        // Pivot at the middle of the body, where a tap or a collider is centred.
        r.pivotX = 0.5f;
        // The body's centre is 58 from the top of a box 180 high, and the pivot counts from the
        // bottom: 122 / 180, about 0.68. It has to move together with the 58 passed to
        // DrawBalloon.
        r.pivotY = (180 - 58) / 180.0f;
        r.draw = [color](ArtPainter& p) { p.DrawBalloon(50, 58, 38, color, 68); };
        SpriteArt::Register(std::string("Balloon_") + c.name, r);
    }
    SpriteArt::Register("Bubble", Square([](ArtPainter& p) { p.DrawBubble(50, 50, 46, PaintColor::Hex(0x7CCBFFFF)); }));
    SpriteArt::Register("Star", Square([](ArtPainter& p) { DrawStar(p, PaintColor::Hex(0xFFCC2EFF)); }));
    SpriteArt::Register("Heart", Square([](ArtPainter& p) { DrawHeart(p, PaintColor::Hex(0xFF4B6EFF)); }));
    // Plain white so games can tint it to any colour.
    SpriteArt::Register("Circle", Square([](ArtPainter& p) {
        // Radius 49 leaves a margin of 1, so the soft edge is not cut off at the picture's border.
        p.Fill(ArtPath::Circle(50, 50, 49), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    }));
    SpriteArt::Register("Square_Rounded", Square([](ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(1, 1, 98, 98, 22), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    }));
    for (const auto& c : kButtonColors) {
        PaintColor color = PaintColor::Hex(c.rgba);
        SpriteArt::Register(std::string("Button_Square_") + c.name,
                            Square([color](ArtPainter& p) { DrawSquareButton(p, color); }));
        SpriteArt::Register(std::string("Button_Round_") + c.name,
                            Square([color](ArtPainter& p) { DrawRoundButton(p, color); }));
        SpriteArt::Register(std::string("Popit_Bubble_") + c.name,
                            Square([color](ArtPainter& p) { DrawPopit(p, color, false); }));
        // The suffix is added to the raised bubble's name, so either state can be found from the
        // other.
        SpriteArt::Register(std::string("Popit_Bubble_") + c.name + "_Popped",
                            Square([color](ArtPainter& p) { DrawPopit(p, color, true); }));
    }
    // Nearly white, for bubbles a game tints (the colouring pop-it paints them one by one).
    const PaintColor plain = PaintColor::Hex(0xEDE8F3FF);
    SpriteArt::Register("Popit_Bubble_White", Square([plain](ArtPainter& p) { DrawPopit(p, plain, false); }));
    SpriteArt::Register("Popit_Bubble_White_Popped", Square([plain](ArtPainter& p) { DrawPopit(p, plain, true); }));
    // The names without a colour use the same pink as Popit_Bubble_Pink.
    SpriteArt::Register("Popit_Bubble", Square([](ArtPainter& p) { DrawPopit(p, PaintColor::Hex(0xFF79C6FF), false); }));
    SpriteArt::Register("Popit_Bubble_Popped",
                        Square([](ArtPainter& p) { DrawPopit(p, PaintColor::Hex(0xFF79C6FF), true); }));
    {
        SpriteRecipe cloud = Square(DrawCloud);
        cloud.width = 1.6f;
        cloud.height = 0.8f;
        // 1.6 x 62.5 = 100 and 0.8 x 62.5 = 50, the box DrawCloud's coordinates assume.
        cloud.pixelsPerUnit = 62.5f;
        SpriteArt::Register("Cloud", cloud);
    }
    SpriteArt::Register("Sun", Square(DrawSun));
    static const uint32_t confettiColors[] = {0xFF4B5CFF, 0x3DA5F5FF, 0xFFD23BFF, 0x52D05AFF, 0xA46BFFFF, 0xFF79C6FF};
    // The index picks both colour and shape, so the count must not exceed the colour table. Names
    // start at 1: Confetti_1 is kind 0.
    for (int i = 0; i < 6; ++i) {
        PaintColor color = PaintColor::Hex(confettiColors[i]);
        SpriteRecipe r = Square([i, color](ArtPainter& p) { DrawConfetti(p, i, color); });
        r.width = r.height = 0.25f;
        // 0.25 x 400 keeps the 100-unit box, so the pieces are small in the world while their
        // painter's coordinates stay the same.
        r.pixelsPerUnit = 400;
        SpriteArt::Register("Confetti_" + std::to_string(i + 1), r);
    }
    // The fingertip is the hot spot of a hint hand.
    SpriteArt::Register("Hand_Pointer", Square([](ArtPainter& p) {
        // The pivot passed below lies 45 from the left and, counted from the bottom, 95 up, which
        // is 5 below the top edge.
        p.DrawEmoji("\xF0\x9F\x91\x86", 50, 50, 100);
    }, 0.45f, 0.95f));
}

} // namespace engine
