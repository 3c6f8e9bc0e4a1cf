#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
class VideoPlayer;
namespace ui {
class Graphic;
}
} // namespace engine

class IntroVideoHandler;

// The splash (scene 0): starts the services, classifies the device and stores that on the app
// object for the ads front end, zooms the splash picture in, shows it, and hands over to the main
// screen (or, when so set, to the more-apps screen). On the first run (onboarding not yet done) it
// plays the intro video instead, then shows the onboarding, whose close hands over the same way.
class SplashScreenHandler : public engine::Component {
public:
    enum class MyDeviceType { Phone = 0, Tablet = 1 };

    // Template data.
    engine::Ref<engine::ui::Graphic> splashImage;
    float displayDuration = 3.f;
    float zoomDuration = 1.5f;
    bool showMoreAppsScene = false;
    engine::Ref<engine::Transform> _canvas;
    std::string _videoPlayerTemplate; // template carrying an IntroVideoHandler
    engine::Ref<engine::GameObject> _onboarding;
    engine::Ref<IntroVideoHandler> _introVideoHandler;

    // Seconds before the intro video's skip button shows.
    static constexpr float kSkipButtonDelay = 5;
    // The first run plays the intro and the onboarding, unless the "splash.skipIntro" setting is on.
    static bool ShowsIntroThisRun();

    // From the screen's density and size.
    static MyDeviceType GetDeviceType();
    // Tablet from a diagonal of at least 6.5 inches or, with no density reported (0), a width of at
    // least 1080 pixels.
    static MyDeviceType GetDeviceType(int widthPixels, int heightPixels, float dpi);
    static const char* DeviceTypeName(MyDeviceType type);
    static void OpenMainScene();
    static void OpenMoreAppsScene();
    static void OpenMoreAppsSceneWithRateUsPopup() { OpenMoreAppsScene(); }
    // The choice at the end of the onboarding.
    void OnBoarding();
    void EndReached(engine::VideoPlayer*) { OnBoarding(); }
    void PlayIntroVideo();
    engine::Routine ShowIntroVideo();
    engine::Routine OnVideoComplete();

    void Start() override;
    engine::Routine ShowImageThenProceed();
};
