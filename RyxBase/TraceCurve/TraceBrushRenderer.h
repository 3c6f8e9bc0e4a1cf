#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
class Texture2D;
} // namespace engine

namespace TraceCurve {

// Stamps the brush picture into the painter's mask. The mask is a one-channel coverage buffer on the CPU
// (combined by maximum), shown through a texture that is white with the coverage as alpha and updated
// only where stamps landed. Positions are picture pixels; the mask may be a half or a quarter of the
// picture's size.
class TraceBrushRenderer {
public:
    static constexpr int MaxStamps = 16384;

    // Run once per frame from Update().
    std::function<void()> OnUpdate;

    void Init(int renderTextureQuality, std::shared_ptr<engine::Material> brush);
    void SetBrushScale(engine::Vec2 scale) { brushScale_ = scale; }
    void SetImage(engine::Vec2 imageSize) { imageSize_ = imageSize; }
    // The mask texture to draw into; its size is the mask's.
    void SetTexture(std::shared_ptr<engine::Texture2D> target);
    // At most once per frame: clears the mask after creation and Clear(), then runs OnUpdate.
    void Update();
    void Fill();
    // The mask is cleared on the next Update.
    void Clear() { isFirstFrame_ = true; }
    void DrawHole(engine::Vec2 drawPosition);
    // About one stamp per mask pixel from a towards b; b itself gets none.
    void DrawLine(engine::Vec2 drawStartPosition, engine::Vec2 drawEndPosition);
    // Stamps along consecutive points in one batch; the last point gets none.
    void DrawLines(const std::vector<engine::Vec2>& lines);

    // Stamps the last drawing operation made.
    int lastStampCount() const { return lastStamps_; }
    int maskWidth() const { return maskW_; }
    int maskHeight() const { return maskH_; }
    // Coverage 0..255 of a mask pixel (texture space, origin bottom-left).
    uint8_t CoverageAt(int x, int y) const;
    // Share of mask pixels with any coverage.
    float CoveredFraction() const;

private:
    const engine::Image* BrushShape();
    void Stamp(const std::vector<engine::Vec2>& centres);
    void Upload(int x0, int y0, int x1, int y1);

    std::shared_ptr<engine::Material> brush_;
    std::shared_ptr<engine::Texture2D> target_;
    std::vector<uint8_t> coverage_;
    int maskW_ = 0, maskH_ = 0;
    engine::Vec2 brushScale_{1, 1};
    engine::Vec2 imageSize_{1, 1};
    int quality_ = 1;
    bool isFirstFrame_ = true;
    int64_t lastFrameId_ = -1;
    int lastStamps_ = 0;
    uint64_t shapeId_ = 0;
    engine::Image shape_;
};

} // namespace TraceCurve
