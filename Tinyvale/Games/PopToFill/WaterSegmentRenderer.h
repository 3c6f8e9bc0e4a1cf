#pragma once
#include <memory>

#include "engine/render/MeshRenderer.h"

namespace PopToFill::Scripts {

// The drawable of one segment of a large body of water: its quad is drawn as the band the surface
// moves in, over the still water under it. The band's lower edge is the lowest the segment's surface
// has been (with some room), so the still part keeps its geometry from frame to frame. The band itself
// is a stack of steps of fixed height, each either whole or folded flat, under the part from the
// highest whole step to the surface: a frame whose waves move repaints from the step under the surface
// up, not the band down to its bottom. The pixels are those of the quad drawn whole. A textured quad,
// or a mesh that is not a segment quad, is drawn as it is.
class WaterSegmentRenderer : public engine::MeshRenderer {
public:
    // Template data: how far under the lowest surface so far the band reaches, in the mesh's units.
    // More room lowers the band less often (each time repaints the segment down to its bottom) where
    // the waves run high; less keeps it thin (and clear of what swims under it) where they are small.
    float bandRoom = 0.5f;
    // Template data: the height of the band's steps, in the mesh's units (0: the band is one piece).
    // Lower steps repaint less over a moving surface, at two triangles a step.
    float stepHeight = 0.1f;

    void Emit(engine::DrawContext& ctx) override;
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<WaterSegmentRenderer>(); }

    // The band's lower edge in the mesh's own units (the lowest surface so far).
    float bandBottom() const { return bandBottom_; }

private:
    bool BuildBand(const engine::Mesh& quad);
    std::shared_ptr<engine::Mesh> band_ = std::make_shared<engine::Mesh>();
    float bandBottom_ = 0, bandTop_ = 0; // the lowest surface so far less the room; the highest and the room
    bool started_ = false;
};

} // namespace PopToFill::Scripts
