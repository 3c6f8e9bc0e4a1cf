#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

class Canvas;
class Graphic;

// What a graphic needs to add its geometry: the pass, its local-to-target matrix, the colour to draw
// with (effects swap it), the clip state of the masks above, and how many target pixels one local unit
// covers (text and sprites pick their resolution from it so they stay crisp at any canvas scale).
struct UiDrawArgs {
    DrawContext* ctx = nullptr;
    Mat4 world;
    Color color = Color::White();
    DrawState clip;
    float pixelsPerUnit = 1;
    float referencePixelsPerUnit = 100;
    bool effectPass = false; // drawing a shadow or outline copy

    DrawState State(Texture* texture) const {
        DrawState s = clip;
        s.texture = texture;
        return s;
    }
    void AddRect(Rect local, Vec4 uv, Color c, Texture* texture) const;
    // Triangles from local points; each vertex keeps its own uv and colour.
    void AddTriangles(const Vertex* local, size_t count, const uint32_t* indices, size_t indexCount,
                      Texture* texture) const;
};

// Draws one root canvas and everything under it, in hierarchy order, as part of the render pass: with
// the overlays for screen-space overlay canvases, otherwise among the sprites of the canvas's camera by
// the canvas's sorting layer and order. The canvas adds it to its object.
class CanvasDrawer : public Renderer {
public:
    bool screenSpaceOverlay() const override;
    void Emit(DrawContext& ctx) override;
    // Copies the canvas's sorting onto the renderer fields the render system sorts by.
    void SyncSorting();

private:
    void Visit(Transform* t, UiDrawArgs base, float pixelsPerWorld, int depth);
};

} // namespace engine::ui
