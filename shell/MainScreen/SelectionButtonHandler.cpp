/*
 * Ties one category's look and tap action to the button found below this object. The public
 * methods and Start look the button up through FindButton, which keeps it after the first hit, so
 * they work in whatever order they are called, and without a button they skip it.
 */
#include "shell/MainScreen/SelectionButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/MainScreen/MainScreenArt.h"

void SelectionButtonHandler::FindButton() {
    if (_button) return;
    _button = gameObject()->GetComponentInChildren<engine::ui::Button>(true);
}

engine::ui::Button* SelectionButtonHandler::button() {
    FindButton();
    return _button.get();
}

void SelectionButtonHandler::Start() {
    FindButton();
    auto* b = _button.get();
    if (!b) return;
    // Graphics on the button's own object keep their setting; those on other objects below it stop
    // catching taps.
    for (auto* g : b->gameObject()->GetComponentsInChildren<engine::ui::Graphic>(true))
        if (g->gameObject() != b->gameObject()) g->raycastTarget = false;
}

void SelectionButtonHandler::SetButton(std::function<void()> action) {
    if (auto* b = button()) b->onClick.AddListener(this, std::move(action));
}

// Only interactable changes: a switched-off button stays visible and keeps its place.
void SelectionButtonHandler::SetActive(bool value) {
    if (auto* b = button()) b->interactable = value;
}

void SelectionButtonHandler::ShowCategory(const CategoryData& category, int colourIndex) {
    const MainScreenArt::TileLook look = MainScreenArt::LookOf(category, colourIndex);
    if (auto* b = button())
        if (auto* tile = b->gameObject()->GetComponent<engine::ui::Image>()) tile->SetSprite(look.tileSprite);
    if (auto* picture = _picture.get()) picture->SetSprite(look.pictureSprite);
    if (auto* label = _label.get()) label->SetText(look.label);
}
