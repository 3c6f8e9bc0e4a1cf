#pragma once
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

namespace Tinyvale::Games::PopColoring::Scripts::Main {

// A splash shape: shown growing over the pop, then stamped into the picture with the same shape.
struct SplashData {
    std::shared_ptr<engine::Sprite> sprite;
    // Brush size for a picture of scale 1 (half the stamp's width, world units).
    float brushSize = 1;
};

// A balloon's look: its body and its colour (pop burst, splash and paint).
struct BalloonData {
    std::shared_ptr<engine::Sprite> sprite;
    engine::Color burstColor = engine::Color::White();
};

} // namespace Tinyvale::Games::PopColoring::Scripts::Main
