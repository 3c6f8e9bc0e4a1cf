#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/MainScreen/PanelType.h"

namespace engine {
class GameObject;
}
class IVisibilityState;

// Shows a panel's elements while the panel is open and hides them when it is left.
class PanelUIElementsHandler : public engine::Component {
public:
    // Template data.
    PanelType _panelType = PanelType::HomeScreenPanel;
    std::vector<engine::Ref<engine::GameObject>> _uiElements;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowUIElements(bool animate);
    void HideUIElements(bool animate);

protected:
    virtual void OnEnableHook() = 0;
    virtual void OnDisableHook() = 0;
    void Listen(bool openedOfSelection);
    void StopListening();

private:
    // The element's visibility component, kept as the component so a destroyed one reads as none.
    std::vector<engine::Ref<engine::Component>> _visibilityStates;
    int openedId_ = 0, exitId_ = 0;
    bool listensToSelection_ = false;
};

class HomeScreenUIElementsHandler : public PanelUIElementsHandler {
protected:
    void OnEnableHook() override { Listen(false); }
    void OnDisableHook() override { StopListening(); }
};

class SelectionScreenUIElementsHandler : public PanelUIElementsHandler {
protected:
    void OnEnableHook() override { Listen(true); }
    void OnDisableHook() override { StopListening(); }
};
