/*
 * Runs the start-up screen and decides what follows it. Start initialises the services, stores the
 * device description on the app object, then takes one of two paths. The short path zooms the
 * splash picture in, holds it and opens the next scene. The first-run path goes from
 * PlayIntroVideo through ShowIntroVideo to OnVideoComplete, which shows the onboarding; its close
 * event calls OnBoarding, where the same choice of scene is made.
 */
#include "shell/Splash/SplashScreenHandler.h"

#include <algorithm>

#include "core/PluginManager.h"
#include "core/ServicesInitHandler.h"
#include "core/SplashStandIn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Templates.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Device.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "shell/Onboarding/OnboardingHandler.h"
#include "shell/Splash/IntroVideoHandler.h"

SplashScreenHandler::MyDeviceType SplashScreenHandler::GetDeviceType() {
    return GetDeviceType(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi());
}

SplashScreenHandler::MyDeviceType SplashScreenHandler::GetDeviceType(int widthPixels, int heightPixels, float dpi) {
    auto kind = KidsAppPlugin::Scripts::DeviceKindFromScreen(widthPixels, heightPixels, dpi);
    // Any answer other than "Tablet" counts as a phone.
    return kind == "Tablet" ? MyDeviceType::Tablet : MyDeviceType::Phone;
}

const char* SplashScreenHandler::DeviceTypeName(MyDeviceType type) { return type == MyDeviceType::Tablet ? "Tablet" : "Phone"; }

void SplashScreenHandler::OpenMainScene() {
    // Without the app object there is nothing to switch scenes with, so the call does nothing.
    if (auto* app = PluginManager::Instance()) {
        app->PlayDefaultBgMusic();
        app->SwitchSceneAndWait(GameScene::MainScreen);
    }
}

void SplashScreenHandler::OpenMoreAppsScene() {
    if (auto* app = PluginManager::Instance()) {
        app->PlayDefaultBgMusic();
        app->SwitchScene(GameScene::MoreAppsScreen);
    }
}

void SplashScreenHandler::OnBoarding() {
    if (showMoreAppsScene) OpenMoreAppsScene();
    else OpenMainScene();
}

void SplashScreenHandler::Start() {
    ServicesInitHandler::Init();
    if (auto* app = PluginManager::Instance()) {
        app->device_info = engine::DeviceKindName(engine::Device::Kind());
        app->device_type = DeviceTypeName(GetDeviceType());
        engine::Log::Info("device type" + app->device_info);
        engine::Log::Info("device type" + app->device_type);
        // Set after both strings are filled in, so code that waits for this flag finds them
        // complete.
        app->isGotDeviceInfo = true;
    }
    if (ShowsIntroThisRun() && !_videoPlayerTemplate.empty()) {
        // Subscribed before the video starts, because a video that fails at once can bring up the
        // onboarding early.
        OnboardingHandler::OnScreenClosed.Add(this, [this] { OnBoarding(); });
        PlayIntroVideo();
    } else {
        StartCoroutine(ShowImageThenProceed());
    }
}

bool SplashScreenHandler::ShowsIntroThisRun() {
    return !OnboardingHandler::IsOnboardingDone() && !engine::AppConfig::GetBool("splash.skipIntro", false);
}

void SplashScreenHandler::PlayIntroVideo() {
    auto* go = engine::Instantiate(_videoPlayerTemplate, _canvas.get());
    auto* handler = go ? go->GetComponent<IntroVideoHandler>() : nullptr;
    // The template may be unknown or carry no IntroVideoHandler. In the second case an object was
    // created and is removed again; both cases go on to the onboarding.
    if (!handler) {
        engine::Log::Warning("SplashScreenHandler: no intro video in '" + _videoPlayerTemplate + "'; going on without it");
        if (go) engine::Destroy(go);
        StartCoroutine(OnVideoComplete());
        return;
    }
    // Clears any offset, rotation or scale, so the video lines up with the canvas it is parented
    // to.
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalEulerAngles({0, 0, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    _introVideoHandler = handler;
    StartCoroutine(ShowIntroVideo());
}

engine::Routine SplashScreenHandler::ShowIntroVideo() {
    if (auto* video = _introVideoHandler.get()) video->ShowIntroVideo();
    // A clip that closes before the skip button is due hands over at once.
    float shownAt = engine::Time::time();
    // Ends after five seconds, or sooner when the clip closes or its object disappears. The
    // handler is tested again on every frame because it can go away between two frames.
    while (engine::Time::time() - shownAt < kSkipButtonDelay && _introVideoHandler && !_introVideoHandler->IsClosed())
        co_await engine::NextFrame{};
    // The callback is kept by the video handler and may run much later, so it holds a Ref and does
    // nothing once the splash is gone.
    engine::Ref<SplashScreenHandler> self(this);
    auto handOver = [self] {
        if (auto* splash = self.get()) splash->StartCoroutine(splash->OnVideoComplete());
    };
    // ShowSkipButton either keeps the callback for the close or, if the clip has already closed,
    // runs it at once. With no handler left, it is run here directly.
    if (auto* video = _introVideoHandler.get()) video->ShowSkipButton(handOver);
    else handOver();
}

engine::Routine SplashScreenHandler::OnVideoComplete() {
    if (auto* onboarding = _onboarding.get()) {
        // The onboarding is switched on before the video is destroyed, so there is no gap between
        // the two.
        onboarding->SetActive(true);
    } else {
        engine::Log::Warning("SplashScreenHandler: no onboarding to show after the intro");
        OnBoarding();
    }
    if (auto* video = _introVideoHandler.get()) engine::Destroy(video->gameObject());
    // Nothing follows this wait, but a co_await is what makes the function a coroutine that can
    // return a Routine.
    co_await engine::NextFrame{};
}

engine::Routine SplashScreenHandler::ShowImageThenProceed() {
    auto setScale = [this](float s) {
        if (auto* image = splashImage.get()) image->transform()->SetLocalScale({s, s, s});
    };
    if (auto* image = splashImage.get()) image->gameObject()->SetActive(true);
    setScale(0);
    float elapsed = 0;
    // With a zoomDuration of 0 the loop is skipped, so the division inside never sees a zero.
    while (elapsed < zoomDuration) {
        float t = std::clamp(elapsed / zoomDuration, 0.f, 1.f);
        // A smoothstep curve, slow at both ends: halfway through, t = 0.5 gives 0.5 and a scale of
        // 0.35. The curve tops out at 0.7.
        setScale(0.7f * (3 * t * t - 2 * t * t * t));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // The resting size is set outright, so it doesn't depend on where the last frame fell.
    setScale(0.75f);
    // Counted from the end of the zoom, so the default durations keep the splash up for about 4.5
    // seconds.
    co_await engine::WaitForSeconds(displayDuration);
    if (showMoreAppsScene) OpenMoreAppsScene();
    else OpenMainScene();
}
