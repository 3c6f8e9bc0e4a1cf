#pragma once
#include <functional>

namespace engine {
class GameObject;
}

namespace KidsAppPlugin {

// A popup's own entry on the back key: installed on show (the button-click sound, then the popup's
// close), taken away on hide wherever it sits, so nested popups unwind one by one.
class PopupBackAction {
public:
    void Install(std::function<void()> close);
    void Remove();
    bool installed() const { return id_ != 0; }

private:
    int id_ = 0;
};

// The overlay canvas's slide for a popup panel (nothing when the canvas is missing).
void SlidePopup(engine::GameObject* panel, bool show);

} // namespace KidsAppPlugin
