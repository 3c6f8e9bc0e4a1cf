#pragma once
#include "engine/assets/Image.h"

#include <cstdint>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Straight-alpha colour with float channels in 0..1.
struct PaintColor {
    float r = 0, g = 0, b = 0, a = 1;

    static PaintColor Hex(uint32_t rgba);  // 0xRRGGBBAA
    static PaintColor Clear() { return {0, 0, 0, 0}; }
    PaintColor WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    PaintColor Mix(const PaintColor& other, float t) const;
    PaintColor Lighter(float t) const { return Mix({1, 1, 1, a}, t); }
    PaintColor Darker(float t) const { return Mix({0, 0, 0, a}, t); }
    uint32_t ToHex() const;
};

struct GradientStop {
    float offset = 0;
    PaintColor color;
};

// How a shape's inside is coloured.
struct Paint {
    enum class Kind { None, Solid, Linear, Radial };
    Kind kind = Kind::None;
    PaintColor color;
    std::vector<GradientStop> stops;
    // Linear: from (x0,y0) to (x1,y1). Radial: inner circle (x0,y0,r0), outer circle (x1,y1,r1).
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, r0 = 0, r1 = 0;

    static Paint None() { return {}; }
    static Paint Solid(PaintColor c);
    static Paint Linear(float x0, float y0, float x1, float y1, std::vector<GradientStop> stops);
    static Paint Radial(float cx, float cy, float radius, std::vector<GradientStop> stops);
    // A light spot at (fx,fy) inside the circle (cx,cy,radius).
    static Paint RadialFocus(float fx, float fy, float cx, float cy, float radius, std::vector<GradientStop> stops);
};

// A blurred copy of the shape drawn behind it.
struct Shadow {
    float dx = 0, dy = 0;
    float blur = 0;  // roughly the blur radius, in painter units
    PaintColor color = PaintColor::Clear();
    bool Visible() const { return color.a > 0; }
};

struct ShapeStyle {
    Paint fill;
    PaintColor outline = PaintColor::Clear();
    float outlineWidth = 0;  // visible width outside the fill
    Shadow shadow;
};

// A vector outline in painter units; builders for the shapes toys are made of.
class ArtPath {
public:
    struct Command {
        enum class Op { Move, Line, Curve, Close } op;
        float v[6];
    };

    ArtPath& MoveTo(float x, float y);
    ArtPath& LineTo(float x, float y);
    ArtPath& CurveTo(float x1, float y1, float x2, float y2, float x, float y);
    ArtPath& QuadTo(float cx, float cy, float x, float y);
    ArtPath& Close();
    ArtPath& Append(const ArtPath& other);

    static ArtPath Circle(float cx, float cy, float r);
    static ArtPath Ellipse(float cx, float cy, float rx, float ry);
    static ArtPath RoundedRect(float x, float y, float w, float h, float radius);
    // points >= 2; innerRatio is the inner radius over the outer one; rotation in radians (0 = point up).
    static ArtPath Star(float cx, float cy, float outerRadius, int points, float innerRatio, float rotation = 0);
    // size is the full width; the heart is about as tall as it is wide.
    static ArtPath Heart(float cx, float cy, float size);
    static ArtPath Polygon(const std::vector<float>& xy);
    static ArtPath RegularPolygon(float cx, float cy, float radius, int sides, float rotation = 0);

    const std::vector<Command>& Commands() const { return commands_; }
    bool Empty() const { return commands_.empty(); }

private:
    std::vector<Command> commands_;
    float lastX_ = 0, lastY_ = 0;
};

// Draws vector art into an RGBA image with cairo. Painter units map onto pixels with a uniform scale
// so a recipe designed at one size stays crisp at any other.
class ArtPainter {
public:
    // designWidth/Height 0 means painter units are pixels.
    ArtPainter(int pixelWidth, int pixelHeight, float designWidth = 0, float designHeight = 0);
    ~ArtPainter();
    ArtPainter(const ArtPainter&) = delete;
    ArtPainter& operator=(const ArtPainter&) = delete;

    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    float Width() const { return designWidth_; }
    float Height() const { return designHeight_; }
    float Scale() const { return scale_; }  // pixels per painter unit

    void Clear(PaintColor color = PaintColor::Clear());
    void Save();
    void Restore();
    void Translate(float dx, float dy);
    void Rotate(float radians);
    void ScaleBy(float sx, float sy);

    // Shadow, then outline, then fill: the outline sits outside the fill like a sticker edge.
    void Draw(const ArtPath& path, const ShapeStyle& style);
    void Fill(const ArtPath& path, const Paint& paint);
    void Stroke(const ArtPath& path, PaintColor color, float width, bool roundCaps = true);
    void DropShadow(const ArtPath& path, const Shadow& shadow);
    // Restricts later drawing to the inside of path until the matching Restore.
    void Clip(const ArtPath& path);

    void DrawImage(const Image& image, float x, float y, float w, float h, float opacity = 1);
    // Colour emoji centred at (cx,cy), size units square.
    void DrawEmoji(std::string_view utf8, float cx, float cy, float size);
    // One line of rounded text centred at (cx,cy), height in units.
    void DrawText(std::string_view utf8, float cx, float cy, float height, PaintColor color,
                  PaintColor outline = PaintColor::Clear(), float outlineWidth = 0);

    // A soft white oval tilted by angle: the gloss that makes plastic look round.
    void DrawGloss(float cx, float cy, float rx, float ry, float angle, float alpha);
    // A party balloon: egg-shaped body centred at (cx,cy) with radius about r, knot below and a curly string.
    void DrawBalloon(float cx, float cy, float r, PaintColor color, float stringLength);
    // A soap bubble: see-through body, coloured rim and a bright shine.
    void DrawBubble(float cx, float cy, float r, PaintColor tint);

    Image ToImage() const;

private:
    void AddPath(const ArtPath& path);
    float DeviceScale() const;  // pixels per unit under the current transform
    void SetPaint(const Paint& paint);

    int pixelWidth_, pixelHeight_;
    float designWidth_, designHeight_, scale_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// Cairo's premultiplied ARGB32 (native byte order) to straight RGBA and back.
Image ImageFromPremultipliedArgb(const uint8_t* data, int width, int height, int stride);
void ImageToPremultipliedArgb(const Image& image, uint8_t* data, int stride);
// Resamples with cairo's good filter (box-filtered when shrinking).
Image ScaleImage(const Image& image, int width, int height);

} // namespace engine
