#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

// The few UI pieces the shell's screens are made of: a 1920 x 1080 reference canvas, rounded
// panels, labels and buttons. Sizes and positions are canvas units.
namespace ShellUi {

engine::GameObject* MakeCanvas(const char* name, int sortingOrder, engine::Transform* parent = nullptr);
// Fills the parent.
engine::GameObject* MakeFullScreen(const char* name, engine::Transform* parent, engine::Color color, bool catchesTouches);
engine::GameObject* MakePanel(const char* name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                              float cornerRadius = 40);
engine::ui::Text* MakeLabel(const char* name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size, const std::string& text,
                            int fontSize, engine::Color color);
engine::ui::Button* MakeButton(const char* name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                               const std::string& label, int fontSize = 44);
// An orthographic camera at the origin with the screens' half-height.
engine::GameObject* MakeMainCamera(engine::Color background);

} // namespace ShellUi
