/*
 * Ties the engine's pointer pause to this component being enabled.
 */
#include "shell/GameScreen/GameInputPause.h"

#include "engine/input/Input.h"

void GameInputPause::OnEnable() { engine::Input::SetPointersPaused(true); }

void GameInputPause::OnDisable() { engine::Input::SetPointersPaused(false); }
