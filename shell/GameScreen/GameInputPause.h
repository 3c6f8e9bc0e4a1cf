#pragma once
#include "engine/core/Component.h"

// Sits on the game screen's exit popup: while the popup is shown, play is paused (pointers are routed away
// from the game, see engine::Input::SetPointersPaused), however the popup was opened or closed.
class GameInputPause : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};
