#pragma once

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace KidsAppPlugin {

// Adds the parental gate, the settings panel, the star-rating popup, the new-game popup and the
// in-app review to the plugin object, their panels on the overlay canvas.
void BuildAdultPopups(engine::GameObject& root, engine::Transform* overlayCanvas);

} // namespace KidsAppPlugin
