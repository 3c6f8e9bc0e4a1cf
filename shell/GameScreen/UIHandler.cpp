/*
 * Swaps the sprite on the referenced back-button image, or logs a warning when the reference is
 * empty.
 */
#include "shell/GameScreen/UIHandler.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

void UIHandler::ChangeBackButtonSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (auto* image = _backButton.get()) image->SetSprite(std::move(sprite));
    else engine::Log::Warning("UIHandler: no back-button image to change");
}
