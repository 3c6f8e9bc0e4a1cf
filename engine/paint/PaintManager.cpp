/*
 * Makes a paintable copy of a sprite and carries finger strokes into it. Init copies the sprite's
 * pixels into a canvas, then builds a texture and sprite from it for the renderer; until that
 * succeeds the painting calls do nothing. ScreenToCanvas turns screen points into canvas pixels,
 * which wait in one stroke per finger until OnRender stamps them with the brush of that moment and
 * Upload sends the changed box to the texture. A finished stroke or a fill is recorded in the
 * history, from which Undo and Redo copy pictures back.
 */
#include "engine/paint/PaintManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintController.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

} // namespace

// A rect without area means the whole texture. Otherwise the result has the rect's rounded size,
// and places where the rect reaches past the texture stay opaque white.
Image TextureRectImage(Texture& texture, Rect r) {
    Image full;
    if (auto* t2d = dynamic_cast<Texture2D*>(&texture)) {
        if (r.width <= 0 || r.height <= 0) return t2d->image();
        full = t2d->image();
    } else {
        texture.ReadPixels(full);
        if (r.width <= 0 || r.height <= 0) return full;
    }
    int w = std::max(1, static_cast<int>(std::lround(r.width)));
    int h = std::max(1, static_cast<int>(std::lround(r.height)));
    Image out(w, h, 0xFFFFFFFF);
    if (full.Empty()) return out;
    int rx = static_cast<int>(std::lround(r.x)), ry = static_cast<int>(std::lround(r.y));
    for (int y = 0; y < h; ++y) {
        int ty = ry + y; // texture space row of the rect
        // Rect rows count from the bottom and Image rows from the top: in a texture 100 high, a
        // rect at y = 10 with height 20 reads its first row from 89 and writes it to 19.
        int iy = full.height - 1 - ty;
        if (iy < 0 || iy >= full.height) continue;
        for (int x = 0; x < w; ++x) {
            int ix = rx + x;
            if (ix < 0 || ix >= full.width) continue;
            out.SetPixel(x, h - 1 - y, full.Pixel(ix, iy));
        }
    }
    return out;
}

Image SpriteImage(const Sprite& sprite) {
    Rect r = sprite.rect();
    if (!sprite.texture()) {
        return Image(std::max(1, static_cast<int>(std::lround(r.width))), std::max(1, static_cast<int>(std::lround(r.height))),
                     0xFFFFFFFF);
    }
    // A side of 0 would make TextureRectImage return the whole texture.
    r.width = std::max(1.f, r.width), r.height = std::max(1.f, r.height);
    return TextureRectImage(*sprite.texture(), r);
}

void PaintBrush::SetShape(const Sprite& sprite) {
    sourceTexture = sprite.texture();
    sourceRect = sprite.rect();
}

namespace {

// `img` scaled to w x h by nearest pixel (a mask drawn at another size).
Image Resampled(const Image& img, int w, int h) {
    if (img.width == w && img.height == h) return img;
    Image out(w, h);
    // Scaling from width 4 to 8, x = 5 reads source column 5 * 4 / 8 = 2.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.SetPixel(x, y, img.Pixel(x * img.width / w, y * img.height / h));
    return out;
}


} // namespace

// ---- PaintObject ----

void PaintObject::OnMouseDown(Vec3 screen, int finger) {
    if (!inputEnabled || !owner_.initialized()) return;
    Vec2 p;
    if (!owner_.ScreenToCanvas(screen, p)) return;
    Stroke& s = strokes_[finger];
    // Starting clean leaves hasLast unset, so no line is drawn from an earlier stroke's end.
    s = Stroke{};
    s.pending.push_back(p);
}

void PaintObject::OnMouseButton(Vec3 screen, int finger) {
    if (!inputEnabled || !owner_.initialized()) return;
    auto it = strokes_.find(finger);
    if (it == strokes_.end()) return;
    Vec2 p;
    if (!owner_.ScreenToCanvas(screen, p)) return;
    // A finger held still adds no point, whether its last one is waiting or already stamped;
    // otherwise a translucent brush would build up on the spot.
    if (!it->second.pending.empty() && it->second.pending.back() == p) return;
    if (it->second.pending.empty() && it->second.hasLast && it->second.last == p) return;
    it->second.pending.push_back(p);
}

void PaintObject::OnRender() {
    if (!owner_.initialized()) return;
    PaintCanvas& canvas = owner_.canvas();
    for (auto& [finger, s] : strokes_) {
        if (s.pending.empty()) continue;
        PaintStamp stamp = owner_.MakeStamp({});
        for (Vec2 p : s.pending) {
            // The first point needs its own dab because StampLine leaves out its start.
            if (!s.hasLast) {
                stamp.center = p;
                canvas.Stamp(stamp);
            } else {
                canvas.StampLine(s.last, p, stamp);
            }
            s.hasLast = true;
            s.last = p;
        }
        s.pending.clear();
        s.painted = true;
    }
    owner_.Upload();
}

void PaintObject::OnMouseUp(int finger) {
    OnRender();
    FinishPainting(finger);
}

void PaintObject::FinishPainting(int finger) {
    auto it = strokes_.find(finger);
    if (it == strokes_.end()) return;
    // For callers that come here directly; OnMouseUp has already painted the waiting points.
    if (!it->second.pending.empty()) OnRender();
    bool painted = it->second.painted;
    strokes_.erase(it);
    // A stroke that left no paint makes no undo step. The snapshot is the whole canvas, so it
    // includes what other fingers have painted so far.
    if (painted) owner_.stateController().Record(owner_.canvas().image());
}

void PaintObject::StampAt(Vec3 screen) {
    if (!owner_.initialized()) return;
    // A finger of its own, so a stroke of a real finger carries on undisturbed.
    constexpr int kScriptedFinger = -1000;
    // Input is forced on just for the two calls that test it, so code can stamp while fingers are
    // shut out.
    bool input = inputEnabled;
    inputEnabled = true;
    OnMouseDown(screen, kScriptedFinger);
    OnMouseButton(screen, kScriptedFinger);
    inputEnabled = input;
    OnMouseUp(kScriptedFinger);
}

bool PaintObject::IsPainting(int finger) const { return strokes_.count(finger) > 0; }

bool PaintObject::IsInPaintObject(Vec3 screen) const {
    Vec2 p;
    if (!owner_.ScreenToCanvas(screen, p)) return false;
    // Rounding down matters: -0.5 must become -1 and fall outside, where a cast would give 0.
    int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    return owner_.canvas().MaskAt(x, y) > 0 && (x >= 0 && y >= 0 && x < owner_.canvas().width() && y < owner_.canvas().height());
}

// ---- PaintManager ----

PaintManager::PaintManager() : paintObject_(*this) {}
PaintManager::~PaintManager() = default;

void PaintManager::Start() {
    // Code may have called Init already, and a second run would discard the paint.
    if (!initialized_) Init();
}

void PaintManager::OnEnable() { PaintController::Get().Register(this); }

void PaintManager::OnDisable() {
    // Find, unlike Get, does not create a controller just to leave it.
    if (PaintController* c = PaintController::Find()) c->Unregister(this);
}

void PaintManager::Init() {
    auto* renderer = GetComponent<SpriteRenderer>();
    // Once painted the renderer shows our copy; a second Init starts again from the sprite it had before.
    if (renderer && (!initialized_ || !sourceSprite_)) sourceSprite_ = renderer->sprite;
    if (!renderer || !sourceSprite_) {
        Log::Error("PaintManager on '" + name() + "' needs a sprite renderer with a sprite; nothing to paint");
        return;
    }
    const Sprite& sprite = *sourceSprite_;
    Image picture = SpriteImage(sprite);
    Image mask;
    // The canvas ignores a mask of another size, so it is scaled to the picture here.
    if (material && material->maskTexture) mask = Resampled(TextureRectImage(*material->maskTexture, {}), picture.width, picture.height);
    if (mask.Empty()) mask = picture; // the sprite's own alpha keeps paint inside its shape
    canvas_.Init(picture, mask);
    history_.Reset(canvas_.image());
    paintObject_.Reset();
    ppu_ = sprite.pixelsPerUnit();
    pivotPixels_ = sprite.pivotPixels();
    texture_ = Texture2D::FromImage(canvas_.image(), sprite.name + " (painted)");
    texture_->SetFilterMode(sprite.texture() ? sprite.texture()->filterMode() : FilterMode::Bilinear);
    // The texture was made from the full picture, so the first Upload need not send it again.
    canvas_.TakeDirty();
    // The renderer now shows the painted copy; sprite-local places (masks) line up with it.
    auto painted = Sprite::Create(texture_, Rect{0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)},
                                  sprite.pivot(), ppu_);
    painted->name = sprite.name;
    renderer->sprite = painted;
    if (!material) material = Material::Create("Paint");
    material->SetTexture(shaderTextureName, texture_);
    renderer->material = material;
    initialized_ = true;
}

PaintBrush PaintManager::CurrentBrush() const {
    if (PaintController* c = PaintController::Find(); c && c->useSharedSettings) return c->brush;
    return brush;
}

bool PaintManager::ScreenToCanvas(Vec3 screen, Vec2& pixel) const {
    Camera* cam = Camera::main();
    if (!cam || !initialized_) return false;
    Vec3 world = cam->ScreenToWorldPoint(screen);
    Vec3 local = transform()->InverseTransformPoint(world);
    // From local units to pixels: x = 0.5 at 100 pixels per unit with the pivot at 64 gives 114.
    // The point may lie off the canvas; callers check that where it matters.
    pixel = {local.x * ppu_ + pivotPixels_.x, local.y * ppu_ + pivotPixels_.y};
    return std::isfinite(pixel.x) && std::isfinite(pixel.y);
}

const Image* PaintManager::TextureCache::Get(const std::shared_ptr<Texture>& texture, Rect r) {
    if (!texture) return nullptr;
    // One picture is kept per cache, keyed by texture id and rect, so repeated stamps do not read
    // the texture again. The returned pointer leads to that picture, which a call with another key
    // overwrites.
    if (id != texture->uniqueId() || rect != r || image.Empty()) {
        image = TextureRectImage(*texture, r);
        id = texture->uniqueId();
        rect = r;
    }
    return image.Empty() ? nullptr : &image;
}

PaintStamp PaintManager::MakeStamp(Vec2 pixel) {
    PaintBrush b = CurrentBrush();
    PaintStamp s;
    s.center = pixel;
    // Size 0.1 at 100 pixels per unit gives a radius of 10 pixels.
    s.radius = std::max(0.5f, b.size * ppu_);
    s.color = b.color;
    s.mode = paintMode;
    s.shape = shape_.Get(b.sourceTexture, b.sourceRect);
    if (b.usePattern) {
        s.pattern = pattern_.Get(b.patternTexture, {});
        s.patternScale = b.patternScale;
    }
    s.erase = tool == PaintTool::Eraser              ? StampErase::ToOriginal
              : tool == PaintTool::TransparentEraser ? StampErase::ToTransparent
                                                     : StampErase::None;
    return s;
}

void PaintManager::Upload() {
    PixelRect d = canvas_.TakeDirty();
    if (d.Empty() || !texture_) return;
    const Image& img = canvas_.image();
    int w = d.x1 - d.x0, h = d.y1 - d.y0;
    // A stroke uploads a small box every frame: one picture's storage serves them all.
    thread_local Image part;
    part.Resize(w, h);
    // With a height of 100 and dirty rows 10 to 30, top is 70.
    int top = img.height - d.y1; // Image row of the rect's top edge
    for (int y = 0; y < h; ++y)
        std::copy_n(img.At(d.x0, top + y), static_cast<size_t>(w) * 4, part.At(0, y));
    texture_->UpdateRegion(d.x0, top, part);
}

void PaintManager::FillAll(Color color) {
    if (!initialized_) return;
    canvas_.Fill(color);
    Upload();
    history_.Record(canvas_.image());
}

bool PaintManager::Undo() {
    const Image* img = history_.Undo();
    if (!img) return false;
    // Nothing is recorded here, since Record would drop the redo steps. SetImage marks the whole
    // canvas as changed, so Upload sends all of it.
    canvas_.SetImage(*img);
    Upload();
    return true;
}

bool PaintManager::Redo() {
    const Image* img = history_.Redo();
    if (!img) return false;
    canvas_.SetImage(*img);
    Upload();
    return true;
}

} // namespace engine
