#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AppOpenTracker.h"
#include "core/CommonSound.h"
#include "core/GameRecords.h"
#include "core/SceneHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace KidsAppPlugin {
class ParentalGateHandler;
class RateUsHandler;
class SettingsHandler;
class AudioHandler;
class PopUpDialogHandler;
class TouchBlockHandler;
} // namespace KidsAppPlugin
namespace Tinyvale::MainApp::Scripts::Common {
class BackButtonHandler;
}
namespace Tinyvale::MainApp::Scripts::ExitPopup {
class ExitPopupHandler;
}
namespace Tinyvale::MainApp::Scripts::NewGamePopup {
class NewGamePopupHandler;
}
class InAppReview;

// The app-wide object on the persistent plugin object of the first scene: configures the app, keeps
// the daily app-open record, and is the facade through which screens and games reach sounds, music,
// touch blocking, the back key, scene switches and popups. Its sibling services live on its object.
class PluginManager : public engine::Component {
public:
    using Action = std::function<void()>;
    using AudioClipPtr = std::shared_ptr<engine::AudioClip>;

    // The surviving app object; null before the first scene and after the app object is gone.
    static PluginManager* Instance();

    // Template data.
    std::vector<AudioPairs> commonSounds;
    bool showLog = false;

    AppOpenTracker tracker;

    // Shared values other services and screens write and read.
    engine::Event<> AdMrecloaded;
    bool mrecloaded = false;
    bool firstmrecloaded = false;
    std::vector<CategoryData> orderedCategoryData;
    std::vector<std::string> orderedCategoryNames;
    bool Padtapped = false;
    std::string device_type;
    std::string device_info;
    bool isGotDeviceInfo = false;
    Action OnRateUsSuccess;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // Scenes: every switch blocks touch and plays the closing and opening transition.
    void SwitchScene(GameScene scene);
    // The new scene calls RevealScene once it is ready.
    void SwitchSceneAndWait(GameScene scene);
    // Never null; the caller hooks OnStart and OnEnd.
    std::shared_ptr<KidsAppPlugin::SceneHandler::SceneEvent> RevealScene();

    // Sounds (effects obey the sounds switch).
    void PlaySound(AudioClipPtr soundAudioClip);
    void PlaySound(CommonSound soundName);
    void PlayButtonClickSound();
    void PlaySound();
    void PlaySound(AudioClipPtr clip, float volume, float pitch, bool loop);
    void PlaySound(AudioClipPtr clip, float fadeInDuration);
    void PlaySoundAt(AudioClipPtr clip, float time);
    void PlaySoundWithLoop(AudioClipPtr clip);
    void PlaySoundWithVariation(AudioClipPtr clip);
    void PauseSound();
    void UnpauseSound();
    void StopSound();
    void StopSound(float fadeDuration);
    void SetSoundLoop(bool value);
    void ResetSoundsAudioHandler();
    bool IsSoundPlaying();

    // Music (obeys the music switch).
    static constexpr float kDefaultMusicVolume = 0.85f;
    // The frame-rate target set at start-up ("MAX").
    static constexpr int kTargetFrameRate = 300;
    void PlayBgMusic(float volume);
    void PauseBgMusic();
    void ChangeBgMusic(AudioClipPtr clip);
    void ChangeBgMusic(AudioClipPtr clip, float volume);
    void ChangeBgSound(AudioClipPtr clip);
    void SetBgVolume(float volume);
    void PlayDefaultBgMusic();

    // Touch and the back key: blocking touch also blocks the back key. Blocking is a set of holds:
    // touch is free only when no owner holds it, and a destroyed owner lets go of its hold.
    // The shared hold of the screen in play (released when that screen unloads).
    void BlockTouch(bool value);
    // `owner`'s own hold, taken (true) or released (false).
    void BlockTouch(const engine::Object* owner, bool value);
    // True while touches are blocked.
    bool IsTouchEnabled();
    void Blockback(bool value);
    void SetBackAction(Action action);
    int SetPopupBackAction(Action action);
    void SetToPreviousBackAction();
    void SetBackButtonAction(Action action);
    void RemoveBackButtonAction();

    // Popups on the overlay canvas.
    void ShowPopUpWithNoButton(const std::string& title, const std::string& message);
    void ShowPopUpWithSingleButton(const std::string& title, const std::string& message, const std::string& btnLabel,
                                   Action onBtnClick);
    void ShowPopUpWithDoubleButton(const std::string& title, const std::string& message, const std::string& positivebtnLabel,
                                   Action onPositiveBtnClick, const std::string& negativebtnLabel, Action onNegativeBtnClick);
    void HidePopUpDialog();
    void ShowExitPopup();

    // The adult-facing popups: the settings panel and the store page only open behind the parental gate.
    void ShowSettings();
    void HideSettings();
    void ShowParentalGate(Action onAccessGranted);
    void ShowNewGamePopUp();
    void HideNewGamePopUp();
    void ToggleLocalRateUs(bool value);
    void OpenNativeRateUs();
    // This app's page in the app store.
    void OpenRateUsInStore();
    static std::string RateUsStoreLink();
    KidsAppPlugin::SettingsHandler* settingsHandler();
    KidsAppPlugin::ParentalGateHandler* parentalGateHandler();
    KidsAppPlugin::RateUsHandler* rateUsHandler();
    InAppReview* inAppReview();
    Tinyvale::MainApp::Scripts::NewGamePopup::NewGamePopupHandler* newGamePopupHandler();

    static bool HasInternetConnection();

    // The sibling services, found on this object (on first use if asked before the first frame).
    KidsAppPlugin::AudioHandler* audioHandler();
    KidsAppPlugin::TouchBlockHandler* touchBlockHandler();
    KidsAppPlugin::SceneHandler* sceneHandler();
    Tinyvale::MainApp::Scripts::Common::BackButtonHandler* backButtonHandler();
    KidsAppPlugin::PopUpDialogHandler* popUpDialogHandler();
    Tinyvale::MainApp::Scripts::ExitPopup::ExitPopupHandler* exitPopupHandler();

private:
    AudioClipPtr CommonClip(CommonSound sound) const;
    template <class T> T* Sibling(engine::Ref<T>& cache, const char* what, bool inChildren = false);

    engine::Ref<KidsAppPlugin::AudioHandler> audioHandler_;
    engine::Ref<KidsAppPlugin::TouchBlockHandler> touchBlockHandler_;
    engine::Ref<KidsAppPlugin::SceneHandler> sceneHandler_;
    engine::Ref<Tinyvale::MainApp::Scripts::Common::BackButtonHandler> backButtonHandler_;
    engine::Ref<KidsAppPlugin::PopUpDialogHandler> popUpDialogHandler_;
    engine::Ref<Tinyvale::MainApp::Scripts::ExitPopup::ExitPopupHandler> exitPopupHandler_;
    Action _onBackButtonPressed;
};
