#pragma once
#include <functional>

#include "core/GameRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

// One category button of the selection strip. Only the button's own shape takes taps, so a picture
// bobbing past its edge does not.
class SelectionButtonHandler : public engine::Component {
public:
    // Template data: the parts that show which category the button stands for.
    engine::Ref<engine::ui::Image> _picture;
    engine::Ref<engine::ui::Text> _label;

    void Start() override;
    void SetButton(std::function<void()> action);
    void SetActive(bool value);
    // Picture, label and colour of the category.
    void ShowCategory(const CategoryData& category, int colourIndex);

    engine::ui::Button* button();

private:
    void FindButton();
    engine::Ref<engine::ui::Button> _button;
};
