#pragma once
#include "engine/core/Component.h"

namespace Tinyvale::MainApp::Scripts::ExitPopup {

// The app-exit confirmation: yes quits, no (or the back key) slides it away again.
class ExitPopupHandler : public engine::Component {
public:
    void OnEnable() override;
    void OnClick_Yes();
    void OnClick_No();

private:
    int backActionId_ = 0;
};

} // namespace Tinyvale::MainApp::Scripts::ExitPopup
