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

// Builds a thick polyline. `widths` and `colors` are per point. With no corner vertices the joints are
// mitred (clamped for sharp turns); with some, each joint gets a round fan of that many steps on its
// outer side. Cap vertices round the two ends. UV u runs 0..1 along the length, v 0..1 across.
void BuildLineMesh(const std::vector<Vec2>& points, const std::vector<float>& widths, const std::vector<Color>& colors,
                   int cornerVertices, int capVertices, bool loop, LineMesh& out);

// A colour at a fraction of a line's length.
struct LineColorKey {
    float time = 0;
    Color color = Color::White();
};

// Piecewise-linear colour over 0..1, held beyond the first and last keys; `fallback` when there are none.
Color EvaluateColorKeys(const std::vector<LineColorKey>& keys, float t, Color fallback);

// How a line or trail looks along its length (0 at the start, 1 at the end).
struct LineStyle {
    float startWidth = 0.1f, endWidth = 0.1f, widthMultiplier = 1.f;
    std::vector<Vec2> widthCurve; // (t, width) keys; overrides start/end width when set
    Color startColor = Color::White(), endColor = Color::White();
    std::vector<LineColorKey> colorKeys; // overrides start/end colour when set
    int numCornerVertices = 0;
    int numCapVertices = 0;
};

// Styles `points` (widths and colours by their fraction of the length) and adds the line to `ctx`.
void EmitStyledLine(DrawContext& ctx, const std::vector<Vec2>& points, const LineStyle& style, bool loop,
                    LineMesh& scratch, const DrawState& state);

// Piecewise-linear curve over 0..1 from (time, value) keys; `fallback` when there are none.
float EvaluateKeys(const std::vector<Vec2>& keys, float t, float fallback);

} // namespace engine
