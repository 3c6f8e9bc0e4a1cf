#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
}
namespace engine::ui {
class Button;
}

namespace ColoringGames::Common::Scripts {

// A palette button: picks its image's colour for the brush and wears the outline alone among its siblings.
class ColorButton : public engine::Component {
public:
    void Awake() override;
    void OnClick_ColorButton();
    void ChangeColor();
    void ToggleButton(bool value);
    engine::Color color() const { return _color; }

private:
    engine::Ref<engine::ui::Button> _button;
    engine::Color _color = engine::Color::White();
    engine::Ref<engine::GameObject> _outline;
    std::shared_ptr<engine::AudioClip> _clickSound;
};

} // namespace ColoringGames::Common::Scripts
