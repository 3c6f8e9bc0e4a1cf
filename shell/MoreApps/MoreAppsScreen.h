#pragma once

class MoreAppSceneHandler;

// Scene 4: the maker's other apps as big round-cornered icons on a sunny sky, with a pulsing play
// button that leads to the main screen.
MoreAppSceneHandler* BuildMoreAppsScreen();
