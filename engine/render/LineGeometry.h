#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"

namespace engine {

struct LineMesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    void Clear() { vertices.clear(); indices.clear(); }
};

// Which end of a line gains its new points, so that what was built before stays as it was.
enum class LineGrowth : uint8_t {
    None,    // u runs 0..1 along the length; fans first, then the segments, then the caps
    AtEnd,   // points are added after the last: u is the length from the first point (world units),
             // and the triangles run from the first point on
    AtStart, // points are added before the first (a trail, newest first): u is the length from the
             // last point, and the triangles run from the last point back
};

// Builds a thick polyline. `widths` and `colors` are per point. With no corner vertices the joints are
// mitred (clamped for sharp turns); with some, each joint gets a round fan of that many steps on its
// outer side. Cap vertices round the two ends. UV v runs 0..1 across; u as `growth` says. A growing
// line keeps the vertices and the order of the triangles of its unchanged part from one build to the
// next, so a frame compared with the last finds only its new end changed.
void BuildLineMesh(const std::vector<Vec2>& points, const std::vector<float>& widths, const std::vector<Color>& colors,
                   int cornerVertices, int capVertices, bool loop, LineMesh& out, LineGrowth growth = LineGrowth::None);

// A colour at a fraction of a line's length.
struct LineColorKey {
    float time = 0;
    Color color = Color::White();
};

// Piecewise-linear colour over 0..1, held beyond the first and last keys; `fallback` when there are none.
Color EvaluateColorKeys(const std::vector<LineColorKey>& keys, float t, Color fallback);

// How a line's texture runs along it: stretched once over the whole length, or by world length (once a
// unit, repeating or holding its edge as its wrap mode says).
enum class LineTextureMode : uint8_t { Stretch, Tile };

// How a line or trail looks along its length (0 at the start, 1 at the end).
struct LineStyle {
    LineTextureMode textureMode = LineTextureMode::Stretch;
    float startWidth = 0.1f, endWidth = 0.1f, widthMultiplier = 1.f;
    std::vector<Vec2> widthCurve; // (t, width) keys; overrides start/end width when set
    Color startColor = Color::White(), endColor = Color::White();
    std::vector<LineColorKey> colorKeys; // overrides start/end colour when set
    int numCornerVertices = 0;
    int numCapVertices = 0;
};

// Styles `points` (widths and colours by their fraction of the length) and adds the line to `ctx`.
// `grows` says which end gains points; the line is built growing when that draws the same pixels
// (its texture's u does not show or runs by world length, and the order of its triangles does not
// matter: added light, or one opaque colour).
void EmitStyledLine(DrawContext& ctx, const std::vector<Vec2>& points, const LineStyle& style, bool loop,
                    LineMesh& scratch, const DrawState& state, LineGrowth grows = LineGrowth::None);
// Whether a line drawn with `state` in `colors` looks the same with its triangles in any order and
// any u.
bool LineOrderFree(const DrawState& state, const std::vector<Color>& colors);
bool LineUSeen(const DrawState& state);

// Piecewise-linear curve over 0..1 from (time, value) keys; `fallback` when there are none.
float EvaluateKeys(const std::vector<Vec2>& keys, float t, float fallback);

} // namespace engine
