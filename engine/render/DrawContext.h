#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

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
    // Its quads place the texture's pixels one to one on whole pixels of the target and never overlap:
    // drawn as plain copies of those pixels when the texture is opaque and can be read as a framebuffer
    // (see BackdropCopy), else shaded as any quad.
    bool copy = false;

    bool operator==(const DrawState& o) const;
};

struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
    int triangles = 0;
    int batches = 0;
    int copies = 0; // rectangles of pixels copied in place of shading them (BackdropCopy)
    // Time spent inside the GL calls that issue the batches (the driver's own work on this thread:
    // buffer copies, vertex shading and binning in the software rasteriser), apart from ours.
    double driverSeconds = 0;
};

struct ScreenRect;

// One run of geometry drawn with one state.
struct DrawCommand {
    DrawState state;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint32_t firstVertex = 0;
    uint32_t lastVertex = 0;
    bool opaqueColors = true; // every vertex has alpha 255
    bool whiteColors = true;  // every vertex is opaque white: the vertex colour changes nothing
};

// What a command's state looks like on screen, by value: texture ids rather than pointers and the
// material's shader inputs, so a state can be compared with one from a frame whose objects are gone.
struct DrawLook {
    uint64_t texture = 0, maskTexture = 0;
    float tint[4] = {1, 1, 1, 1};
    float shine[3] = {0, 0, 0}, shineColor[4] = {0, 0, 0, 0};
    float texST[4] = {1, 1, 0, 0};
    float fill = 0, waterLine = 0, waterTint[4] = {0, 0, 0, 0};
    float cutoff = 0;
    int flags = 0;
    int scissorRect[4] = {0, 0, 0, 0};
    uint8_t blend = 0, stencil = 0, stencilRef = 0;
    bool scissor = false, copy = false;
    bool operator==(const DrawLook&) const = default;
};

// One pass as collected: its target, projection, the clear it starts with, and its geometry.
struct DrawPass {
    uint32_t framebuffer = 0;
    int width = 0, height = 0;
    Mat4 viewProjection;
    bool clearColor = false, clearStencil = false;
    Color clear;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    std::vector<DrawLook> looks; // one per command, filled when the pass is kept
    void Reset();
};

// The passes of one frame, kept in order; their buffers are reused from frame to frame.
class DrawFrame {
public:
    DrawPass& Next();
    // The pass Next() hands out next, not yet counted: a pass is collected in its buffers, so each
    // place in the frame keeps storage of its own size from frame to frame.
    DrawPass& Spare();
    void Clear() { count_ = 0; }
    size_t size() const { return count_; }
    const DrawPass& operator[](size_t i) const { return passes_[i]; }
    void Swap(DrawFrame& other) noexcept {
        passes_.swap(other.passes_);
        std::swap(count_, other.count_);
    }

private:
    std::vector<DrawPass> passes_;
    size_t count_ = 0;
};

// What a pass may start from instead of its colour clear and first commands: a framebuffer of the
// target's size that holds the pixels they draw, copied in.
struct PassStart {
    uint32_t framebuffer = 0;
    size_t commands = 0;
};

// Where two frames differ on a target of the given size, as a few disjoint rectangles of whole pixels
// (things far apart get rectangles of their own, so two small movers do not repaint the screen
// between them): false when they differ in more than geometry moving or a material changing (other
// passes, targets, counts, clears); true with no rectangle when they would draw the same pixels.
// Textures whose pixels changed in `changed` parts since the previous frame count where those parts are
// drawn.
bool FrameDamage(const DrawFrame& previous, const DrawFrame& current, int width, int height, std::vector<ScreenRect>& damage,
                 const std::vector<Texture::RegionChange>& changed = {});
// The first of a pass's first `count` commands that draws from a texture changed in `changed` (count when none).
size_t FirstCommandUsing(const DrawPass& pass, size_t count, const std::vector<Texture::RegionChange>& changed);
// The most rectangles FrameDamage answers: each one draws the frame's passes once more.
constexpr size_t kMaxDamageRects = 6;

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
    // The pass begins by clearing the stencil, and the colour to `color` when given (premultiplied
    // by its alpha), even when nothing is added.
    void ClearFirst(std::optional<Color> color);
    void AddQuad(const Vertex (&corners)[4], const DrawState& state); // corners in order around the quad
    // An axis-aligned rectangle in local units under `transform`, showing `uv` (u0, v0, u1, v1).
    void AddRect(const Mat4& transform, Rect rect, Vec4 uv, Color color, const DrawState& state);
    void AddTriangles(const Vertex* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount,
                      const DrawState& state);
    // Issues the collected draw calls, or keeps the pass in the frame being recorded.
    void End();

    // While a frame is given, passes are kept there in order instead of drawn; Issue draws them later.
    void RecordInto(DrawFrame* frame) { recording_ = frame; }
    bool recording() const { return recording_ != nullptr; }
    // Draws a kept pass, only inside `clip` when given (pixels outside keep what they had).
    void Issue(const DrawPass& pass, const ScreenRect* clip = nullptr) { Issue(pass, clip, clip ? 1 : 0); }
    // Draws a kept pass inside each of `count` disjoint rectangles (the whole target when none), its
    // geometry sent once.
    void Issue(const DrawPass& pass, const ScreenRect* clips, size_t count) { Issue(pass, clips, count, nullptr); }
    // The same, starting from `start`'s copy of the pixels of its first commands when given. Without
    // `stencilRead`, nothing drawn from here on in the frame reads the stencil, and a pass drawn in
    // rectangles leaves it as it was instead of clearing it (a clipped clear costs the rasteriser a
    // shaded quad per rectangle).
    void Issue(const DrawPass& pass, const ScreenRect* clips, size_t count, const PassStart* start, bool stencilRead = true);

    const Mat4& viewProjection() const { return pass_.viewProjection; }
    int targetWidth() const { return pass_.width; }
    int targetHeight() const { return pass_.height; }
    // Counters since the last ResetStats.
    const RenderStats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }

private:
    bool EnsureGpuObjects();
    void ReleaseGpuObjects();
    // `plain`: the vertex colours and tint are white, so the shader leaves out multiplying by them.
    void Apply(const DrawState& s, const DrawState* previous, bool plain, const ScreenRect* clip);
    DrawCommand& CommandFor(const DrawState& state);
    static int FlagsOf(const DrawState& s);
    // Whether a command writes only fully opaque pixels, so blending would give the source as it is.
    bool WritesOpaque(const DrawCommand& c) const;
    static DrawLook LookOf(const DrawState& s);
    // Whether the first command drawn in `clip` (the whole target without one) writes an opaque pixel
    // everywhere in it, so clearing the colour first would change nothing.
    bool CoversOpaque(const DrawPass& pass, const ScreenRect* clip);
    // Draws a copy command's quads inside `clip` (the whole target without one) as copies of its
    // texture's pixels into `target`; false when it cannot (nothing drawn then).
    bool CopyQuads(const DrawPass& pass, const DrawCommand& c, uint32_t target, const ScreenRect* clip);

    DrawPass pass_;
    DrawFrame* recording_ = nullptr;
    const Mat4* issuing_ = nullptr; // the projection of the pass being issued
    bool usable_ = false;
    RenderStats stats_;

    // One shader program per combination of features in use.
    static constexpr int kMaskTexture = 1, kShine = 2, kCutoff = 4, kTextureST = 8, kFill = 16, kWaterLine = 32, kPlain = 64;
    struct Program {
        uint32_t id = 0;
        int viewProj = -1, tint = -1, shine = -1, shineColor = -1, cutoff = -1, texST = -1, fill = -1, floatPoint = -1, waterTint = -1;
    };
    Program& ProgramFor(int flags);
    Program programs_[128];
    Program* current_ = nullptr;
    bool plain_ = false; // the program in use leaves out the vertex colour
    uint32_t generation_ = 0;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vboCapacity_ = 0, iboCapacity_ = 0;
    std::unique_ptr<Texture> white_;
    std::vector<float> commandBoxes_; // per command of the pass being issued in rectangles: its pixel box
};

} // namespace engine
