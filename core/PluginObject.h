#pragma once

namespace engine {
class GameObject;
}

namespace KidsAppPlugin {

// The persistent plugin object of the first scene: the app object and its sibling services, the
// overlay canvas with the popups and the scene transition, and the touch blocker.
inline constexpr const char* kPluginObjectTemplate = "PluginManager";

// Registers the template (again, if an engine was made anew).
void RegisterPluginObjectTemplate();
// Makes the plugin object in the active scene.
engine::GameObject* CreatePluginObject();
// Starts synthesising the plugin object's sounds (the main screen's music above all) off the main
// thread, so the first window does not wait for them.
void PrefetchPluginSounds();

} // namespace KidsAppPlugin
