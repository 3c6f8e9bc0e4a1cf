#pragma once

namespace KidsAppPlugin {

// The first scene's number: it holds the persistent plugin object and is loaded once per run.
inline constexpr int kFirstScene = 0;

// Registers the app's scenes with the engine (scene 0 for now; the screens add theirs).
void RegisterAppScenes();

} // namespace KidsAppPlugin
