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

// A colour button of a colouring game: its colour is its image's, a click chooses it (with the game's
// tap sound) and shows its outline alone among its siblings.
class SwatchButton : public engine::Component {
public:
    // Template data.
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> outline;

    // Makes this the game's colour and marks it, without a sound.
    void ChangeColor();
    engine::Color color() const { return _color; }

protected:
    // Reads the image's colour and binds the click.
    void TakeColorAndBind();
    virtual void Choose(engine::Color color) = 0;
    virtual void PlayTap() = 0;

private:
    engine::Color _color;
};

} // namespace Tinyvale::Games::MainColoring::Common::Scripts
