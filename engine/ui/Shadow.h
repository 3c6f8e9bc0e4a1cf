#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// Draws a copy of the graphics on its object behind them, shifted by effectDistance (local units), in
// effectColor; the copy's alpha also follows the graphic's.
class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    bool useGraphicAlpha = true;
    // The offsets of the copies, drawn in order.
    virtual int copies() const { return 1; }
    virtual Vec2 offset(int i) const { (void)i; return effectDistance; }
};

// A shadow copy in each of the four diagonal directions, which reads as an outline.
class Outline : public Shadow {
public:
    int copies() const override { return 4; }
    Vec2 offset(int i) const override {
        return {(i & 1) ? -effectDistance.x : effectDistance.x, (i & 2) ? -effectDistance.y : effectDistance.y};
    }
};

} // namespace engine::ui
