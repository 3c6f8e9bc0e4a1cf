/*
 * Paints brush stamps into a CPU coverage buffer and copies the touched rectangle to the mask
 * texture. The drawing calls turn points into stamp centres, and Stamp maps those from picture
 * pixels through the unit square to mask pixels. Init, SetImage, SetBrushScale and SetTexture
 * supply the state it reads; without a target texture nothing is drawn. Coverage rows count from
 * the bottom and image rows from the top, so Stamp and Upload flip them.
 */
#include "RyxBase/TraceCurve/TraceBrushRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace TraceCurve {

using engine::Vec2;

void TraceBrushRenderer::Init(int renderTextureQuality, std::shared_ptr<engine::Material> brush) {
    quality_ = std::max(1, renderTextureQuality);
    brush_ = std::move(brush);
}

void TraceBrushRenderer::SetTexture(std::shared_ptr<engine::Texture2D> target) {
    target_ = std::move(target);
    maskW_ = target_ ? target_->width() : 0;
    maskH_ = target_ ? target_->height() : 0;
    // The buffer starts empty, but the texture is not written here; the clear in Update does that
    // while isFirstFrame_ is set.
    coverage_.assign(static_cast<size_t>(maskW_) * maskH_, 0);
}

void TraceBrushRenderer::Update() {
    int64_t frame = engine::Time::frameCount();
    // Further calls in the same frame do nothing. The clear comes before OnUpdate, so what
    // OnUpdate draws survives, while stamps made between Clear() and this point are wiped.
    if (frame == lastFrameId_) return;
    lastFrameId_ = frame;
    if (isFirstFrame_) {
        std::fill(coverage_.begin(), coverage_.end(), 0);
        Upload(0, 0, maskW_, maskH_);
        isFirstFrame_ = false;
    }
    if (OnUpdate) OnUpdate();
}

void TraceBrushRenderer::Fill() {
    std::fill(coverage_.begin(), coverage_.end(), 255);
    Upload(0, 0, maskW_, maskH_);
}

uint8_t TraceBrushRenderer::CoverageAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= maskW_ || y >= maskH_) return 0;
    return coverage_[static_cast<size_t>(y) * maskW_ + x];
}

float TraceBrushRenderer::CoveredFraction() const {
    if (coverage_.empty()) return 0;
    auto n = std::count_if(coverage_.begin(), coverage_.end(), [](uint8_t c) { return c > 0; });
    return static_cast<float>(n) / static_cast<float>(coverage_.size());
}

void TraceBrushRenderer::DrawHole(Vec2 p) { Stamp({p}); }

void TraceBrushRenderer::DrawLine(Vec2 a, Vec2 b) {
    // The count rounds down: 10 pixels at quality 4 give 2 stamps, at 0 and 5. Two equal points
    // give one stamp. Beyond MaxStamps the spacing widens, so the line still covers its length.
    int n = static_cast<int>((b - a).Length() / static_cast<float>(quality_));
    n = std::clamp(n, 1, MaxStamps);
    std::vector<Vec2> centres;
    centres.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) centres.push_back(a + (b - a) * (static_cast<float>(i) / n));
    Stamp(centres);
}

void TraceBrushRenderer::DrawLines(const std::vector<Vec2>& points) {
    std::vector<Vec2> centres;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vec2 a = points[i], b = points[i + 1];
        int n = std::max(1, static_cast<int>((b - a).Length() / static_cast<float>(quality_)));
        for (int k = 0; k < n; ++k) {
            // Here the cap cuts the path short instead: once it is reached, later segments add
            // nothing.
            if (static_cast<int>(centres.size()) >= MaxStamps) break;
            centres.push_back(a + (b - a) * (static_cast<float>(k) / n));
        }
    }
    Stamp(centres);
}

const engine::Image* TraceBrushRenderer::BrushShape() {
    auto* tex = brush_ ? dynamic_cast<engine::Texture2D*>(brush_->mainTexture.get()) : nullptr;
    if (!tex) return nullptr;
    if (tex->uniqueId() != shapeId_) {
        shape_ = tex->image();
        shapeId_ = tex->uniqueId();
    }
    return shape_.Empty() ? nullptr : &shape_;
}

void TraceBrushRenderer::Stamp(const std::vector<Vec2>& centres) {
    lastStamps_ = static_cast<int>(centres.size());
    if (centres.empty() || coverage_.empty()) return;
    const engine::Image* shape = BrushShape();
    // Without a picture the brush is an opaque square of 1 x 1 picture pixels per scale unit.
    float w = shape ? static_cast<float>(shape->width) : 1.f, h = shape ? static_cast<float>(shape->height) : 1.f;
    float W = std::max(1.f, imageSize_.x), H = std::max(1.f, imageSize_.y);
    float qw = brushScale_.x * w / W, qh = brushScale_.y * h / H; // stamp size in the unit square
    // Starts as an inverted, empty box, so if no stamp touches the mask the check at the end skips
    // the upload.
    int bx0 = maskW_, by0 = maskH_, bx1 = 0, by1 = 0;
    std::vector<int> columns; // brush column per mask column of the stamp
    for (Vec2 p : centres) {
        float x0 = (p.x - brushScale_.x * w / 2) / W, y0 = (p.y - brushScale_.y * h / 2) / H;
        // With a 400 px picture, a 200 px mask and a 40 px brush at x = 100, X0 is 40 and X1 is
        // 60, which gives columns 40 to 59. The range is half-open, so stamps that abut share no
        // pixel.
        float X0 = x0 * maskW_, Y0 = y0 * maskH_, X1 = (x0 + qw) * maskW_, Y1 = (y0 + qh) * maskH_;
        // Mask pixels whose centres lie inside the stamp.
        int ix0 = std::max(0, static_cast<int>(std::ceil(X0 - 0.5f)));
        int iy0 = std::max(0, static_cast<int>(std::ceil(Y0 - 0.5f)));
        int ix1 = std::min(maskW_, static_cast<int>(std::ceil(X1 - 0.5f)));
        int iy1 = std::min(maskH_, static_cast<int>(std::ceil(Y1 - 0.5f)));
        if (ix1 <= ix0 || iy1 <= iy0) continue;
        bx0 = std::min(bx0, ix0), by0 = std::min(by0, iy0), bx1 = std::max(bx1, ix1), by1 = std::max(by1, iy1);
        if (shape) {
            columns.resize(static_cast<size_t>(ix1 - ix0));
            for (int x = ix0; x < ix1; ++x)
                columns[static_cast<size_t>(x - ix0)] =
                    std::clamp(static_cast<int>((x + 0.5f - X0) / (X1 - X0) * shape->width), 0, shape->width - 1);
        }
        for (int y = iy0; y < iy1; ++y) {
            uint8_t* row = &coverage_[static_cast<size_t>(y) * maskW_];
            if (!shape) {
                std::fill(row + ix0, row + ix1, uint8_t{255});
                continue;
            }
            int sy = std::clamp(static_cast<int>((y + 0.5f - Y0) / (Y1 - Y0) * shape->height), 0, shape->height - 1);
            const uint8_t* src = shape->At(0, shape->height - 1 - sy);
            for (int x = ix0; x < ix1; ++x) {
                // Keeping the larger value stops soft edges from building up where the stamps of a
                // stroke overlap: 80 over 120 stays 120.
                uint8_t a = src[static_cast<size_t>(columns[static_cast<size_t>(x - ix0)]) * 4 + 3];
                if (a > row[x]) row[x] = a;
            }
        }
    }
    if (bx1 > bx0) Upload(bx0, by0, bx1, by1);
}

void TraceBrushRenderer::Upload(int x0, int y0, int x1, int y1) {
    if (!target_ || x1 <= x0 || y1 <= y0) return;
    engine::Image part(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t* d = part.At(x - x0, y1 - 1 - y);
            d[0] = d[1] = d[2] = 255;
            d[3] = coverage_[static_cast<size_t>(y) * maskW_ + x];
        }
    // For a mask 100 high, rows 10 to 19 land 80 rows from the top, and row 19 is row 0 of the
    // part.
    target_->UpdateRegion(x0, maskH_ - y1, part);
}

} // namespace TraceCurve
