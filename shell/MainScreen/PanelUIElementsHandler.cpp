/*
 * Drives the visibility components of a panel's elements from the panel events. Awake looks up
 * each element's IVisibilityState once, Listen ties showing to the opened event and hiding to the
 * exit event, and Start puts the elements into the state that fits the current panel without
 * animation.
 */
#include "shell/MainScreen/PanelUIElementsHandler.h"

#include "engine/core/GameObject.h"
#include "shell/MainScreen/IVisibilityState.h"
#include "shell/MainScreen/PanelTransitionHandler.h"

// Keeps one entry per element, null where the element is missing or has no visibility component.
// The first matching component wins.
void PanelUIElementsHandler::Awake() {
    _visibilityStates.clear();
    for (auto& element : _uiElements) {
        engine::Component* state = nullptr;
        if (auto* go = element.get())
            for (engine::Component* c : go->GetComponents<engine::Component>())
                if (dynamic_cast<IVisibilityState*>(c)) {
                    state = c;
                    break;
                }
        _visibilityStates.emplace_back(state);
    }
}

void PanelUIElementsHandler::Start() {
    // The panel handler may have come up after this component was enabled.
    if (!openedId_ && isActiveAndEnabled()) OnEnableHook();
    if (_panelType == PanelTransitionHandler::GetPanelType()) ShowUIElements(false);
    else HideUIElements(false);
}

void PanelUIElementsHandler::OnEnable() { OnEnableHook(); }
void PanelUIElementsHandler::OnDisable() { OnDisableHook(); }

void PanelUIElementsHandler::ShowUIElements(bool animate) {
    for (auto& s : _visibilityStates)
        if (auto* state = dynamic_cast<IVisibilityState*>(s.get())) state->Show(animate);
}

void PanelUIElementsHandler::HideUIElements(bool animate) {
    for (auto& s : _visibilityStates)
        if (auto* state = dynamic_cast<IVisibilityState*>(s.get())) state->Hide(animate);
}

void PanelUIElementsHandler::Listen(bool openedOfSelection) {
    auto* panels = PanelTransitionHandler::Instance();
    if (!panels) return;
    // Must come before listensToSelection_ changes, because StopListening uses the old value to
    // find the events that the stored ids belong to. It also prevents a double registration.
    StopListening();
    listensToSelection_ = openedOfSelection;
    auto& opened = openedOfSelection ? panels->OnSelectionScreenOpened() : panels->OnHomeScreenOpened();
    auto& exit = openedOfSelection ? panels->OnSelectionScreenExit() : panels->OnHomeScreenExit();
    openedId_ = opened.Add(this, [this] { ShowUIElements(true); });
    exitId_ = exit.Add(this, [this] { HideUIElements(true); });
}

void PanelUIElementsHandler::StopListening() {
    auto* panels = PanelTransitionHandler::Instance();
    if (panels && openedId_) {
        (listensToSelection_ ? panels->OnSelectionScreenOpened() : panels->OnHomeScreenOpened()).Remove(openedId_);
        (listensToSelection_ ? panels->OnSelectionScreenExit() : panels->OnHomeScreenExit()).Remove(exitId_);
    }
    // Zero means not registered, which is what Start tests. The ids are reset even when the panel
    // handler is already gone.
    openedId_ = exitId_ = 0;
}
