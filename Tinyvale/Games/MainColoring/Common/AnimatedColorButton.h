#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
} // namespace ui
} // namespace engine

namespace Tinyvale::Games::MainColoring::Common::Scripts {

// A palette button of the animated colouring game: its image's colour is the paint colour, or with
// `isPattern` its sprite is the pattern; the outline marks the one in use.
class AnimatedColorButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::GameObject> outline;
    bool isPattern = false;

    void OnClick_ColorButton();
    void ChangeColor();
    void ToggleButton(bool value);

    void Awake() override;
};

} // namespace Tinyvale::Games::MainColoring::Common::Scripts
