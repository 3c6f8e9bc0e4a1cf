#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

// One game button of a category screen: its picture, its tap action and its "new" label.
class SubSelectionButtonHandler : public engine::Component {
public:
    using Action = std::function<void()>;
    // The picture of a button that cannot be tapped: faded and greyed with its plate.
    static inline const engine::Color kDisabledPictureColor{0.85f, 0.85f, 0.9f, 0.45f};

    // Template data.
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Image> _picture;
    engine::Ref<engine::GameObject> _newLabel;

    // Shows the sprite and makes the action the button's only one (none when empty).
    void SetButton(const std::string& spriteName, Action action);
    void SetInteractable(bool value);
    void SetNewLabel(bool visible);

    bool IsInteractable() const;
};
