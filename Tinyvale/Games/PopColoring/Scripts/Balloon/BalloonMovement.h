#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tinyvale::Games::PopColoring::Scripts::Balloon {

// Falls at `_moveSpeed` and goes once it is a unit below the screen; raises OnDestroyAction however it goes.
class BalloonMovement : public engine::Component {
public:
    static constexpr float _destroyOffset = 1.0f;
    float _moveSpeed = 1;
    engine::Event<> OnDestroyAction;

    void Update() override;
    void OnDestroy() override;
};

} // namespace Tinyvale::Games::PopColoring::Scripts::Balloon
