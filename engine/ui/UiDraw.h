#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;
class Shadow;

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

    // What the drawing reads off an object's components, looked up again only when they change (an
    // added or destroyed component): finding a component by type is a run of type comparisons.
    struct Parts {
        uint32_t version = 0;
        uint32_t seen = 0; // the last draw that visited the object
        std::vector<Graphic*> graphics;
        std::vector<Shadow*> shadows;
        std::vector<const CanvasGroup*> groups;
        RectMask* mask = nullptr;
    };

private:
    void Visit(Transform* t, UiDrawArgs base, float pixelsPerWorld, int depth);
    const Parts& PartsOf(GameObject& go);
    std::unordered_map<int, Parts> parts_; // by object id, which is never given again
    uint32_t draws_ = 0;
};

} // namespace engine::ui
