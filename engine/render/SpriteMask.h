#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/render/Sprite.h"

namespace engine {

class DrawContext;
enum class StencilMode : uint8_t;

// Writes its sprite's shape (where alpha is above the cutoff) into the stencil buffer. Sprite renderers
// with a mask interaction show only inside or only outside it. Without a custom range a mask affects
// every renderer of the camera; with one, renderers sorted after the back layer/order up to and including
// the front layer/order.
class SpriteMask : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    int frontSortingLayerID = 0;
    int frontSortingOrder = 0;
    int backSortingLayerID = 0;
    int backSortingOrder = 0;

    Bounds bounds() const;
    void EmitShape(DrawContext& ctx, StencilMode mode);

    void OnEnable() override;
    void OnDisable() override;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<SpriteMask>(); }
};

} // namespace engine
