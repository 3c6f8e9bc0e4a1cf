#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"

namespace engine {

class Sprite;

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// One span along an axis: where it goes (local units) and which part of the texture it shows (UV).
struct SliceSpan {
    float p0, p1;
    float t0, t1;
};

// Splits a length along one axis. Sliced: fixed borders, stretched middle. Tiled: fixed borders, middle
// repeated at its natural size with the last tile cut. Borders shrink together when the length is
// shorter than both.
std::vector<SliceSpan> SliceAxis(float length, float natural, float borderLo, float borderHi, float uv0, float uv1,
                                 bool tiled);
// The same into `spans` (cleared first), which keeps its room.
void SliceAxis(float length, float natural, float borderLo, float borderHi, float uv0, float uv1, bool tiled,
               std::vector<SliceSpan>& spans);

struct SpriteQuadOptions {
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{};          // world units, for Sliced and Tiled
    bool flipX = false, flipY = false;
    Color color = Color::White();
};

// The parts of a sprite's rect that hold any visible texel, as side-by-side column bands, each with the
// rows it needs (fractions of the rect from its bottom-left corner, one texel of margin for filtering).
// Drawn in place of the whole quad with the same texture mapping, a big sprite mostly transparent (a
// skyline, a band of hills) shows the same pixels and costs the rasteriser only the bands' area.
struct SpriteTrim {
    struct Band {
        float x0, x1, y0, y1;
    };
    std::vector<Band> bands;
    float coverage = 1; // the bands' share of the rect's area
};
// The sprite's trim from its texture's picture in at most `bands` bands; null when it would leave more
// than `maxCoverage` of the rect, or the texture has no picture to read. With `minGap`, a band is cut
// where at least that many rows show nothing (a frame's hollow middle), one piece each side.
std::shared_ptr<const SpriteTrim> TrimSprite(const Sprite& sprite, int bands = 32, float maxCoverage = 0.8f, int minGap = 0);

// Adds the sprite's quads under `world` (the object's local-to-world matrix).
void AppendSprite(DrawContext& ctx, const Sprite& sprite, const Mat4& world, const SpriteQuadOptions& options,
                  const DrawState& state);
// Adds the sprite drawn into `rect` (local units under `world`): stretched (Simple), 9-sliced or tiled.
// Borders are the sprite's pixels over `pixelsPerUnit` (the sprite's own when 0), so a UI can size them
// in its own units.
void AppendSpriteInRect(DrawContext& ctx, const Sprite& sprite, const Mat4& world, Rect rect, SpriteDrawMode mode,
                        Color color, const DrawState& state, float pixelsPerUnit = 0.f);
// Local-space rectangle (min, max) the sprite covers for the options.
void SpriteLocalRect(const Sprite& sprite, const SpriteQuadOptions& options, Vec2& lo, Vec2& hi);

} // namespace engine
