#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace Tinyvale::Games::MainColoring::Common::Scripts {

// A round colour button of the main colouring game: a click makes its colour the next trail's and
// shows its outline alone among its siblings.
class MainColorButton : public engine::Component {
public:
    // Template data.
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> outline;

    void Awake() override;
    void ChangeColor();
    engine::Color color() const { return _color; }

private:
    engine::Color _color;
};

} // namespace Tinyvale::Games::MainColoring::Common::Scripts
