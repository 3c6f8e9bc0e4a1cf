#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/assets/SpriteArt.h"

// The drawing kit every board picture is made with: one look of bright moulded plastic, soft shadows
// and rims, shared by the boards' art files.
namespace BusyBoard::Common::Scripts::BoardArt {

inline constexpr float kPi = 3.14159265358979f;

inline engine::PaintColor Hex(uint32_t rgba) { return engine::PaintColor::Hex(rgba); }
// A soft drop shadow scaled to a shape `size` pixels across.
engine::Shadow Soft(float size);
// Registers a recipe `width` x `height` world units with its pivot.
void Add(const std::string& name, float width, float height, std::function<void(engine::ArtPainter&)> draw,
         float pivotX = 0.5f, float pivotY = 0.5f);
// Plastic: a gradient from light at the top to the colour, a darker rim and a soft shadow.
engine::ShapeStyle Plastic(engine::PaintColor color, float top, float bottom, float rim = 4, bool shadow = true);
// A round plastic disc: soft shadow, darker rim, a lit face and a gloss.
void Disc(engine::ArtPainter& p, float cx, float cy, float r, engine::PaintColor color, float rim = 0.06f,
          bool shadow = true);
// A circle wound the other way: appended to a filled path it cuts a hole.
engine::ArtPath CircleReversed(float cx, float cy, float r, int segments = 48);
// A disc with a round hole.
engine::ArtPath Ring(float cx, float cy, float outer, float inner);

} // namespace BusyBoard::Common::Scripts::BoardArt
