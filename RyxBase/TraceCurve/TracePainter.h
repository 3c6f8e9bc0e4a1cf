#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "RyxBase/TraceCurve/TraceBrush.h"
#include "RyxBase/TraceCurve/TraceBrushRenderer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Renderer;
class Texture;
class Texture2D;
class Transform;
namespace ui {
class RectTransform;
}
} // namespace engine

namespace TraceCurve {

// Reveals the traced picture: the picture is drawn through a mask that receives brush stamps wherever
// the brush has been. Positions come in input units (world units, or screen pixels on an overlay canvas)
// and are drawn once per frame, late, after the trace input has queued them.
class TracePainter : public engine::Component {
public:
    // Downscale divisor of the mask.
    enum class Quality { High = 1, Medium = 2, Low = 4 };

    Quality RenderTextureQuality = Quality::High;
    std::shared_ptr<engine::Texture2D> RenderTexture; // the mask, made on the first frame
    engine::Ref<engine::Transform> TraceObject;
    engine::Ref<engine::Transform> BrushObject;
    std::shared_ptr<engine::Texture> BrushTexture;
    engine::Vec2 BrushScale{1, 1};
    // Added to the brush's size for the press test.
    engine::Vec2 BrushExtraBounds{0, 0};
    // One drawing pass at the brush even when nothing moved; cleared after that pass.
    bool UpdateOnce = false;

    bool CanDraw() const { return canDraw_; }
    void SetCanDraw(bool value);
    bool CanFillByPositions() const { return canFillByPositions_; }
    void SetCanFillByPositions(bool value);
    bool SetBrushAngleFollowPath = false;
    float BrushAngleOffset = 0;

    engine::ui::RectTransform* BrushRectTransform() const;
    engine::Vec2 BrushBoundsSize() const { return brushBoundsSize_; }
    bool IsCanvasOverlay() const { return isCanvasOverlay_; }

    // Converts the positions to picture pixels and draws them this frame; fewer than two are ignored.
    void AddToRenderQueue(std::vector<engine::Vec2> positions);
    // The whole picture counts as traced at once.
    void Fill();
    // The mask is cleared on the next drawing pass.
    void Clear();

    // Input units to picture pixels (the lower-left bound corner is pixel 0, 0).
    engine::Vec2 GetDrawPosition(engine::Vec2 position) const;
    const TraceBrushRenderer& brushRenderer() const { return renderer_; }
    engine::Vec2 imageSize() const { return imageSize_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Create();
    void UpdatePositions();
    void NoteDrawPosition(engine::Vec2 position);

    bool created_ = false;
    bool started_ = false;
    bool canDraw_ = true;
    bool canFillByPositions_ = false;
    TraceBrush brush_;
    TraceBrushRenderer renderer_;
    engine::Ref<engine::Renderer> traceRenderer_;
    engine::Ref<engine::ui::RectTransform> traceRect_;
    engine::Ref<engine::ui::RectTransform> brushRect_;
    engine::Vec2 brushBoundsSize_{};
    bool isCanvasOverlay_ = false;
    engine::Vec2 imageSize_{1, 1};
    engine::Vec2 boundsSize_{1, 1};
    engine::Vec2 halfBoundsSize_{0.5f, 0.5f};
    engine::Vec3 prevBrushObjectPosition_{};
    engine::Vec2 previousBrushScale_{1, 1};
    std::shared_ptr<engine::Texture> previousBrushTexture_;
    std::vector<std::vector<engine::Vec2>> queue_;
    std::optional<engine::Vec2> drawStartPosition_;
    std::optional<engine::Vec2> drawEndPosition_;
    engine::Vec2 drawPosition_{};
    bool shouldUpdate_ = false;
    bool isStartPosition_ = true;
};

} // namespace TraceCurve
