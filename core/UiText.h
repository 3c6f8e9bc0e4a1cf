#pragma once
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace KidsAppPlugin {
// The text of the UI text on an object (nothing happens for an object without one).
void SetUiText(engine::GameObject* go, std::string_view text);
std::string GetUiText(const engine::GameObject* go);
bool HasUiText(const engine::GameObject* go);
} // namespace KidsAppPlugin
