#pragma once
#include "engine/core/Component.h"

namespace Tinyvale::MainApp::Scripts::TestScene {

// A developer panel's actions: each opens one overlay service of the app object with sample texts.
class TestingPluginHandler : public engine::Component {
public:
    void OpenParentalGate();
    void ShowSettings();
    void ShowPopUpWithNoButton();
    void ShowPopUpWithSingleButton();
    void ShowPopUpWithDoubleButton();
};

} // namespace Tinyvale::MainApp::Scripts::TestScene
