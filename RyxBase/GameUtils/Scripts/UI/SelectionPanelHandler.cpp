#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelHandler.h"

#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelButtonHandler.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

engine::ui::Button* SelectionPanelHandler::SpawnButton(std::shared_ptr<engine::Sprite> sprite, bool isDefault,
                                                       std::function<void()> onClick) {
    engine::GameObject* copy = engine::Instantiate(_buttonTemplate, _contentPanel.get());
    if (!copy) return nullptr;
    copy->transform()->SetAsLastSibling();
    auto* handler = copy->GetComponent<SelectionPanelButtonHandler>();
    if (!handler) {
        engine::Log::Error("SelectionPanelHandler: the button template " + _buttonTemplate + " has no SelectionPanelButtonHandler");
        return copy->GetComponent<engine::ui::Button>();
    }
    handler->Initialize(std::move(sprite), isDefault, std::move(onClick));
    return handler->_button.get();
}

void SelectionPanelHandler::SetOutline(engine::Transform* buttonHandler) {
    if (!_contentPanel) return;
    for (int i = 0; i < _contentPanel->childCount(); ++i) {
        engine::Transform* child = _contentPanel->GetChild(i);
        if (auto* b = child->gameObject()->GetComponent<SelectionPanelButtonHandler>()) b->SetOutline(child == buttonHandler);
    }
}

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
    if (auto* strip = SelectionPanelHandler::Instance()) strip->SetOutline(transform());
    if (onClick) onClick();
}

void SelectionPanelButtonHandler::SetOutline(bool value) {
    if (_outline) _outline->SetActive(value);
}

bool SelectionPanelButtonHandler::isOutlined() const { return _outline && _outline->activeSelf(); }
