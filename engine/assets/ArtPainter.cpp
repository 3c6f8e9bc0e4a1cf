/*
 * Paints vector shapes, images, emoji and text onto one cairo surface and converts between cairo's
 * premultiplied pixels and straight RGBA images. Paths and paints are plain data until a drawing
 * call replays them into the context, where the transform active at that moment places them. The
 * constructor maps design units to pixels, and later transforms stack on that mapping. Calls
 * composite in order, so later ones cover earlier ones. Transform and clip live in the shared
 * context and stay changed until a matching Restore, and ToImage copies out whatever has been
 * painted so far.
 */
#include "engine/assets/ArtPainter.h"

#include "engine/assets/EmojiRenderer.h"
#include "engine/assets/TextRasterizer.h"

#include "engine/core/Log.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Cairo image surfaces stop at 32767; far below that memory is the real limit.
constexpr int kMaxSide = 8192;

// Clamping first keeps the cast from wrapping for values outside 0 to 1; 0.5 becomes 127.5 and
// rounds to 128.
uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Three box passes approximate a Gaussian well enough for soft shadows.
void BoxBlurA8(uint8_t* data, int width, int height, int stride, int radius) {
    // A radius of zero would only copy each pixel onto itself.
    if (radius <= 0 || width <= 0 || height <= 0) return;
    // One scratch line, long enough for a row or a column, serves all passes. The blur writes over
    // its input, so it must read from a copy.
    std::vector<uint8_t> line(std::max(width, height));
    const int window = radius * 2 + 1;
    auto blurLine = [&](uint8_t* first, int count, int step) {
        for (int i = 0; i < count; ++i) line[i] = first[i * step];
        int sum = 0;
        for (int i = 0; i <= radius && i < count; ++i) sum += line[i];
        for (int i = 0; i < count; ++i) {
            first[i * step] = uint8_t(sum / window);
            int add = i + radius + 1, drop = i - radius;
            if (add < count) sum += line[add];
            if (drop >= 0) sum -= line[drop];
        }
    };
    // Rows use a step of 1 and columns a step of one stride; blurring along both axes in turn
    // equals a square box blur apart from rounding.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) blurLine(data + y * stride, width, 1);
        for (int x = 0; x < width; ++x) blurLine(data + x, height, stride);
    }
}

void AppendPath(cairo_t* cr, const ArtPath& path) {
    // Drops any path still pending in the context, which would otherwise be drawn along with this
    // one.
    cairo_new_path(cr);
    for (const auto& c : path.Commands()) {
        switch (c.op) {
        case ArtPath::Command::Op::Move: cairo_move_to(cr, c.v[0], c.v[1]); break;
        case ArtPath::Command::Op::Line: cairo_line_to(cr, c.v[0], c.v[1]); break;
        case ArtPath::Command::Op::Curve: cairo_curve_to(cr, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]); break;
        case ArtPath::Command::Op::Close: cairo_close_path(cr); break;
        }
    }
}

// The caller owns the returned surface and must destroy it. The pixels are written behind cairo's
// back, hence the flush before and the dirty mark after.
cairo_surface_t* SurfaceFromImage(const Image& image) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_surface_flush(s);
    ImageToPremultipliedArgb(image, cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s));
    cairo_surface_mark_dirty(s);
    return s;
}

} // namespace

// Red sits in the top byte and alpha in the lowest: 0x8A8F9EFF has red 138/255 and alpha 1.
PaintColor PaintColor::Hex(uint32_t rgba) {
    return {((rgba >> 24) & 255) / 255.0f, ((rgba >> 16) & 255) / 255.0f, ((rgba >> 8) & 255) / 255.0f,
            (rgba & 255) / 255.0f};
}

// Blends alpha along with the colour. t is not clamped, so values outside 0 to 1 overshoot the two
// colours.
PaintColor PaintColor::Mix(const PaintColor& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

uint32_t PaintColor::ToHex() const {
    // The casts to uint32_t come before the shifts because a byte promotes to signed int, where a
    // shift by 24 could reach the sign bit.
    return (uint32_t(ToByte(r)) << 24) | (uint32_t(ToByte(g)) << 16) | (uint32_t(ToByte(b)) << 8) | ToByte(a);
}

Paint Paint::Solid(PaintColor c) {
    Paint p;
    p.kind = Kind::Solid;
    p.color = c;
    return p;
}

Paint Paint::Linear(float x0, float y0, float x1, float y1, std::vector<GradientStop> stops) {
    Paint p;
    p.kind = Kind::Linear;
    p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1;
    p.stops = std::move(stops);
    return p;
}

Paint Paint::Radial(float cx, float cy, float radius, std::vector<GradientStop> stops) {
    // A focus in the centre makes the gradient an even, round one.
    return RadialFocus(cx, cy, cx, cy, radius, std::move(stops));
}

Paint Paint::RadialFocus(float fx, float fy, float cx, float cy, float radius, std::vector<GradientStop> stops) {
    Paint p;
    p.kind = Kind::Radial;
    // The gradient runs from a circle of radius zero at the focus to the full circle round the
    // centre, so moving the focus shifts the bright spot without moving the outer edge.
    p.x0 = fx, p.y0 = fy, p.r0 = 0;
    p.x1 = cx, p.y1 = cy, p.r1 = radius;
    p.stops = std::move(stops);
    return p;
}

// ---- ArtPath ----

ArtPath& ArtPath::MoveTo(float x, float y) {
    commands_.push_back({Command::Op::Move, {x, y}});
    // The last point is remembered because QuadTo needs the start of its curve.
    lastX_ = x, lastY_ = y;
    return *this;
}

ArtPath& ArtPath::LineTo(float x, float y) {
    commands_.push_back({Command::Op::Line, {x, y}});
    lastX_ = x, lastY_ = y;
    return *this;
}

ArtPath& ArtPath::CurveTo(float x1, float y1, float x2, float y2, float x, float y) {
    commands_.push_back({Command::Op::Curve, {x1, y1, x2, y2, x, y}});
    lastX_ = x, lastY_ = y;
    return *this;
}

// The curve starts at the last point, so a MoveTo or another segment should come first. From (0,
// 0) with control (3, 3) to (6, 0), the cubic controls are (2, 2) and (4, 2).
ArtPath& ArtPath::QuadTo(float cx, float cy, float x, float y) {
    // Degree elevation: a quadratic is a cubic with controls two thirds of the way to its control point.
    return CurveTo(lastX_ + (cx - lastX_) * 2 / 3, lastY_ + (cy - lastY_) * 2 / 3, x + (cx - x) * 2 / 3,
                   y + (cy - y) * 2 / 3, x, y);
}

// The remembered last point is left alone here, so begin the next figure with MoveTo.
ArtPath& ArtPath::Close() {
    commands_.push_back({Command::Op::Close, {}});
    return *this;
}

ArtPath& ArtPath::Append(const ArtPath& other) {
    commands_.insert(commands_.end(), other.commands_.begin(), other.commands_.end());
    // Takes over the other path's end, so a following QuadTo bends from there.
    lastX_ = other.lastX_, lastY_ = other.lastY_;
    return *this;
}

ArtPath ArtPath::Ellipse(float cx, float cy, float rx, float ry) {
    // Four cubic arcs; k places the controls so each quarter hugs the true ellipse.
    const float k = 0.5522847f;
    ArtPath p;
    // Starts at the right and passes the bottom, left and top, which is clockwise on screen
    // because y grows downwards.
    p.MoveTo(cx + rx, cy);
    p.CurveTo(cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry);
    p.CurveTo(cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy);
    p.CurveTo(cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry);
    p.CurveTo(cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy);
    p.Close();
    return p;
}

ArtPath ArtPath::Circle(float cx, float cy, float r) { return Ellipse(cx, cy, r, r); }

ArtPath ArtPath::RoundedRect(float x, float y, float w, float h, float radius) {
    const float k = 0.5522847f;
    // The radius is held to half the shorter side so that corners cannot overlap: a 100 by 40 box
    // asked for 30 gets 20.
    float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    // Distance from the sharp corner to each curve control, using the same constant as Ellipse; a
    // radius of 10 gives about 4.48.
    float c = r * (1 - k);
    ArtPath p;
    p.MoveTo(x + r, y);
    p.LineTo(x + w - r, y);
    p.CurveTo(x + w - c, y, x + w, y + c, x + w, y + r);
    p.LineTo(x + w, y + h - r);
    p.CurveTo(x + w, y + h - c, x + w - c, y + h, x + w - r, y + h);
    p.LineTo(x + r, y + h);
    p.CurveTo(x + c, y + h, x, y + h - c, x, y + h - r);
    p.LineTo(x, y + r);
    p.CurveTo(x, y + c, x + c, y, x + r, y);
    p.Close();
    return p;
}

// Walks 2 * points corners, alternating between outer and inner radius, in steps of pi / points.
// Five points give ten corners 36 degrees apart. The quarter turn subtracted from the angle puts
// the first tip at the top when rotation is 0.
ArtPath ArtPath::Star(float cx, float cy, float outerRadius, int points, float innerRatio, float rotation) {
    // The lower limit also keeps the angle step from dividing by zero.
    points = std::max(points, 2);
    ArtPath p;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outerRadius : outerRadius * innerRatio;
        float a = rotation - kPi / 2 + i * kPi / points;
        float x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            p.MoveTo(x, y);
        else
            p.LineTo(x, y);
    }
    p.Close();
    return p;
}

// Two mirrored halves that start at the notch and run down the left side to the tip, then up the
// right. For size 100 at the origin the notch is at y -15, the sides reach x -50 and 50 at y -10,
// and the tip is at y 47.5.
ArtPath ArtPath::Heart(float cx, float cy, float size) {
    float s = size / 2;
    float top = cy - s * 0.55f, bottom = cy + s * 0.95f;
    ArtPath p;
    p.MoveTo(cx, top + s * 0.25f);
    p.CurveTo(cx - s * 0.15f, top - s * 0.25f, cx - s * 1.0f, top - s * 0.35f, cx - s * 1.0f, top + s * 0.35f);
    p.CurveTo(cx - s * 1.0f, top + s * 0.95f, cx - s * 0.3f, bottom - s * 0.35f, cx, bottom);
    p.CurveTo(cx + s * 0.3f, bottom - s * 0.35f, cx + s * 1.0f, top + s * 0.95f, cx + s * 1.0f, top + s * 0.35f);
    p.CurveTo(cx + s * 1.0f, top - s * 0.35f, cx + s * 0.15f, top - s * 0.25f, cx, top + s * 0.25f);
    p.Close();
    return p;
}

ArtPath ArtPath::Polygon(const std::vector<float>& xy) {
    ArtPath p;
    // Testing i + 1 ignores a leftover odd number and handles an empty list without wrapping the
    // unsigned size.
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        if (i == 0)
            p.MoveTo(xy[i], xy[i + 1]);
        else
            p.LineTo(xy[i], xy[i + 1]);
    }
    if (!p.Empty()) p.Close();
    return p;
}

ArtPath ArtPath::RegularPolygon(float cx, float cy, float radius, int sides, float rotation) {
    std::vector<float> xy;
    // Fewer than three sides would enclose no area. With four sides and no rotation the corners
    // are top, right, bottom and left, so the shape is a diamond.
    sides = std::max(sides, 3);
    for (int i = 0; i < sides; ++i) {
        float a = rotation - kPi / 2 + i * 2 * kPi / sides;
        xy.push_back(cx + radius * std::cos(a));
        xy.push_back(cy + radius * std::sin(a));
    }
    return Polygon(xy);
}

// ---- pixel conversion ----

Image ImageFromPremultipliedArgb(const uint8_t* data, int width, int height, int stride) {
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        // Rows are stride bytes apart, which can be more than width * 4. Cairo stores each pixel
        // as a native 32-bit word, so the shifts below work in either byte order.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        uint8_t* dst = out.At(0, y);
        for (int x = 0; x < width; ++x, dst += 4) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            // Fully transparent pixels hold no colour, and dividing by their alpha would fail.
            if (a == 0) {
                dst[0] = dst[1] = dst[2] = dst[3] = 0;
                continue;
            }
            // Adding half the alpha rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128.
            // The cap covers a channel larger than its alpha, which would otherwise wrap.
            auto unpremultiply = [a](uint32_t c) { return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
            dst[0] = unpremultiply((p >> 16) & 255);
            dst[1] = unpremultiply((p >> 8) & 255);
            dst[2] = unpremultiply(p & 255);
            dst[3] = uint8_t(a);
        }
    }
    return out;
}

// The buffer must hold image.height rows of stride bytes each.
void ImageToPremultipliedArgb(const Image& image, uint8_t* data, int stride) {
    for (int y = 0; y < image.height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        const uint8_t* src = image.At(0, y);
        for (int x = 0; x < image.width; ++x, src += 4) {
            uint32_t a = src[3];
            // Adding 127 rounds to nearest, and full white comes out exactly equal to alpha, so no
            // channel exceeds it, as premultiplied pixels require.
            auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (premultiply(src[0]) << 16) | (premultiply(src[1]) << 8) | premultiply(src[2]);
        }
    }
}

Image ScaleImage(const Image& image, int width, int height) {
    if (image.Empty() || width <= 0 || height <= 0) return Image();
    // Returning a plain copy skips the trip through premultiplied bytes, which loses colour
    // precision at low alpha.
    if (width == image.width && height == image.height) return image;
    cairo_surface_t* src = SurfaceFromImage(image);
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(dst);
    cairo_scale(cr, double(width) / image.width, double(height) / image.height);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Repeats the border pixels outwards; without it the filter would mix transparency into the
    // edges.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo must finish its pending drawing before the pixels are read directly.
    cairo_surface_flush(dst);
    Image out = ImageFromPremultipliedArgb(cairo_image_surface_get_data(dst), width, height,
                                           cairo_image_surface_get_stride(dst));
    cairo_surface_destroy(dst);
    cairo_surface_destroy(src);
    return out;
}

// ---- ArtPainter ----

ArtPainter::ArtPainter(int pixelWidth, int pixelHeight, float designWidth, float designHeight)
    : pixelWidth_(std::clamp(pixelWidth, 1, kMaxSide)), pixelHeight_(std::clamp(pixelHeight, 1, kMaxSide)) {
    // Tests the arguments, because the members are clamped already. Sizes below 1 are raised to 1
    // without a message.
    if (pixelWidth > kMaxSide || pixelHeight > kMaxSide)
        Log::Warning("art: " + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) +
                     " is too large to paint; clamped to " + std::to_string(kMaxSide));
    // A missing design size falls back to the pixel size on that axis, taken after clamping.
    designWidth_ = designWidth > 0 ? designWidth : float(pixelWidth_);
    designHeight_ = designHeight > 0 ? designHeight : float(pixelHeight_);
    // The smaller ratio keeps the whole design box visible. A 100 by 100 design on 200 by 100
    // pixels gets scale 1 and a 50 pixel margin left and right.
    scale_ = std::min(pixelWidth_ / designWidth_, pixelHeight_ / designHeight_);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth_, pixelHeight_);
    cr_ = cairo_create(surface_);
    // Centre the design box when the pixel box has a different shape.
    cairo_translate(cr_, (pixelWidth_ - designWidth_ * scale_) / 2, (pixelHeight_ - designHeight_ * scale_) / 2);
    // Must follow the translation, whose offset is in pixels; scaling first would multiply it.
    cairo_scale(cr_, scale_, scale_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

ArtPainter::~ArtPainter() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void ArtPainter::Clear(PaintColor color) {
    cairo_save(cr_);
    // Replaces pixels instead of blending, so a transparent colour really erases. The restore
    // brings back normal blending for later calls.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

// Also keeps the clip, the paint source and the line settings, not just the transform. Every Save
// needs its Restore.
void ArtPainter::Save() { cairo_save(cr_); }
void ArtPainter::Restore() { cairo_restore(cr_); }
void ArtPainter::Translate(float dx, float dy) { cairo_translate(cr_, dx, dy); }
void ArtPainter::Rotate(float radians) { cairo_rotate(cr_, radians); }
void ArtPainter::ScaleBy(float sx, float sy) { cairo_scale(cr_, sx, sy); }

void ArtPainter::AddPath(const ArtPath& path) { AppendPath(cr_, path); }

void ArtPainter::SetPaint(const Paint& paint) {
    if (paint.kind == Paint::Kind::Solid) {
        cairo_set_source_rgba(cr_, paint.color.r, paint.color.g, paint.color.b, paint.color.a);
        return;
    }
    cairo_pattern_t* pattern = paint.kind == Paint::Kind::Linear
                                   ? cairo_pattern_create_linear(paint.x0, paint.y0, paint.x1, paint.y1)
                                   : cairo_pattern_create_radial(paint.x0, paint.y0, paint.r0, paint.x1, paint.y1, paint.r1);
    for (const auto& s : paint.stops)
        cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.color.r, s.color.g, s.color.b, s.color.a);
    // Beyond the first and last stops the end colours carry on.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr_, pattern);
    // The context holds its own reference to the pattern, so this releases only the local one.
    cairo_pattern_destroy(pattern);
}

void ArtPainter::Fill(const ArtPath& path, const Paint& paint) {
    // None must be caught here, because SetPaint would treat it as a radial gradient.
    if (paint.kind == Paint::Kind::None) return;
    AddPath(path);
    SetPaint(paint);
    cairo_fill(cr_);
}

void ArtPainter::Stroke(const ArtPath& path, PaintColor color, float width, bool roundCaps) {
    if (width <= 0 || color.a <= 0) return;
    // Width and cap are context settings, so they are saved to leave the round cap from the
    // constructor in place. The path itself is not part of the saved state; the stroke consumes
    // it.
    cairo_save(cr_);
    AddPath(path);
    cairo_set_source_rgba(cr_, color.r, color.g, color.b, color.a);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, roundCaps ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

// Narrows the current clip and cannot widen it again, so wrap it in Save and Restore to limit its
// effect.
void ArtPainter::Clip(const ArtPath& path) {
    AddPath(path);
    cairo_clip(cr_);
}

void ArtPainter::DropShadow(const ArtPath& path, const Shadow& shadow) {
    if (!shadow.Visible()) return;
    // The silhouette goes into a coverage mask in device pixels, is blurred there, then tinted.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, pixelWidth_, pixelHeight_);
    cairo_t* mc = cairo_create(mask);
    cairo_matrix_t m;
    // The mask takes the painter's transform so that its pixels line up with the surface. The
    // offset is added in user units on top, so it scales and turns with the shape.
    cairo_get_matrix(cr_, &m);
    cairo_set_matrix(mc, &m);
    cairo_translate(mc, shadow.dx, shadow.dy);
    AppendPath(mc, path);
    // Only the box around the silhouette, grown by the blur's reach, needs blurring.
    double x1, y1, x2, y2;
    cairo_fill_extents(mc, &x1, &y1, &x2, &y2);
    // The extents come back in user units. All four corners are converted because under a rotation
    // any of them may be the outermost in pixels.
    double xs[4] = {x1, x2, x1, x2}, ys[4] = {y1, y1, y2, y2};
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(mc, &xs[i], &ys[i]);
        minX = std::min(minX, xs[i]), maxX = std::max(maxX, xs[i]);
        minY = std::min(minY, ys[i]), maxY = std::max(maxY, ys[i]);
    }
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
    cairo_destroy(mc);
    cairo_surface_flush(mask);
    // Box passes of radius r spread about 1.7r; aim for the requested blur in pixels.
    int radius = int(std::lround(shadow.blur * DeviceScale() / 1.7));
    // Three passes can each carry coverage one radius further, and 2 pixels are spare. A blur of
    // 10 at scale 1 gives radius 6 and a reach of 20.
    int reach = radius * 3 + 2;
    int bx0 = std::clamp(int(std::floor(minX)) - reach, 0, pixelWidth_);
    int by0 = std::clamp(int(std::floor(minY)) - reach, 0, pixelHeight_);
    int bx1 = std::clamp(int(std::ceil(maxX)) + reach, 0, pixelWidth_);
    int by1 = std::clamp(int(std::ceil(maxY)) + reach, 0, pixelHeight_);
    int stride = cairo_image_surface_get_stride(mask);
    // A silhouette wholly off the surface clamps to an empty box and is skipped. The data pointer
    // is moved to the box's first pixel while the stride stays that of the whole mask.
    if (bx1 > bx0 && by1 > by0)
        BoxBlurA8(cairo_image_surface_get_data(mask) + by0 * stride + bx0, bx1 - bx0, by1 - by0, stride, radius);
    cairo_surface_mark_dirty(mask);
    cairo_save(cr_);
    // The mask is already in device pixels, so applying the transform again would misplace it. The
    // painter's clip still holds.
    cairo_identity_matrix(cr_);
    cairo_set_source_rgba(cr_, shadow.color.r, shadow.color.g, shadow.color.b, shadow.color.a);
    cairo_mask_surface(cr_, mask, 0, 0);
    cairo_restore(cr_);
    cairo_surface_destroy(mask);
}

// Order matters: the shadow lies below everything, and the fill covers the inner half of the
// outline. An outline width of 3 is stroked at 6, leaving 3 visible outside. With a translucent or
// missing fill the inner half shows as well.
void ArtPainter::Draw(const ArtPath& path, const ShapeStyle& style) {
    DropShadow(path, style.shadow);
    // Twice the width because half of the stroke hides under the fill.
    Stroke(path, style.outline, style.outlineWidth * 2);
    Fill(path, style.fill);
}

void ArtPainter::DrawImage(const Image& image, float x, float y, float w, float h, float opacity) {
    if (image.Empty() || w <= 0 || h <= 0) return;
    cairo_surface_t* src = SurfaceFromImage(image);
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    // From here one unit is one image pixel, so the source and the clip rectangle use the image's
    // own size. An image 200 pixels wide drawn at w 50 gets a factor of 0.25.
    cairo_scale(cr_, w / image.width, h / image.height);
    cairo_set_source_surface(cr_, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr_, 0, 0, image.width, image.height);
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, opacity);
    cairo_restore(cr_);
    cairo_surface_destroy(src);
}

// The square root of the determinant is the average scale: 2 by 8 gives 4. Rotation does not
// affect it, and the absolute value covers mirrored transforms.
float ArtPainter::DeviceScale() const {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return float(std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx)));
}

void ArtPainter::DrawEmoji(std::string_view utf8, float cx, float cy, float size) {
    // Rasterized at the size it lands on the pixels, whatever transforms are active.
    int px = std::max(1, int(std::lround(size * DeviceScale())));
    Image glyph = EmojiRenderer::Shared().Render(utf8, px);
    DrawImage(glyph, cx - size / 2, cy - size / 2, size, size);
}

void ArtPainter::DrawText(std::string_view utf8, float cx, float cy, float height, PaintColor color,
                          PaintColor outline, float outlineWidth) {
    float scale = DeviceScale();
    // The scale is a divisor further down, and a collapsed transform shows no text anyway.
    if (scale <= 0) return;
    TextStyle style;
    style.pixelSize = std::max(1, int(std::lround(height * scale)));
    style.color = color.ToHex();
    style.outlineColor = outline.ToHex();
    // A fully transparent outline counts as none, so it takes no width in the raster.
    style.outlineWidth = outline.a > 0 ? outlineWidth * scale : 0;
    Image text = TextRasterizer::Shared().Render(utf8, style);
    if (text.Empty()) return;
    // Converts the raster's real size back to user units, so the text keeps its proportions: 300
    // pixels at scale 2 take up 150 units.
    float w = text.width / scale, h = text.height / scale;
    DrawImage(text, cx - w / 2, cy - h / 2, w, h);
}

// Moves to the centre before turning, so the oval tilts about itself; the angle is in radians. The
// fade is round with radius rx, so the long ends melt away while the flat sides of a narrow oval
// keep a firmer edge: with ry at half of rx they still have 75% of alpha.
void ArtPainter::DrawGloss(float cx, float cy, float rx, float ry, float angle, float alpha) {
    Save();
    Translate(cx, cy);
    Rotate(angle);
    Fill(ArtPath::Ellipse(0, 0, rx, ry),
         Paint::Radial(0, 0, rx, {{0.0f, {1, 1, 1, alpha}}, {0.6f, {1, 1, 1, alpha * 0.7f}}, {1.0f, {1, 1, 1, 0}}}));
    Restore();
}

// Every part but the string's length is measured in r, with cy the middle of the body and not of
// the whole drawing. For r 100 the body spans 112 units up and down, the knot ends 128 below cy
// and the string hangs from there. Parts are painted from back to front: string, body, knot,
// highlights.
void ArtPainter::DrawBalloon(float cx, float cy, float r, PaintColor color, float stringLength) {
    // Body: a little taller than wide and narrower at the bottom, like a real balloon.
    float top = cy - r * 1.12f, bottom = cy + r * 1.12f;
    ArtPath body;
    body.MoveTo(cx, top);
    body.CurveTo(cx + r * 0.62f, top, cx + r * 1.02f, cy - r * 0.55f, cx + r * 1.0f, cy - r * 0.05f);
    body.CurveTo(cx + r * 0.98f, cy + r * 0.55f, cx + r * 0.45f, bottom - r * 0.05f, cx, bottom);
    body.CurveTo(cx - r * 0.45f, bottom - r * 0.05f, cx - r * 0.98f, cy + r * 0.55f, cx - r * 1.0f, cy - r * 0.05f);
    body.CurveTo(cx - r * 1.02f, cy - r * 0.55f, cx - r * 0.62f, top, cx, top);
    body.Close();

    PaintColor dark = color.Darker(0.35f);
    // The string first so the knot covers its end.
    float knotBottom = bottom + r * 0.16f;
    ArtPath string;
    string.MoveTo(cx, knotBottom);
    // Three joined curves swing right, left and right again, each a third of the length. A length
    // of 90 puts the joins 30 and 60 below the knot.
    float seg = stringLength / 3;
    string.CurveTo(cx + r * 0.28f, knotBottom + seg * 0.4f, cx + r * 0.28f, knotBottom + seg * 0.8f, cx, knotBottom + seg);
    string.CurveTo(cx - r * 0.28f, knotBottom + seg * 1.2f, cx - r * 0.28f, knotBottom + seg * 1.6f, cx,
                   knotBottom + seg * 2);
    string.CurveTo(cx + r * 0.22f, knotBottom + seg * 2.4f, cx + r * 0.18f, knotBottom + seg * 2.8f, cx + r * 0.05f,
                   knotBottom + stringLength);
    // The lower limit keeps the string of a tiny balloon from thinning out to nothing.
    Stroke(string, PaintColor::Hex(0x8A8F9EFF), std::max(r * 0.045f, 0.5f));

    ShapeStyle bodyStyle;
    bodyStyle.shadow = {r * 0.06f, r * 0.1f, r * 0.14f, PaintColor::Hex(0x00000040)};
    bodyStyle.outline = dark;
    bodyStyle.outlineWidth = r * 0.035f;
    // The focus lies up and to the left, so light seems to come from there. The gradient reaches
    // 1.35r while the bottom of the body is only about 1.22r from its centre, so the darkest stop
    // stays just outside the shape.
    bodyStyle.fill = Paint::RadialFocus(cx - r * 0.35f, cy - r * 0.45f, cx - r * 0.1f, cy - r * 0.1f, r * 1.35f,
                                        {{0.0f, color.Lighter(0.45f)}, {0.45f, color}, {1.0f, color.Darker(0.25f)}});
    Draw(body, bodyStyle);

    ArtPath knot;
    // Starts slightly inside the body so that no gap opens between the two.
    knot.MoveTo(cx, bottom - r * 0.03f);
    knot.LineTo(cx + r * 0.14f, knotBottom);
    knot.QuadTo(cx, knotBottom - r * 0.04f, cx - r * 0.14f, knotBottom);
    knot.Close();
    Draw(knot, {Paint::Solid(color.Darker(0.12f)), dark, r * 0.025f, {}});

    // Glossy highlight: a tilted soft oval and a small bright dot.
    DrawGloss(cx - r * 0.45f, cy - r * 0.5f, r * 0.26f, r * 0.13f, -0.6f, 0.85f);
    Fill(ArtPath::Circle(cx - r * 0.12f, cy - r * 0.78f, r * 0.07f), Paint::Solid({1, 1, 1, 0.7f}));
}

void ArtPainter::DrawBubble(float cx, float cy, float r, PaintColor tint) {
    ArtPath body = ArtPath::Circle(cx, cy, r);
    // Clear in the middle, tinted towards the rim like a thin soap film.
    Fill(body, Paint::Radial(cx, cy, r,
                             {{0.0f, tint.WithAlpha(0.04f)},
                              {0.7f, tint.WithAlpha(0.12f)},
                              {0.92f, tint.Lighter(0.2f).WithAlpha(0.38f)},
                              {1.0f, tint.WithAlpha(0.55f)}}));
    // A faint second colour on the lower rim gives the film its rainbow.
    Save();
    // The offset circle below extends to about 1.34r from the bubble's centre, so without the clip
    // it would spill over the lower right rim.
    Clip(body);
    // Inside 55% of its radius this gradient is fully transparent, which leaves only a soft ring.
    // The first two stops share one pink and differ only in alpha, so the ring fades in without
    // changing hue.
    Fill(ArtPath::Circle(cx + r * 0.25f, cy + r * 0.3f, r * 0.95f),
         Paint::Radial(cx + r * 0.25f, cy + r * 0.3f, r * 0.95f,
                       {{0.55f, PaintColor::Hex(0xFF7AD900)}, {0.85f, PaintColor::Hex(0xFF7AD950)},
                        {1.0f, PaintColor::Hex(0x7AE0FF00)}}));
    Restore();
    // Drawn after the Restore because half the line lies outside the body and the clip would cut
    // it off: r 100 gives a line of 4, with 2 beyond the rim.
    Stroke(body, tint.Lighter(0.35f).WithAlpha(0.8f), r * 0.04f);
    DrawGloss(cx - r * 0.42f, cy - r * 0.42f, r * 0.3f, r * 0.14f, -0.78f, 0.95f);
    Fill(ArtPath::Circle(cx - r * 0.12f, cy - r * 0.68f, r * 0.06f), Paint::Solid({1, 1, 1, 0.85f}));
    Fill(ArtPath::Circle(cx + r * 0.55f, cy + r * 0.5f, r * 0.05f), Paint::Solid({1, 1, 1, 0.6f}));
}

// The result is a separate copy, so painting may go on afterwards without changing it.
Image ArtPainter::ToImage() const {
    cairo_surface_flush(surface_);
    return ImageFromPremultipliedArgb(cairo_image_surface_get_data(surface_), pixelWidth_, pixelHeight_,
                                      cairo_image_surface_get_stride(surface_));
}

} // namespace engine
