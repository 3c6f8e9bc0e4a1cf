/*
 * Supplies the shared plastic look: shadows, gradients and rims derived from one colour and a
 * shape's size, plus ring outlines and recipe registration. Coordinates are design pixels with y
 * growing downwards.
 */
#include "Tinyvale/Games/BusyBoard/Common/ArtKit.h"

#include <cmath>

namespace BusyBoard::Common::Scripts::BoardArt {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using engine::ShapeStyle;

// Offsets and blur grow with the shape: a size of 200 gives 3, 8 and 10. The colour is black at a
// quarter opacity.
engine::Shadow Soft(float size) { return {size * 0.015f, size * 0.04f, size * 0.05f, Hex(0x00000040)}; }

void Add(const std::string& name, float width, float height, std::function<void(ArtPainter&)> draw, float pivotX,
         float pivotY) {
    engine::SpriteRecipe r;
    r.width = width;
    r.height = height;
    r.pivotX = pivotX;
    r.pivotY = pivotY;
    r.draw = std::move(draw);
    engine::SpriteArt::Register(name, r);
}

ShapeStyle Plastic(PaintColor color, float top, float bottom, float rim, bool shadow) {
    ShapeStyle s;
    // The shadow is sized by the height, so bottom must be the larger value.
    if (shadow) s.shadow = Soft(bottom - top);
    s.fill = Paint::Linear(0, top, 0, bottom, {{0.f, color.Lighter(0.35f)}, {0.5f, color}, {1.f, color.Darker(0.12f)}});
    s.outline = color.Darker(0.35f);
    s.outlineWidth = rim;
    return s;
}

void Disc(ArtPainter& p, float cx, float cy, float r, PaintColor color, float rim, bool shadow) {
    ShapeStyle s;
    if (shadow) s.shadow = Soft(r * 2);
    s.outline = color.Darker(0.35f);
    s.outlineWidth = r * rim;
    // The focus lies up and to the left of the centre, which makes the light seem to fall from
    // there.
    s.fill = Paint::RadialFocus(cx - r * 0.3f, cy - r * 0.35f, cx, cy, r * 1.1f,
                                {{0.f, color.Lighter(0.45f)}, {0.55f, color}, {1.f, color.Darker(0.12f)}});
    p.Draw(ArtPath::Circle(cx, cy, r), s);
}

ArtPath CircleReversed(float cx, float cy, float r, int segments) {
    ArtPath hole;
    for (int i = 0; i <= segments; ++i) {
        // The minus sign reverses the winding. The last step repeats the starting point before the
        // path is closed.
        float a = -2 * kPi * i / segments;
        float x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) hole.MoveTo(x, y);
        else hole.LineTo(x, y);
    }
    hole.Close();
    return hole;
}

ArtPath Ring(float cx, float cy, float outer, float inner) {
    ArtPath path = ArtPath::Circle(cx, cy, outer);
    // The opposite windings cancel inside the inner circle, leaving it unfilled.
    path.Append(CircleReversed(cx, cy, inner));
    return path;
}

} // namespace BusyBoard::Common::Scripts::BoardArt
