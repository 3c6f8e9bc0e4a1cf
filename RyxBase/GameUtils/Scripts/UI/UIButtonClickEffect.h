#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
class Image;
}

// A button whose confirm action (keyboard or controller submit; taps click as usual) also flashes its
// target images to the pressed colour, keeping their alpha.
class UIButtonClickEffect : public engine::ui::Button {
public:
    static constexpr float DURATION = 0.1f;

    std::vector<engine::Ref<engine::ui::Image>> _targetImages; // template data

    // Called by the input layer for a submit on the selected button.
    void OnSubmit();
};
