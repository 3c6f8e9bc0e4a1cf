/*
 * Applies a game's picture, tap action and availability to the objects the template refers to,
 * skipping a reference that is not set.
 */
#include "shell/SubSelection/SubSelectionButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

void SubSelectionButtonHandler::SetButton(const std::string& spriteName, Action action) {
    if (_picture) _picture->SetSprite(spriteName);
    if (!_button) return;
    // Clearing first makes a repeated call replace the old action instead of adding a second one
    // to the same tap.
    _button->onClick.RemoveAllListeners();
    if (action) _button->onClick.AddListener(std::move(action));
}

void SubSelectionButtonHandler::SetInteractable(bool value) {
    if (_button) _button->SetInteractable(value);
    // The picture is not the button's own graphic: it takes the disabled look here.
    if (_picture) _picture->color = value ? engine::Color(1, 1, 1, 1) : kDisabledPictureColor;
}

void SubSelectionButtonHandler::SetNewLabel(bool visible) {
    if (_newLabel) _newLabel->SetActive(visible);
}

bool SubSelectionButtonHandler::IsInteractable() const { return _button && _button->interactable; }
