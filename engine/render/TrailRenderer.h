#pragma once
#include <vector>

#include "engine/render/LineGeometry.h"
#include "engine/render/Renderer.h"

namespace engine {

// Leaves a fading ribbon behind its moving object: a point is added each time the object has moved at
// least minVertexDistance, and points live `time` seconds. Start width/colour are at the object, end at the
// tail. A trail switched off and on again keeps its points (they still age by `time`); Clear() drops them.
class TrailRenderer : public Renderer, public LineStyle {
public:
    TrailRenderer();
    float time = 5.f;
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }

    void LateUpdate() override;
    Bounds bounds() const override;
    void Emit(DrawContext& ctx) override;
    const Texture* sortTexture() const override;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<TrailRenderer>(); }

private:
    struct Point {
        Vec2 position;
        float born;
    };
    void Age();
    std::vector<Point> points_; // oldest first
    LineMesh mesh_;
};

} // namespace engine
