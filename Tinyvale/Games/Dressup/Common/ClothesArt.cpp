/*
 * Draws the clothes in code with an ArtPainter and registers each drawing as a named sprite
 * recipe. RegisterClothesArt walks the style lists, wraps the matching Draw function in a closure
 * and hands it to Reg with a size in units and a pivot. The Draw functions work in design pixels,
 * 100 to a unit, with y running down. They pick a look by comparing the style name, and a name
 * without a branch of its own gets a default look, so a new style needs both a list entry and a
 * branch.
 */
#include "Tinyvale/Games/Dressup/Common/ClothesArt.h"

#include <cmath>
#include <functional>
#include <mutex>

#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"

namespace Tinyvale::Games::Dressup::Common {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using engine::ShapeStyle;

// The lowest byte is the opacity, so 0x00000030 in Cloth is black at 48 of 255, about 19 percent.
PaintColor C(uint32_t rgba) { return PaintColor::Hex(rgba); }

// Lights a shape from the upper left. cx, cy and r place the shading and the shadow only; the path
// given to Draw sets the shape itself. For 70, 40, 60 the highlight sits at (49, 16) and the
// gradient reaches 78 pixels. Pieces clipped to the body pass false for the shadow.
ShapeStyle Cloth(PaintColor c, float cx, float cy, float r, bool shadow = true) {
    ShapeStyle s;
    s.fill = Paint::RadialFocus(cx - r * 0.35f, cy - r * 0.4f, cx, cy, r * 1.3f,
                                {{0.f, c.Lighter(0.3f)}, {0.6f, c}, {1.f, c.Darker(0.12f)}});
    s.outline = c.Darker(0.4f);
    s.outlineWidth = 3;
    if (shadow) s.shadow = {0, r * 0.06f, r * 0.1f, C(0x00000030)};
    return s;
}

// The pivot is a fraction of the size, and py counts up from the bottom while design y counts down
// from the top. The recipe keeps draw, so the closure must own whatever it uses.
void Reg(const std::string& name, float w, float h, float px, float py, std::function<void(ArtPainter&)> draw) {
    engine::SpriteRecipe r;
    r.width = w, r.height = h, r.pivotX = px, r.pivotY = py;
    r.draw = std::move(draw);
    engine::SpriteArt::Register(name, std::move(r));
}

// The kit body: 140 x 130 design pixels, an oval about (70, 68).
ArtPath BodyOval(float grow) { return ArtPath::Ellipse(70, 68, 58 + grow, 56 + grow); }
// A shirt reaches down to y 92 and shorts start at y 86, so the two overlap around this line and
// leave no bare strip between them.
constexpr float kWaist = 88; // where a top ends and a bottom begins

struct TopLook { const char* style; uint32_t color; };
const TopLook kTops[] = {{"Stripes", 0xFF5A6EFF}, {"Star", 0x4FC3F7FF}, {"Heart", 0xFFD54FFF}, {"Dots", 0x81C784FF}};
// The shirt and its sleeves both ask here, which keeps their colours matched. An unknown style
// gets the stripes colour.
uint32_t TopColor(const std::string& style) {
    for (const auto& t : kTops)
        if (style == t.style) return t.color;
    return 0xFF5A6EFF;
}

// The clip, an oval 4 pixels larger than the body on each side, rounds off the rectangular shirt
// and trims patterns that run past its edge. Save and Restore must stay paired, or the clip would
// also cut the collar and the hem line drawn afterwards.
void DrawTop(ArtPainter& p, const std::string& style) {
    PaintColor c = C(TopColor(style));
    ArtPath shirt = ArtPath::RoundedRect(6, 6, 128, kWaist - 2, 18);
    p.Save();
    p.Clip(BodyOval(4));
    p.Draw(shirt, Cloth(c, 70, 40, 60, false));
    // The stripes start at y 24, 42, 60 and 78, and the last ends at 86, just above the waist. A
    // style not named here gets seven dots from x 24 to 120, alternating between y 34 and 58.
    if (style == "Stripes")
        for (float y = 24; y < kWaist; y += 18) p.Fill(ArtPath::RoundedRect(0, y, 140, 8, 4), Paint::Solid(C(0xFFFFFFE6)));
    else if (style == "Star")
        p.Draw(ArtPath::Star(70, 52, 22, 5, 0.5f), Cloth(C(0xFFF176FF), 70, 52, 22, false));
    else if (style == "Heart")
        p.Draw(ArtPath::Heart(70, 54, 42), Cloth(C(0xFF6F91FF), 70, 54, 22, false));
    else
        for (int i = 0; i < 7; ++i) p.Fill(ArtPath::Circle(24 + 16 * i, 34 + (i % 2) * 24, 6), Paint::Solid(C(0xFFFFFFE6)));
    p.Restore();
    // The collar over the neck.
    p.Fill(ArtPath::Ellipse(70, 14, 26, 9), Paint::Solid(c.Darker(0.2f)));
    p.Stroke(ArtPath().MoveTo(14, kWaist).LineTo(126, kWaist), c.Darker(0.4f), 3);
}

void DrawSleeve(ArtPainter& p, const std::string& style) {
    PaintColor c = C(TopColor(style));
    p.Draw(ArtPath::RoundedRect(4, 2, 32, 30, 13), Cloth(c, 20, 16, 16, false));
    // Only the stripes carry on to the sleeve; the other styles leave it plain in the shirt's
    // colour.
    if (style == "Stripes") p.Fill(ArtPath::RoundedRect(4, 14, 32, 6, 3), Paint::Solid(C(0xFFFFFFE6)));
}

struct BottomLook { const char* style; uint32_t color; };
const BottomLook kBottoms[] = {{"Shorts", 0x5C6BC0FF}, {"Tutu", 0xF48FB1FF}, {"Dots", 0xAB47BCFF}, {"Skirt", 0xFF8A65FF}};

// There are two shapes. Tutu and Skirt flare out past the body, so they are drawn without a clip
// and return early; the rest are clipped to the body like a shirt. An unknown style keeps the
// Shorts colour set first.
void DrawBottom(ArtPainter& p, const std::string& style) {
    PaintColor c = C(0x5C6BC0FF);
    for (const auto& b : kBottoms)
        if (style == b.style) c = C(b.color);
    if (style == "Tutu" || style == "Skirt") {
        // A flared skirt, wider than the body, with a scalloped or straight hem.
        ArtPath skirt;
        skirt.MoveTo(24, kWaist - 4).LineTo(116, kWaist - 4).LineTo(136, 124);
        // The outline has come down the right side and now runs back left along the hem. Each tutu
        // scallop is 18 wide with its control point at y 134: the first goes from x 136 to 118,
        // the seventh ends at x 10, and the LineTo after the loop covers the last 6 pixels to x 4.
        if (style == "Tutu")
            for (int i = 0; i < 7; ++i) skirt.QuadTo(126 - 18.f * i - 9, 134, 136 - 18.f * (i + 1), 124);
        else
            skirt.LineTo(4, 124);
        skirt.LineTo(4, 124).Close();
        p.Draw(skirt, Cloth(c, 70, 104, 60));
        // The pleats fan out with the skirt: 14 apart at the waist, from x 34 to 104, and 19 apart
        // at the hem, from x 22 to 117.
        if (style == "Tutu")
            for (int i = 0; i < 6; ++i) p.Stroke(ArtPath().MoveTo(34 + 14.f * i, kWaist).LineTo(22 + 19.f * i, 122), c.Lighter(0.45f), 3);
        else
            p.Fill(ArtPath::RoundedRect(6, 112, 128, 6, 3), Paint::Solid(C(0xFFFFFFCC)));
        // The waistband goes on last so that it covers the upper ends of the pleats, which start
        // at kWaist.
        p.Fill(ArtPath::RoundedRect(22, kWaist - 6, 96, 10, 5), Paint::Solid(c.Darker(0.2f)));
        return;
    }
    p.Save();
    p.Clip(BodyOval(4));
    p.Draw(ArtPath::RoundedRect(4, kWaist - 2, 132, 50, 6), Cloth(c, 70, 104, 60, false));
    if (style == "Dots")
        for (int i = 0; i < 5; ++i) p.Fill(ArtPath::Circle(34 + 18.f * i, 104 + (i % 2) * 10, 5), Paint::Solid(C(0xFFFFFFE6)));
    p.Restore();
    // The seam between the legs and the waistband.
    p.Stroke(ArtPath().MoveTo(70, kWaist + 14).LineTo(70, 124), c.Darker(0.4f), 3);
    p.Fill(ArtPath::RoundedRect(14, kWaist - 3, 112, 9, 4), Paint::Solid(c.Darker(0.18f)));
}

// Hats are 150 x 100 design pixels, pivot at the middle of their band (y 80).
void DrawHat(ArtPainter& p, const std::string& style) {
    if (style == "Bow") {
        PaintColor c = C(0xFF4F9AFF);
        // The two halves mirror each other about x 75 (40 pairs with 110, 14 with 136), so a
        // change to one needs its counterpart in the other. The knot is drawn last, over the point
        // where they meet.
        ArtPath left, right;
        left.MoveTo(75, 62).CurveTo(40, 20, 14, 40, 20, 66).CurveTo(26, 92, 50, 86, 75, 62).Close();
        right.MoveTo(75, 62).CurveTo(110, 20, 136, 40, 130, 66).CurveTo(124, 92, 100, 86, 75, 62).Close();
        p.Draw(left, Cloth(c, 45, 60, 30));
        p.Draw(right, Cloth(c, 105, 60, 30));
        p.Draw(ArtPath::Circle(75, 62, 15), Cloth(c.Lighter(0.15f), 75, 62, 15));
    } else if (style == "Cap") {
        PaintColor c = C(0x42A5F5FF);
        ArtPath dome;
        dome.MoveTo(22, 84).CurveTo(22, 18, 128, 18, 128, 84).Close();
        // The brim goes first so that the dome overlaps its inner end.
        p.Draw(ArtPath::RoundedRect(70, 74, 78, 16, 8), Cloth(c.Darker(0.12f), 110, 82, 30));
        p.Draw(dome, Cloth(c, 75, 55, 50));
        p.Fill(ArtPath::Circle(75, 26, 7), Paint::Solid(C(0xFFEB3BFF)));
        p.Fill(ArtPath::RoundedRect(24, 72, 104, 10, 5), Paint::Solid(C(0xFFFFFFCC)));
    } else if (style == "Crown") {
        PaintColor c = C(0xFFC928FF);
        ArtPath crown;
        crown.MoveTo(26, 90).LineTo(20, 30).LineTo(50, 58).LineTo(75, 16).LineTo(100, 58).LineTo(130, 30).LineTo(124, 90).Close();
        p.Draw(crown, Cloth(c, 75, 60, 50));
        const uint32_t gems[] = {0xE53935FF, 0x43A047FF, 0x1E88E5FF};
        for (int i = 0; i < 3; ++i) p.Fill(ArtPath::Circle(45 + 30.f * i, 76, 7), Paint::Solid(C(gems[i])));
        // The balls sit on the crown's tips at (20, 30), (75, 16) and (130, 30), so they must move
        // with the outline above.
        for (float x : {20.f, 75.f, 130.f}) p.Fill(ArtPath::Circle(x, x == 75 ? 16.f : 30.f, 7), Paint::Solid(C(0xFFF59DFF)));
    } else if (style == "Flower") {
        for (int i = 0; i < 5; ++i) {
            // The petals stand 72 degrees apart, and taking off a quarter turn puts the first one
            // straight up, at (75, 30).
            float a = 6.2831853f * i / 5.f - 1.5708f;
            p.Draw(ArtPath::Circle(75 + 24 * std::cos(a), 54 + 24 * std::sin(a), 18), Cloth(C(0xFF80ABFF), 75, 54, 18));
        }
        p.Draw(ArtPath::Circle(75, 54, 15), Cloth(C(0xFFEE58FF), 75, 54, 15));
    } else { // Party
        PaintColor c = C(0xAB47BCFF);
        ArtPath cone;
        cone.MoveTo(40, 90).LineTo(75, 10).LineTo(110, 90).Close();
        p.Draw(cone, Cloth(c, 75, 60, 40));
        for (int i = 0; i < 3; ++i) p.Fill(ArtPath::Circle(62 + 12.f * i, 74 - 18.f * i, 6), Paint::Solid(C(0xFFEB3BFF)));
        p.Draw(ArtPath::Circle(75, 12, 11), Cloth(C(0xFF7043FF), 75, 12, 11));
    }
}

// Shoes are 76 x 46 design pixels, pivot in the middle: a little larger than the kit's foot.
void DrawShoe(ArtPainter& p, const std::string& style) {
    if (style == "Sneaker") {
        PaintColor c = C(0xEF5350FF);
        // The sole is drawn before the upper, whose lower edge at y 34 then overlaps the sole's
        // top at y 30.
        p.Draw(ArtPath::RoundedRect(4, 30, 68, 12, 6), Cloth(C(0xFFFFFFFF), 38, 36, 30));
        ArtPath top;
        top.MoveTo(8, 34).CurveTo(8, 10, 40, 6, 56, 16).CurveTo(68, 22, 72, 28, 72, 34).Close();
        p.Draw(top, Cloth(c, 38, 24, 32));
        for (int i = 0; i < 3; ++i) p.Stroke(ArtPath().MoveTo(28 + 8.f * i, 14).LineTo(34 + 8.f * i, 22), C(0xFFFFFFFF), 3);
    } else if (style == "Boot") {
        PaintColor c = C(0xFFCA28FF);
        ArtPath boot;
        boot.MoveTo(10, 42).LineTo(10, 4).LineTo(44, 4).LineTo(46, 22).CurveTo(64, 24, 72, 30, 72, 42).Close();
        p.Draw(boot, Cloth(c, 38, 24, 34));
        p.Fill(ArtPath::RoundedRect(8, 38, 66, 6, 3), Paint::Solid(c.Darker(0.35f)));
        p.Fill(ArtPath::RoundedRect(8, 4, 38, 8, 4), Paint::Solid(c.Lighter(0.4f)));
    } else if (style == "Sandal") {
        PaintColor c = C(0x26C6DAFF);
        p.Draw(ArtPath::RoundedRect(4, 32, 68, 10, 5), Cloth(c.Darker(0.15f), 38, 36, 30));
        for (float x : {20.f, 44.f}) p.Draw(ArtPath::RoundedRect(x, 14, 12, 22, 6), Cloth(c, x + 6, 24, 12, false));
        p.Fill(ArtPath::Circle(62, 26, 6), Paint::Solid(C(0xFFEE58FF)));
    } else { // Slipper
        PaintColor c = C(0xCE93D8FF);
        p.Draw(ArtPath::Ellipse(38, 28, 34, 16), Cloth(c, 38, 28, 34));
        p.Draw(ArtPath::Circle(54, 18, 10), Cloth(C(0xFFFFFFFF), 54, 18, 10, false));
    }
}

// Glasses are 150 x 60 design pixels, pivot in the middle.
void DrawGlasses(ArtPainter& p, const std::string& style) {
    PaintColor frame = style == "Star" ? C(0xFFB300FF) : style == "Heart" ? C(0xEC407AFF) : C(0x3949ABFF);
    // An opacity of 0x99 is 153 of 255, or 60 percent, so whatever lies behind the lens still
    // shows.
    PaintColor glass = C(0xB3E5FC99);
    for (float x : {42.f, 108.f}) {
        ArtPath lens = style == "Star" ? ArtPath::Star(x, 30, 28, 5, 0.55f)
                       : style == "Heart" ? ArtPath::Heart(x, 32, 50)
                                          : ArtPath::Circle(x, 30, 24);
        ShapeStyle s;
        s.fill = Paint::Solid(glass);
        s.outline = frame;
        s.outlineWidth = 6;
        p.Draw(lens, s);
        p.Fill(ArtPath::Ellipse(x - 8, 22, 7, 4), Paint::Solid(C(0xFFFFFFB0)));
    }
    // The bridge runs between the inner edges of the round lenses: 42 + 24 is 66 and 108 - 24 is
    // 84.
    p.Stroke(ArtPath().MoveTo(66, 28).QuadTo(75, 20, 84, 28), frame, 5);
}

} // namespace

// The kind keeps equal style names apart: "Dots" gives both Clothes_Top_Dots and
// Clothes_Bottom_Dots. Nothing here checks that the style exists.
std::string ClothesSprite(const std::string& kind, const std::string& style) { return "Clothes_" + kind + "_" + style; }

void RegisterClothesArt() {
    static std::once_flag once;
    // Callers arriving at the same time wait until the first has registered everything; later
    // calls return at once.
    std::call_once(once, [] {
        for (const char* s : kTopStyles) {
            std::string style = s;
            // The closure copies style, because the loop's own string is gone after this pass.
            Reg(ClothesSprite("Top", style), 1.4f, 1.3f, 0.5f, 0.5f, [style](ArtPainter& p) { DrawTop(p, style); });
            // The kit's arm pivots near its top (0.88 up); the sleeve's top lines up with it.
            Reg(ClothesSprite("Sleeve", style), 0.4f, 0.34f, 0.5f, 0.8f, [style](ArtPainter& p) { DrawSleeve(p, style); });
        }
        for (const char* s : kBottomStyles) {
            std::string style = s;
            Reg(ClothesSprite("Bottom", style), 1.4f, 1.3f, 0.5f, 0.5f, [style](ArtPainter& p) { DrawBottom(p, style); });
        }
        for (const char* s : kHatStyles) {
            std::string style = s;
            // The band lies at y 80 of 100 from the top, which is 0.2 of the height from the
            // bottom.
            Reg(ClothesSprite("Hat", style), 1.5f, 1.0f, 0.5f, 0.2f, [style](ArtPainter& p) { DrawHat(p, style); });
        }
        for (const char* s : kShoeStyles) {
            std::string style = s;
            Reg(ClothesSprite("Shoe", style), 0.76f, 0.46f, 0.5f, 0.5f, [style](ArtPainter& p) { DrawShoe(p, style); });
        }
        for (const char* s : kGlassesStyles) {
            std::string style = s;
            Reg(ClothesSprite("Glasses", style), 1.5f, 0.6f, 0.5f, 0.5f, [style](ArtPainter& p) { DrawGlasses(p, style); });
        }
    });
}

} // namespace Tinyvale::Games::Dressup::Common
