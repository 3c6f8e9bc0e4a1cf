#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Sprite;
class Transform;
namespace ui {
class Button;
}
} // namespace engine

class SelectionPanelButtonHandler;

// The in-game selection strip: a row of item buttons of which one is outlined as the current choice.
class SelectionPanelHandler : public NUX::GameUtils::SingletonBehaviour<SelectionPanelHandler> {
public:
    // Template data: the buttons' parent and the item button's template name.
    engine::Ref<engine::Transform> _contentPanel;
    std::string _buttonTemplate;

    // Null (and logged) when the template is missing.
    engine::ui::Button* SpawnButton(std::shared_ptr<engine::Sprite> sprite, bool isDefault, std::function<void()> onClick);
    // Outlines that child of the content panel and no other; none when the transform is null.
    void SetOutline(engine::Transform* buttonHandler);
};
