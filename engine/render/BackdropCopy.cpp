#include "engine/render/BackdropCopy.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Image.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// The picture: a render target known to be opaque once read back whole, so its pixels can be copied.
class BackdropPicture : public RenderTexture {
public:
    BackdropPicture(int w, int h) : RenderTexture(w, h, RenderTextureFormat::ARGB32, false) {}
    bool opaque() const override { return opaque_; }
    bool opaque_ = false;
};

constexpr int kMostPixels = 4096; // a side of the picture

// One axis of the view: pixel = scale * unit + shift.
struct Axis {
    float scale = 0, shift = 0;
    float Pixel(float unit) const { return scale * unit + shift; }
    float Unit(float pixel) const { return (pixel - shift) / scale; }
};

// The pieces along one axis: the target's pixels [at, at + length) show the picture's from `from` on.
struct Span {
    int at, length, from;
};

// Where the picture's pixels go along one axis, inside [lo, hi): `first` is where its first pixel lands
// (unsnapped), repeated every `period` pixels when it is positive.
template <class F>
void Spans(float first, float period, int pictureLength, int lo, int hi, F add) {
    if (lo >= hi) return;
    if (period <= 0) {
        const int at = static_cast<int>(std::lround(first));
        const int a = std::max(at, lo), b = std::min(at + pictureLength, hi);
        if (a < b) add(Span{a, b - a, a - at});
        return;
    }
    // Each repeat starts where it rounds to and ends where the next starts: no gaps, no overlaps.
    long k = static_cast<long>(std::floor((static_cast<float>(lo) - first) / period)) - 1;
    for (;; ++k) {
        const int at = static_cast<int>(std::lround(first + static_cast<float>(k) * period));
        const int next = std::min(static_cast<int>(std::lround(first + static_cast<float>(k + 1) * period)), at + pictureLength);
        if (at >= hi) break;
        const int a = std::max(at, lo), b = std::min(next, hi);
        if (a < b) add(Span{a, b - a, a - at});
    }
}

} // namespace

BackdropCopy::BackdropCopy() = default;
BackdropCopy::~BackdropCopy() = default;

int BackdropCopy::pictureWidth() const { return built_ && picture_ ? picture_->width() : 0; }
int BackdropCopy::pictureHeight() const { return built_ && picture_ ? picture_->height() : 0; }

Bounds BackdropCopy::bounds() const {
    const Mat4& m = transform()->localToWorldMatrix();
    Bounds b(m.MultiplyPoint({window.x, window.y, 0}), {});
    b.Encapsulate(m.MultiplyPoint({window.xMax(), window.yMax(), 0}));
    return b;
}

bool BackdropCopy::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const BackdropCopy*>(&other);
    if (!o) return false;
    CopyRendererFields(*o);
    drawContent = o->drawContent;
    contentPosition = o->contentPosition;
    period = o->period;
    window = o->window;
    return true;
}

bool BackdropCopy::Build(DrawContext& ctx, float ax, float ay, const float win[4]) {
    RenderSystem* rs = RenderSystem::Current();
    if (!rs) return false;
    const int w = ctx.targetWidth(), h = ctx.targetHeight();
    const float* m = ctx.viewProjection().m;
    const float sx = m[0] * 0.5f * static_cast<float>(w), sy = m[5] * 0.5f * static_cast<float>(h);
    // Along a repeating axis the picture holds one period from the content's point; along the others,
    // what of the window the screen shows now.
    auto extent = [](float anchor, float periodPixels, float w0, float w1, int screen, int& origin, int& length) {
        if (periodPixels > 0) {
            origin = static_cast<int>(std::lround(anchor));
            length = static_cast<int>(std::ceil(periodPixels - 1e-3f));
        } else {
            origin = std::max(0, static_cast<int>(std::lround(w0)));
            length = std::min(screen, static_cast<int>(std::lround(w1))) - origin;
        }
        return length >= 1 && length <= kMostPixels;
    };
    int ox = 0, oy = 0, pw = 0, ph = 0;
    if (!extent(ax, period.x * sx, win[0], win[2], w, ox, pw) || !extent(ay, period.y * sy, win[1], win[3], h, oy, ph)) return false;
    auto picture = std::make_shared<BackdropPicture>(pw, ph);
    // The view shifted by whole pixels onto the picture: its pixels are those the screen would show.
    Mat4 shift;
    shift.m[0] = static_cast<float>(w) / static_cast<float>(pw);
    shift.m[12] = static_cast<float>(w - 2 * ox) / static_cast<float>(pw) - 1.f;
    shift.m[5] = static_cast<float>(h) / static_cast<float>(ph);
    shift.m[13] = static_cast<float>(h - 2 * oy) / static_cast<float>(ph) - 1.f;
    rs->DrawInto(picture.get(), shift * ctx.viewProjection(), [this](DrawContext& c) { drawContent(c); }, Color::Clear());
    Image pixels;
    bool opaque = picture->ReadPixels(pixels);
    for (size_t i = 3; opaque && i < pixels.pixels.size(); i += 4) opaque = pixels.pixels[i] == 255;
    if (!opaque) {
        Log::Info("A backdrop shows see-through pixels: it is drawn as it is rather than copied");
        cannotCopy_ = true;
        picture_.reset();
        return false;
    }
    picture->opaque_ = true;
    picture_ = std::move(picture);
    scaleX_ = sx, scaleY_ = sy;
    offsetX_ = static_cast<float>(ox) - ax, offsetY_ = static_cast<float>(oy) - ay;
    generation_ = GraphicsDevice::generation();
    built_ = true;
    return true;
}

void BackdropCopy::Emit(DrawContext& ctx) {
    copying_ = false;
    if (!drawContent) return;
    const float* m = ctx.viewProjection().m;
    const int w = ctx.targetWidth(), h = ctx.targetHeight();
    // Only a view that neither turns nor leans maps the content to the screen by a translation.
    const bool flat = m[1] == 0 && m[4] == 0 && m[3] == 0 && m[7] == 0 && m[15] == 1 && m[0] > 0 && m[5] > 0;
    if (!flat || cannotCopy_ || !contentPosition || w <= 0 || h <= 0) {
        drawContent(ctx);
        return;
    }
    const Axis x{m[0] * 0.5f * static_cast<float>(w), (m[12] + 1.f) * 0.5f * static_cast<float>(w)};
    const Axis y{m[5] * 0.5f * static_cast<float>(h), (m[13] + 1.f) * 0.5f * static_cast<float>(h)};
    const Mat4& local = transform()->localToWorldMatrix();
    const Vec3 a = local.MultiplyPoint({window.x, window.y, 0}), b = local.MultiplyPoint({window.xMax(), window.yMax(), 0});
    const float win[4] = {x.Pixel(std::min(a.x, b.x)), y.Pixel(std::min(a.y, b.y)), x.Pixel(std::max(a.x, b.x)), y.Pixel(std::max(a.y, b.y))};
    const Vec2 c = contentPosition();
    const float ax = x.Pixel(c.x), ay = y.Pixel(c.y);
    auto near = [](float p, float q) { return std::fabs(p - q) <= 1e-4f * std::fabs(q); };
    const bool fresh = built_ && picture_ && near(x.scale, scaleX_) && near(y.scale, scaleY_) && generation_ == GraphicsDevice::generation();
    if (!fresh && !Build(ctx, ax, ay, win)) {
        drawContent(ctx);
        return;
    }
    // The window on the screen, in whole pixels.
    const int lo[2] = {std::max(0, static_cast<int>(std::lround(std::max(win[0], -1e6f)))), std::max(0, static_cast<int>(std::lround(std::max(win[1], -1e6f))))};
    const int hi[2] = {std::min(w, static_cast<int>(std::lround(std::min(win[2], 1e6f)))), std::min(h, static_cast<int>(std::lround(std::min(win[3], 1e6f))))};
    const float pw = static_cast<float>(picture_->width()), ph = static_cast<float>(picture_->height());
    DrawState s = BaseState(picture_.get());
    s.copy = true;
    Spans(ax + offsetX_, period.x * x.scale, picture_->width(), lo[0], hi[0], [&](Span sx) {
        Spans(ay + offsetY_, period.y * y.scale, picture_->height(), lo[1], hi[1], [&](Span sy) {
            Vertex q[4];
            const float px[4] = {0, 1, 1, 0}, py[4] = {0, 0, 1, 1};
            for (int i = 0; i < 4; ++i) {
                const float dx = px[i] * static_cast<float>(sx.length), dy = py[i] * static_cast<float>(sy.length);
                q[i].x = x.Unit(static_cast<float>(sx.at) + dx), q[i].y = y.Unit(static_cast<float>(sy.at) + dy);
                q[i].u = (static_cast<float>(sx.from) + dx) / pw, q[i].v = (static_cast<float>(sy.from) + dy) / ph;
                q[i].lu = px[i], q[i].lv = py[i];
            }
            ctx.AddQuad(q, s);
        });
    });
    copying_ = true;
}

} // namespace engine
