#pragma once
#include "engine/core/Component.h"

// Removes its object once it has fallen out of sight below the screen (a popped balloon's string).
class RemoveWhenBelowScreen : public engine::Component {
public:
    // How far below the bottom edge, in world units, the object's pivot must be.
    float margin = 1.f;

    void LateUpdate() override;
};
