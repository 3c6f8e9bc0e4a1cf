#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
}
} // namespace engine

// Holds the game screen's back-button image, so a game can give the button a look of its own.
class UIHandler : public NUX::GameUtils::SingletonBehaviour<UIHandler> {
public:
    engine::Ref<engine::ui::Image> _backButton;

    void ChangeBackButtonSprite(std::shared_ptr<engine::Sprite> sprite);
};
