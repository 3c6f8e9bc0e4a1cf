#pragma once

class GameLoader;

// The game screen (scene 3): the camera, the host with its back button and exit popup, and the
// friendly notice shown when the chosen game cannot be loaded. Returns the host.
GameLoader* BuildGameScreen();
