#include "core/UiText.h"

#include "engine/core/GameObject.h"

namespace KidsAppPlugin {

// The engine's UI text arrives with the renderer's UI drawing; until then texts live only in the
// components that set them.
void SetUiText(engine::GameObject*, std::string_view) {}
std::string GetUiText(const engine::GameObject*) { return {}; }
bool HasUiText(const engine::GameObject*) { return false; }

} // namespace KidsAppPlugin
