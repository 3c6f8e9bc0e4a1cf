#pragma once

// Registers the app's screens: the splash with the app object and the start-up services (0), the
// main screen (1), the game screen (3) and the more-apps screen (4).
void RegisterShellScenes();

// The splash scene's content: the catalogue start, the splash picture and its handler.
void BuildSplashScene();
