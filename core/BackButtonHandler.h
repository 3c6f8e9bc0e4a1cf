#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace Tinyvale::MainApp::Scripts::Common {

// The device back key: the screen's action at the bottom, one entry per open popup above it. A press
// runs the topmost; a popup's entry goes away when it runs or when the popup closes, so nested popups
// unwind one by one back to the screen's action.
class BackButtonHandler : public engine::Component {
public:
    using Action = std::function<void()>;

    // While set, presses are ignored (not queued).
    bool blockPhysicalBackButton = false;

    void Update() override;
    // One press of the back key, as read from the input this frame.
    void OnBackKeyDown();

    // The screen's own action; popups above it stay in place.
    void SetBackAction(Action action);
    // Installs a popup's action above the current one and answers its id. A press runs it and then
    // takes the entry away, if the action did not already.
    int SetPopupBackAction(Action action);
    // Closes the topmost popup entry (the popup closed by its own buttons).
    void SetToPreviousBackAction();
    // Takes one popup's entry away wherever it is; false when it is gone already.
    bool RemovePopupBackAction(int id);
    void BlockPhysicalBackButton(bool value) { blockPhysicalBackButton = value; }

    // The action a press would run now (empty when none).
    Action CurrentAction() const;
    int OpenPopupCount() const { return static_cast<int>(popups_.size()); }

private:
    struct Entry {
        int id;
        Action action;
    };
    Action screenAction_;
    std::vector<Entry> popups_;
    int nextId_ = 0;
};

} // namespace Tinyvale::MainApp::Scripts::Common
