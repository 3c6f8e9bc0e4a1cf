#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Toggle;
}

namespace Tinyvale::GlowColoring {

// A palette toggle: tints its swatch (the image on child 0) and runs its action whenever it turns on.
class ColorSelectionToggleHandler : public engine::Component {
public:
    void InitToggle(engine::Color color, std::function<void()> onSelection);
    void Awake() override;

private:
    engine::Ref<engine::ui::Toggle> _toggle;
    std::function<void()> _onSelection;
};

} // namespace Tinyvale::GlowColoring
