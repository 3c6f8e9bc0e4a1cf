#pragma once

namespace engine::ui {

// Points the UI host at the engine's screen, cameras, sorting layers and input: every touch of the frame
// (respecting the multi-touch switch) goes to the event system, and a mouse moving with no button held
// is a hovering pointer for enter and exit.
void InstallPlatformUiHost();

class EventSystem;
// This frame's touches (and the hovering mouse) into the event system: the pointer source installed above.
void FeedPlatformPointers(EventSystem& events);

} // namespace engine::ui
