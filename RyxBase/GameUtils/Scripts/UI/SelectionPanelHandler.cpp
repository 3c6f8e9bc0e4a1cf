/*
 * Fills the strip with item buttons and moves the outline between them. SpawnButton copies a
 * template into the content panel and lets the copy's own handler set its image, click action and
 * first outline; a later click comes back through SetOutline, which walks the panel's children.
 */
#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelHandler.h"

#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelButtonHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

engine::ui::Button* SelectionPanelHandler::SpawnButton(std::shared_ptr<engine::Sprite> sprite, bool isDefault,
                                                       std::function<void()> onClick) {
    engine::GameObject* copy = engine::Instantiate(_buttonTemplate, _contentPanel.get());
    if (!copy) return nullptr;
    // Keeps the buttons in the order they were spawned.
    copy->transform()->SetAsLastSibling();
    auto* handler = copy->GetComponent<SelectionPanelButtonHandler>();
    if (!handler) {
        engine::Log::Error("SelectionPanelHandler: the button template " + _buttonTemplate + " has no SelectionPanelButtonHandler");
        // The caller still gets the bare button, but its sprite and click action have not been
        // applied.
        return copy->GetComponent<engine::ui::Button>();
    }
    handler->Initialize(std::move(sprite), isDefault, std::move(onClick));
    return handler->_button.get();
}

void SelectionPanelHandler::SetOutline(engine::Transform* buttonHandler) {
    if (!_contentPanel) return;
    for (int i = 0; i < _contentPanel->childCount(); ++i) {
        engine::Transform* child = _contentPanel->GetChild(i);
        // One pass marks the given child and clears the others; a null argument clears them all.
        if (auto* b = child->gameObject()->GetComponent<SelectionPanelButtonHandler>()) b->SetOutline(child == buttonHandler);
    }
}
