#pragma once
#include "engine/core/Component.h"

namespace engine {

// Feeds the pointers to every paint manager whose paint object takes input: a finger that goes down (or
// is already down) on the shape starts a stroke there, moves extend it, lifting commits it. Disable the
// component to stop painting from pointers while code stamps on its own.
class PaintInputController : public Component {
public:
    void Update() override;
};

} // namespace engine
