#pragma once
#include <vector>

#include "engine/render/LineGeometry.h"
#include "engine/render/Renderer.h"

namespace engine {

// A thick polyline through its points: width from start to end (or a width curve over 0..1 of the
// length) times widthMultiplier, colour blended from start to end, optional round corners and caps.
// The texture is the material's main texture, stretched once along the line, or repeated by the
// material's texture scale ("_Tiling"); the material's fill ("_FillingValue") runs along the length.
class LineRenderer : public Renderer, public LineStyle {
public:
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& positions);
    const std::vector<Vec3>& positions() const { return positions_; }

    Bounds bounds() const override;
    bool cullable() const override { return true; }
    void Emit(DrawContext& ctx) override;
    const Texture* sortTexture() const override;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<LineRenderer>(); }

private:
    void WorldPoints(std::vector<Vec2>& out) const; // into `out` (cleared first)
    std::vector<Vec3> positions_;
    LineMesh mesh_;
};

} // namespace engine
