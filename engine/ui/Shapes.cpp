/*
 * Draws circles and round-cornered rects from one shared white disc texture, made on first use and
 * coloured by the draw colour. FilledCircle stretches the whole disc; RoundedRect cuts it into
 * nine slices so its quarters become the corners.
 */
#include "engine/ui/Shapes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/assets/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace engine::ui {
namespace {
constexpr int kDisc = 256;

// A white disc with a one-pixel soft edge; drawn stretched for circles and sliced for round corners.
std::shared_ptr<Texture2D> Disc() {
    static std::shared_ptr<Texture2D> tex;
    if (!tex) {
        engine::Image img(kDisc, kDisc, 0);
        float c = kDisc / 2.f;
        for (int y = 0; y < kDisc; ++y)
            for (int x = 0; x < kDisc; ++x) {
                float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
                float a = std::clamp(c - d, 0.f, 1.f);
                // White stays in the transparent pixels too, so filtering at the edge does not
                // darken it. At d = 127.75 the coverage is 0.25 and alpha 64.
                img.SetPixel(x, y, 0xFFFFFF00u | static_cast<uint32_t>(std::lround(a * 255)));
            }
        tex = Texture2D::FromImage(std::move(img), "UI disc");
    }
    return tex;
}

std::shared_ptr<Sprite> DiscSprite() {
    static std::shared_ptr<Sprite> s;
    if (!s || s->texture() != Disc())
        s = Sprite::Create(Disc(), {0, 0, kDisc, kDisc}, {0.5f, 0.5f}, 100.f, {kDisc / 2.f - 1, kDisc / 2.f - 1, kDisc / 2.f - 1, kDisc / 2.f - 1});
    return s;
}
} // namespace

void FilledCircle::Populate(const UiDrawArgs& args) {
    RectTransform* rt = rectTransform();
    if (!rt || fillAmount <= 0) return;
    Rect r = rt->rect();
    // A 300 by 400 rect gives 250, which reaches its corners.
    float full = radius > 0 ? radius : std::hypot(r.width, r.height) / 2;
    float rad = full * mathf::Clamp01(fillAmount);
    Vec2 c = r.center();
    args.AddRect({c.x - rad, c.y - rad, rad * 2, rad * 2}, {0, 0, 1, 1}, args.color, Disc().get());
}

void RoundedRect::Populate(const UiDrawArgs& args) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    // Two corners share a side, so a 40 by 20 rect takes 10 at most.
    float radius = std::clamp(cornerRadius, 0.f, std::min(r.width, r.height) / 2);
    if (radius <= 0.01f) {
        args.AddRect(r, {0, 0, 1, 1}, args.color, nullptr);
        return;
    }
    // Sliced so each corner is a quarter of the disc `radius` units across.
    auto s = DiscSprite();
    // Scales the 127 pixel border of the sprite to radius units: for 16 this is about 7.9 pixels
    // per unit. The early return above keeps a zero radius out of the division.
    float ppu = (kDisc / 2.f - 1) / radius;
    AppendSpriteInRect(*args.ctx, *s, args.world, r, SpriteDrawMode::Sliced, args.color, args.State(s->texture().get()), ppu);
}

} // namespace engine::ui
