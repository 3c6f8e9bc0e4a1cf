/*
 * Lays out a developers' scene with a camera, an object that starts the games found in the scene,
 * and a canvas whose buttons call the actions of TestingPluginHandler. The buttons come from a
 * table of name, label and action, so a new action needs a row there and a colour beside it.
 * RegisterTestScene has to run, with its setting on, before the scene can be opened by number.
 */
#include "shell/TestScene/TestSceneScreen.h"

#include "core/GameRecords.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppConfig.h"
#include "engine/ui/Selectable.h"
#include "shell/ShellUi.h"
#include "shell/TestScene/TestEnvironmentHandler.h"
#include "shell/TestScene/TestingPluginHandler.h"

using Tinyvale::MainApp::Scripts::TestScene::TestEnvironmentHandler;
using Tinyvale::MainApp::Scripts::TestScene::TestingPluginHandler;

void BuildTestScene() {
    ShellUi::MakeMainCamera(engine::Color::FromRGBA8(0xE8F0FFFF));
    engine::GameObject::Create("TestEnvironment")->AddComponent<TestEnvironmentHandler>();
    auto* canvas = ShellUi::MakeCanvas("TestPanelCanvas", 0);
    auto* panel = canvas->AddComponent<TestingPluginHandler>();
    ShellUi::MakeLabel("Title", canvas->transform(), {0, 420}, {1400, 120}, "Test panel", 80, engine::Color::FromRGBA8(0x3B3470FF));
    struct Entry {
        const char* name;
        const char* label;
        void (TestingPluginHandler::*action)();
    };
    const Entry entries[] = {
        {"ParentalGateButton", "Parental gate", &TestingPluginHandler::OpenParentalGate},
        {"SettingsButton", "Settings", &TestingPluginHandler::ShowSettings},
        {"NoButtonPopupButton", "Popup: no button", &TestingPluginHandler::ShowPopUpWithNoButton},
        {"SingleButtonPopupButton", "Popup: one button", &TestingPluginHandler::ShowPopUpWithSingleButton},
        {"DoubleButtonPopupButton", "Popup: two buttons", &TestingPluginHandler::ShowPopUpWithDoubleButton},
    };
    // Taken by position, one for each entry: a sixth button needs a sixth colour.
    const engine::Color colours[] = {engine::Color::FromRGBA8(0x7A5CFFFF), engine::Color::FromRGBA8(0x3DA5FFFF),
                                     engine::Color::FromRGBA8(0xFF8A3DFF), engine::Color::FromRGBA8(0x35C46AFF),
                                     engine::Color::FromRGBA8(0xFF5C8AFF)};
    // Buttons 130 high at a pitch of 160 leave gaps of 30; the five centres run from 250 down to
    // -390.
    float y = 250;
    int i = 0;
    engine::Ref<TestingPluginHandler> self(panel);
    for (const Entry& e : entries) {
        auto* button = ShellUi::MakeButton(e.name, canvas->transform(), {0, y}, {720, 130}, colours[i++], e.label, 56);
        // Copied out of the table because the listener outlives `entries`, which is gone when this
        // function returns.
        auto action = e.action;
        button->onClick.AddListener(panel, [self, action] {
            if (auto* p = self.get()) (p->*action)();
        });
        y -= 160;
    }
    if (auto* app = PluginManager::Instance())
        app->SetBackAction([] {
            // Looked up at the press instead of captured, so the action holds no pointer to the
            // app object.
            if (auto* a = PluginManager::Instance()) a->SwitchSceneAndWait(GameScene::MainScreen);
        });
}

bool RegisterTestScene() {
    // With the setting absent the default is false and the scene stays unregistered.
    if (!engine::AppConfig::GetBool(kTestSceneSetting, false)) return false;
    engine::SceneManager::Register(kTestScene, "TestScene", BuildTestScene);
    return true;
}
