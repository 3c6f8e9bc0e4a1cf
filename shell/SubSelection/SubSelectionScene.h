#pragma once

class SubSelectionScreenHandler;

// The category screen (scene 2): camera, the screen's handler, the canvas with the title, the
// previous, next and home buttons. The panel and background come from the chosen category's data.
SubSelectionScreenHandler* BuildSubSelectionScreen();

// Registers scene 2 and the templates and pictures its category files name.
void RegisterSubSelectionScreen();
