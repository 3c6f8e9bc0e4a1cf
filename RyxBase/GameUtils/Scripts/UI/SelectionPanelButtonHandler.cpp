/*
 * Sets up one button of the strip and filters its clicks. The outline object's active state is the
 * record of the current choice: a click on an outlined button stops after the sound, while another
 * one asks the strip to move the outline here and then runs the caller's action.
 */
#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelButtonHandler.h"

#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelHandler.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

void SelectionPanelButtonHandler::Initialize(std::shared_ptr<engine::Sprite> sprite, bool isDefault, std::function<void()> onClick) {
    if (!_image) _image = gameObject()->GetComponent<engine::ui::Image>();
    if (!_button) _button = gameObject()->GetComponent<engine::ui::Button>();
    if (_image) _image->SetSprite(sprite ? std::move(sprite) : _defaultSprite);
    if (_button) _button->onClick.AddListener(this, [this, onClick] { OnClicked(onClick); });
    SetOutline(isDefault);
}

void SelectionPanelButtonHandler::OnClicked(const std::function<void()>& onClick) {
    if (auto* app = PluginManager::Instance()) app->PlayButtonClickSound();
    if (isOutlined()) return; // already the current choice
    // The outline moves before the callback, so onClick runs with the new choice already marked.
    if (auto* strip = SelectionPanelHandler::Instance()) strip->SetOutline(transform());
    if (onClick) onClick();
}

void SelectionPanelButtonHandler::SetOutline(bool value) {
    if (_outline) _outline->SetActive(value);
}

// Without an outline object this is false, so repeated clicks each run the action.
bool SelectionPanelButtonHandler::isOutlined() const { return _outline && _outline->activeSelf(); }
