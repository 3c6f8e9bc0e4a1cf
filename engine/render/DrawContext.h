#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class Texture;

// One corner of the geometry. Positions are already in the space the projection expects (world units
// for cameras, pixels for screen overlays). (lu, lv) is the point's 0..1 place within its quad, read by
// mask textures and the shine band. Colour is straight alpha; the shader premultiplies.
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    float lu = 0, lv = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;

    void SetColor(Color c);
};

enum class StencilMode : uint8_t {
    None,
    VisibleInside,  // only where a mask was written
    VisibleOutside, // only where no mask was written
    WriteMask,      // adds the shape to the mask (no colour)
    EraseMask,      // takes the shape back out (no colour)
    // Nested masks (UI): compare against DrawState::stencilRef, the nesting depth.
    VisibleWhereEqual,    // only where the mask count equals stencilRef
    IncrementWhereEqual,  // adds one where the count equals stencilRef (no colour)
    DecrementWhereEqual,  // takes one away where the count equals stencilRef (no colour)
};

// Everything that splits a batch. Two draws with equal states merge into one draw call.
struct DrawState {
    Texture* texture = nullptr;          // null draws white
    const Material* material = nullptr; // null: plain sprite shading
    BlendMode blend = BlendMode::Alpha;
    StencilMode stencil = StencilMode::None;
    float alphaCutoff = 0.f;             // fragments below this alpha are dropped (mask shapes)
    uint8_t stencilRef = 0;
    bool scissor = false;
    int scissorRect[4] = {0, 0, 0, 0};   // x, y, width, height in target pixels, origin bottom-left

    bool operator==(const DrawState& o) const;
};

struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
    int triangles = 0;
    int batches = 0;
};

// Collects geometry for one target and projection, merges runs of equal state, then draws them all
// from one vertex buffer. Draw order is the order of the Add calls.
class DrawContext {
public:
    DrawContext();
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // Starts a pass into `framebuffer` of the given size with the given projection.
    void Begin(uint32_t framebuffer, int width, int height, const Mat4& viewProjection);
    void AddQuad(const Vertex (&corners)[4], const DrawState& state); // corners in order around the quad
    // An axis-aligned rectangle in local units under `transform`, showing `uv` (u0, v0, u1, v1).
    void AddRect(const Mat4& transform, Rect rect, Vec4 uv, Color color, const DrawState& state);
    void AddTriangles(const Vertex* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount,
                      const DrawState& state);
    // Issues the collected draw calls.
    void End();

    const Mat4& viewProjection() const { return viewProj_; }
    int targetWidth() const { return width_; }
    int targetHeight() const { return height_; }
    // Counters since the last ResetStats.
    const RenderStats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

private:
    struct Command {
        DrawState state;
        uint32_t firstIndex;
        uint32_t indexCount;
        uint32_t firstVertex;
        uint32_t lastVertex = 0;
    };
    bool EnsureGpuObjects();
    void ReleaseGpuObjects();
    void Apply(const DrawState& s, const DrawState* previous);
    Command& CommandFor(const DrawState& state);

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Command> commands_;
    Mat4 viewProj_;
    uint32_t framebuffer_ = 0;
    bool usable_ = false;
    int width_ = 0, height_ = 0;
    RenderStats stats_;

    // One shader program per combination of features in use.
    static constexpr int kMaskTexture = 1, kShine = 2, kCutoff = 4, kTextureST = 8, kFill = 16, kWaterLine = 32;
    struct Program {
        uint32_t id = 0;
        int viewProj = -1, tint = -1, shine = -1, shineColor = -1, cutoff = -1, texST = -1, fill = -1, floatPoint = -1, waterTint = -1;
    };
    Program& ProgramFor(int flags);
    Program programs_[64];
    Program* current_ = nullptr;
    uint32_t generation_ = 0;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vboCapacity_ = 0, iboCapacity_ = 0;
    std::unique_ptr<Texture> white_;
};

} // namespace engine
