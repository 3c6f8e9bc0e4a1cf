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

// A paint-drop colour button: a click makes its colour the paint game's next stroke colour and shows
// its outline alone among its siblings.
class DripColorButton : public engine::Component {
public:
    // Template data.
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> outline;

    void Start() override;
    void ChangeColor();
    engine::Color color() const { return _color; }

private:
    engine::Color _color;
};

} // namespace Tinyvale::Games::MainColoring::Common::Scripts
