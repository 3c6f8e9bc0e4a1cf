/*
 * Fills the app buttons and wires the play button in Awake, starts the music and sets the back
 * action in Start, then pulses the play button every frame. The fields come from whoever builds
 * the screen and must be set before Awake reads them.
 */
#include "shell/MoreApps/MoreAppSceneHandler.h"

#include "core/GameRecords.h"
#include "core/PluginManager.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "shell/MoreApps/PromotedAppButton.h"
#include "utils/CustomExtensions.h"

namespace MA = KidsAppPlugin::Modules::MoreApps;

void MoreAppSceneHandler::Awake() {
    if (moreAppsDataSO) {
        // Shuffles the data object itself, so all holders of it see the new order. It has to come
        // before the binding, which reads the list.
        CustomExtensions::Shuffle(moreAppsDataSO->dynamicMoreAppsData);
        MA::BindPromotedAppButtons(dynamicMoreAppButtons, moreAppsDataSO->dynamicMoreAppsData, "More apps screen, dynamic");
        MA::BindPromotedAppButtons(staticMoreAppButtons, moreAppsDataSO->staticMoreAppsData, "More apps screen, static");
    } else {
        engine::Log::Warning("More apps screen: no promoted-app data; the buttons stay empty");
    }
    if (auto* play = playButton.get()) {
        play->onClick.RemoveAllListeners();
        play->onClick.AddListener(play, [] {
            if (auto* app = PluginManager::Instance()) app->SwitchSceneAndWait(GameScene::MainScreen);
        });
    }
}

void MoreAppSceneHandler::Start() {
    auto* app = PluginManager::Instance();
    if (!app) return;
    app->PlayDefaultBgMusic();
    app->SetBackAction([] {
        // The manager is looked up at the time of the key press, not captured, so no stale pointer
        // is kept.
        if (auto* a = PluginManager::Instance()) {
            a->PlayButtonClickSound();
            a->ShowExitPopup();
        }
    });
}

// At speed 0.2 the peak of 0.04 comes after 0.2 seconds and the scale is back to 1 after 0.4.
float MoreAppSceneHandler::PulseAt(float time, float speed) { return engine::mathf::PingPong(time * speed, 0.04f); }

void MoreAppSceneHandler::Update() {
    auto* play = playButton.get();
    if (!play) return;
    const float s = 1 + PulseAt(engine::Time::time(), playBtnSpeed);
    play->transform()->SetLocalScale({s, s, 1});
}
