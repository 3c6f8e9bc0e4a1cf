/*
 * Gives the scene manager a builder for each of the shell's screens and builds the content of the
 * splash itself. The first scene's builder makes the plugin object, then the service objects, and
 * only then the splash, because SplashScreenHandler looks up the app object when it starts.
 */
#include "shell/ShellScenes.h"

#include "core/AdsObject.h"
#include "core/AppScenes.h"
#include "core/GameRecords.h"
#include "core/PluginObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "shell/AssetCatalog/AssetCatalogInitHandler.h"
#include "shell/GameScreen/GameScreenScene.h"
#include "shell/MainScreen/MainScreenScene.h"
#include "shell/MoreApps/MoreAppsScreen.h"
#include "shell/Onboarding/OnboardingScreen.h"
#include "shell/ShellUi.h"
#include "shell/Splash/IntroVideoHandler.h"
#include "shell/Splash/SplashScreenHandler.h"
#include "shell/SubSelection/SubSelectionScene.h"
#include "shell/TestScene/TestSceneScreen.h"

void BuildSplashScene() {
    engine::GameObject::Create("AssetCatalogInit")->AddComponent<AssetCatalogInitHandler>();
    ShellUi::MakeMainCamera(engine::Color::FromRGBA8(0xFFF4D6FF));
    auto* canvas = ShellUi::MakeCanvas("SplashCanvas", 0);
    auto* picture = ShellUi::MakePanel("SplashImage", canvas->transform(), {0, 0}, {1300, 1000}, engine::Color::FromRGBA8(0xFF79C6FF), 200);
    ShellUi::MakeLabel("Mascot", picture->transform(), {0, 140}, {600, 400}, "\U0001F388", 300, engine::Color(1, 1, 1, 1));
    ShellUi::MakeLabel("Name", picture->transform(), {0, -250}, {1200, 260}, "Tinyvale", 200, engine::Color(1, 1, 1, 1));
    // The handler finds nothing by itself: picture, canvas, template name and onboarding object
    // are all set here.
    auto* splash = canvas->AddComponent<SplashScreenHandler>();
    splash->splashImage = picture->GetComponent<engine::ui::Graphic>();
    splash->_canvas = canvas->transform();
    splash->_videoPlayerTemplate = "IntroVideoPlayer";
    splash->_onboarding = BuildOnboarding(canvas->transform());
    // Hidden until ShowImageThenProceed switches it on, so a run that plays the intro doesn't show
    // the picture first.
    picture->SetActive(false);
}

void RegisterShellScenes() {
    KidsAppPlugin::RegisterAppScenes();
    // The splash instantiates this template by name. Without the registration it logs a warning
    // and goes straight to the onboarding.
    RegisterIntroVideoTemplate();
    engine::SceneManager::Register(KidsAppPlugin::kFirstScene, "Splash", [] {
        // Keep this order: SplashScreenHandler stores the device type on the app object and opens
        // the next scene through it, and skips both when there is none.
        KidsAppPlugin::CreatePluginObject();
        KidsAppPlugin::Scripts::CreateServiceObjects();
        BuildSplashScene();
    });
    engine::SceneManager::Register(static_cast<int>(GameScene::MainScreen), "MainScreen", BuildMainScreen);
    engine::SceneManager::Register(static_cast<int>(GameScene::GameScreen), "GameScreen", [] { BuildGameScreen(); });
    engine::SceneManager::Register(static_cast<int>(GameScene::MoreAppsScreen), "MoreAppsScreen", [] { BuildMoreAppsScreen(); });
    RegisterSubSelectionScreen();
    RegisterTestScene();
}
