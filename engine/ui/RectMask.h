#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Clips the drawing and the pointer hits of everything below to this object's rect.
class RectMask : public Component {
public:
    bool showMaskGraphic = true;
};

} // namespace engine::ui
