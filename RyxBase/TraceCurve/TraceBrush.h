#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
class Texture;
} // namespace engine

namespace TraceCurve {

// The two materials of the painter: the brush (its main texture is the stamp picture) and the mask
// material that shows the traced picture only where its "_MaskTex" has coverage.
class TraceBrush {
public:
    static constexpr const char* MaskTexProperty = "_MaskTex";

    std::shared_ptr<engine::Material> Brush;
    std::shared_ptr<engine::Material> Mask;
    const std::shared_ptr<engine::Material>& BrushMaterial() const { return Brush; }

    // Puts the mask material on the trace object's renderer. False (with an error) when it has none.
    bool Init(engine::Component* traceObject);
    void SetBrushTexture(std::shared_ptr<engine::Texture> texture);
    void SetMaskTexture(std::shared_ptr<engine::Texture> texture);
};

} // namespace TraceCurve
