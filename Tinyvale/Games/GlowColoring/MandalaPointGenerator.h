#pragma once
#include <vector>

#include "engine/core/Math.h"

// Where the copies of a mandala stroke stand: rotated about the world origin, clockwise, evenly spaced.
struct MandalaPointGenerator {
    // `noOfPoints` points (at least 1); the first is `sourcePoint` itself.
    static std::vector<engine::Vec2> GetPoints(engine::Vec2 sourcePoint, int noOfPoints);
    // The same into `out`, whose storage is reused: a stroke asks for its copies every frame it moves.
    static void GetPoints(engine::Vec2 sourcePoint, int noOfPoints, std::vector<engine::Vec2>& out);
    // Degrees clockwise from straight up: 0 top, 90 right, 180 bottom, 270 left.
    static float GetFullAngle(engine::Vec2 point);
};
