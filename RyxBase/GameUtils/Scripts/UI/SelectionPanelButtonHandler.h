#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Button;
class Image;
} // namespace ui
} // namespace engine

// One item button of the selection strip. Choosing the current item again only clicks.
class SelectionPanelButtonHandler : public engine::Component {
public:
    // Template data.
    engine::Ref<engine::GameObject> _outline;
    std::shared_ptr<engine::Sprite> _defaultSprite;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Button> _button;

    void Initialize(std::shared_ptr<engine::Sprite> sprite, bool isDefault, std::function<void()> onClick);
    void SetOutline(bool value);
    bool isOutlined() const;

private:
    void OnClicked(const std::function<void()>& onClick);
};
