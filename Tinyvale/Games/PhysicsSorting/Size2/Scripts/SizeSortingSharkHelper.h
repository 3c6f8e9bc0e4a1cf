#pragma once
#include "engine/core/Component.h"

namespace PhysicsSorting::Common::Scripts {
class PhysicsSortingGameHandler;
}

// On the fish level: the floor sinks out of sight so let-go fish go under before they swim back, and
// the fish are sized with the screen.
class SizeSortingSharkHelper : public engine::Component {
public:
    static constexpr float kBottomDrop = -3.f;

    void Start() override;
    // Right after the level spawns: every fish scaled by the level's factor, its bob shrunk to match.
    void ScaleObjects(PhysicsSorting::Common::Scripts::PhysicsSortingGameHandler& level);
};
