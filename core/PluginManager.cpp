/*
 * Keeps one app object alive across scenes and passes calls from screens and games on to the
 * services on that object. Awake claims the single instance, applies the device settings and
 * updates the open record; Start then counts the launch and looks the services up, so that a
 * missing one shows in the log early. Later calls go through accessors that return a cached
 * service or null. A call whose service is null is dropped, or answers with a default such as
 * false, 0 or an empty event.
 */
#include "core/PluginManager.h"

#include "core/AudioHandler.h"
#include "core/BackButtonHandler.h"
#include "core/BackKey.h"
#include "core/CommonCanvasHandler.h"
#include "core/ExitPopupHandler.h"
#include "core/GameSoundPrefetch.h"
#include "core/Log.h"
#include "core/PopUpDialogHandler.h"
#include "core/TouchBlockHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/Network.h"
#include "engine/platform/Settings.h"

using KidsAppPlugin::AudioHandler;
using KidsAppPlugin::PopUpDialogHandler;
using KidsAppPlugin::SceneHandler;
using KidsAppPlugin::TouchBlockHandler;
using Tinyvale::MainApp::Scripts::Common::BackButtonHandler;
using Tinyvale::MainApp::Scripts::ExitPopup::ExitPopupHandler;
namespace DevLog = KidsAppPlugin::Modules::Misc;

namespace {
// Set by the first Awake and not cleared anywhere here. Both Awake and Start compare against it to
// tell the surviving object from a duplicate.
engine::Ref<PluginManager> s_instance;

// Loading priority, frame-rate cap and screen sleep are the window loop's business on a desktop;
// the app states what it wants here and turns multi-touch off (games that want it turn it on).
// The frame-rate target is "as fast as the display shows" (the window loop never paces above the
// display's rate); the screen must not blank while a child plays. Scene loads here need no thread
// priority.
void ConfigureApp() {
    engine::Device::SetTargetFrameRate(PluginManager::kTargetFrameRate);
    engine::Device::SetScreenNeverSleeps(true);
    engine::Input::SetMultiTouchEnabled(false);
    DevLog::Log::Print("App configuration\nBackground thread priority: HIGH\nTarget frame rate: MAX\n"
                       "Multitouch enabled: FALSE\nSleep mode: NEVER SLEEP");
}
} // namespace

PluginManager* PluginManager::Instance() { return s_instance.get(); }

void PluginManager::Awake() {
    if (s_instance) {
        // A stray copy goes away without counting an open that never happened.
        engine::Destroy(gameObject());
        return;
    }
    s_instance = this;
    engine::DontDestroyOnLoad(gameObject());
    ConfigureApp();
    UpdateAppOpenRecord(LocalToday(), tracker);
}

void PluginManager::Start() {
    // A duplicate leaves Awake early but could still get its Start, so this check keeps it from
    // raising the counters.
    if (s_instance.get() != this) return;
    // A first launch reads 0 and stores 1; a launch that finds 5 stores 6.
    int opens = engine::Settings::GetInt("OpenCount", 0) + 1;
    engine::Settings::SetInt("OpenCount", opens);
    engine::Settings::Save();
    // Appcount is a copy of OpenCount and not a counter of its own, so whatever it held before is
    // overwritten.
    engine::Settings::SetInt("Appcount", opens);
    engine::Log::Info("Total user app open Tracked:  " + std::to_string(engine::Settings::GetInt("Appcount")) + ".");
    // The results are not used: these calls fill the caches and log a warning for a service that
    // is absent.
    audioHandler();
    touchBlockHandler();
    sceneHandler();
    backButtonHandler();
    popUpDialogHandler();
    exitPopupHandler();
}

void PluginManager::FixedUpdate() {
    // Tested on each fixed step with no memory of earlier steps, so one long press can run the
    // action many times. The action must bear being repeated, or remove itself.
    if (_onBackButtonPressed && KidsAppPlugin::BackKeyHeld()) _onBackButtonPressed();
}

// Searches only while the cache is empty, then answers from the cache. A failed search is not
// remembered: the next call searches again, which finds a service added later but also repeats the
// warning. The result may be null, so callers must test it.
template <class T>
T* PluginManager::Sibling(engine::Ref<T>& cache, const char* what, bool inChildren) {
    if (!cache) cache = inChildren ? GetComponentInChildren<T>(true) : GetComponent<T>();
    if (!cache) engine::Log::Warning(std::string("The app object has no ") + what);
    return cache.get();
}

AudioHandler* PluginManager::audioHandler() { return Sibling(audioHandler_, "AudioHandler"); }
TouchBlockHandler* PluginManager::touchBlockHandler() { return Sibling(touchBlockHandler_, "TouchBlockHandler"); }
SceneHandler* PluginManager::sceneHandler() { return Sibling(sceneHandler_, "SceneHandler"); }
BackButtonHandler* PluginManager::backButtonHandler() { return Sibling(backButtonHandler_, "BackButtonHandler"); }
PopUpDialogHandler* PluginManager::popUpDialogHandler() { return Sibling(popUpDialogHandler_, "PopUpDialogHandler"); }
// The exit popup's handler sits on its own panel below the app object, so unlike the other
// services it needs the search through the children.
ExitPopupHandler* PluginManager::exitPopupHandler() { return Sibling(exitPopupHandler_, "ExitPopupHandler", true); }

// The first entry with the name wins, so a duplicate further down is ignored. A sound that is not
// in the list gives null, which the play and music methods hand on to the audio handler unchanged.
PluginManager::AudioClipPtr PluginManager::CommonClip(CommonSound sound) const {
    for (const auto& pair : commonSounds)
        if (pair.name == sound) return pair.audioClip;
    return nullptr;
}

// Scenes.
void PluginManager::SwitchScene(GameScene scene) {
    // The enum goes over as a plain number, so renumbering GameScene changes which scene the
    // handler is asked for.
    if (auto* h = sceneHandler()) h->SwitchScene(static_cast<int>(scene));
}
// For the game screen, gamePrefabName must already be set, as it is read here to pick the sounds.
// During a running switch the prefetch is skipped, but the request itself is still passed on for
// the handler to decide.
void PluginManager::SwitchSceneAndWait(GameScene scene) {
    auto* h = sceneHandler();
    if (!h) return;
    // The game's slowest sounds are made while the transition closes, not on its first frame.
    if (scene == GameScene::GameScreen && !h->IsSwitching())
        KidsAppPlugin::PrefetchGameSounds(SubSelectionScreenPreference::gameData.gamePrefabName);
    h->SwitchSceneAndWait(static_cast<int>(scene));
}
std::shared_ptr<SceneHandler::SceneEvent> PluginManager::RevealScene() {
    // Without a handler the caller gets a fresh event, so it can hook its callbacks without a null
    // check; nothing here raises that event.
    auto* h = sceneHandler();
    return h ? h->RevealScene() : std::make_shared<SceneHandler::SceneEvent>();
}

// Sounds.
void PluginManager::PlaySound(AudioClipPtr clip) {
    if (auto* a = audioHandler()) a->PlaySound(std::move(clip));
}
void PluginManager::PlaySound(CommonSound soundName) { PlaySound(CommonClip(soundName)); }
void PluginManager::PlayButtonClickSound() { PlaySound(CommonSound::ButtonClick); }
void PluginManager::PlaySound() {
    if (auto* a = audioHandler()) a->PlaySound();
}
void PluginManager::PlaySound(AudioClipPtr clip, float volume, float pitch, bool loop) {
    if (auto* a = audioHandler()) a->PlaySound(std::move(clip), volume, pitch, loop);
}
void PluginManager::PlaySound(AudioClipPtr clip, float fadeInDuration) {
    if (auto* a = audioHandler()) a->PlaySound(std::move(clip), fadeInDuration);
}
void PluginManager::PlaySoundAt(AudioClipPtr clip, float time) {
    if (auto* a = audioHandler()) a->PlaySoundAt(std::move(clip), time);
}
void PluginManager::PlaySoundWithLoop(AudioClipPtr clip) {
    if (auto* a = audioHandler()) a->PlaySoundWithLoop(std::move(clip));
}
void PluginManager::PlaySoundWithVariation(AudioClipPtr clip) {
    if (auto* a = audioHandler()) a->PlaySoundWithVariation(std::move(clip));
}
void PluginManager::PauseSound() {
    if (auto* a = audioHandler()) a->PauseSound();
}
void PluginManager::UnpauseSound() {
    if (auto* a = audioHandler()) a->UnpauseSound();
}
void PluginManager::StopSound() {
    if (auto* a = audioHandler()) a->StopSound();
}
void PluginManager::StopSound(float fadeDuration) {
    if (auto* a = audioHandler()) a->StopSound(fadeDuration);
}
void PluginManager::SetSoundLoop(bool value) {
    if (auto* a = audioHandler()) a->SetSoundLoop(value);
}
void PluginManager::ResetSoundsAudioHandler() {
    if (auto* a = audioHandler()) a->ResetSoundsAudioHandler();
}
bool PluginManager::IsSoundPlaying() {
    auto* a = audioHandler();
    return a && a->IsSoundPlaying();
}

// Music.
void PluginManager::PlayBgMusic(float volume) {
    if (auto* a = audioHandler()) a->PlayBgMusic(volume);
}
void PluginManager::PauseBgMusic() {
    if (auto* a = audioHandler()) a->PauseBgMusic();
}
void PluginManager::ChangeBgMusic(AudioClipPtr clip) { ChangeBgMusic(std::move(clip), kDefaultMusicVolume); }
void PluginManager::ChangeBgMusic(AudioClipPtr clip, float volume) {
    if (auto* a = audioHandler()) a->ChangeBgMusic(std::move(clip), volume);
}
void PluginManager::ChangeBgSound(AudioClipPtr clip) { ChangeBgMusic(std::move(clip)); }
void PluginManager::SetBgVolume(float volume) {
    if (auto* a = audioHandler()) a->SetBgVolume(volume);
}
void PluginManager::PlayDefaultBgMusic() { ChangeBgMusic(CommonClip(CommonSound::MainAppBgMusic), kDefaultMusicVolume); }

// Touch and back key.
void PluginManager::BlockTouch(bool value) { BlockTouch(nullptr, value); }
// Each owner's hold is tracked by the blocker, not here. The fallback without a blocker has no
// notion of owners: it passes the value straight to the back key.
void PluginManager::BlockTouch(const engine::Object* owner, bool value) {
    // The blocker blocks the back key with touch.
    if (auto* t = touchBlockHandler()) t->Hold(owner, value);
    else Blockback(value);
}
bool PluginManager::IsTouchEnabled() {
    auto* t = touchBlockHandler();
    return t && t->IsTouchEnabled();
}
void PluginManager::Blockback(bool value) {
    if (auto* b = backButtonHandler()) b->BlockPhysicalBackButton(value);
}
void PluginManager::SetBackAction(Action action) {
    if (auto* b = backButtonHandler()) b->SetBackAction(std::move(action));
}
// Returns the back handler's own number, or 0 when there is no handler.
int PluginManager::SetPopupBackAction(Action action) {
    auto* b = backButtonHandler();
    return b ? b->SetPopupBackAction(std::move(action)) : 0;
}
void PluginManager::SetToPreviousBackAction() {
    if (auto* b = backButtonHandler()) b->SetToPreviousBackAction();
}
// This action is kept here and polled by FixedUpdate, apart from the actions that SetBackAction
// and SetPopupBackAction give to the back handler. A new action replaces the earlier one.
void PluginManager::SetBackButtonAction(Action action) { _onBackButtonPressed = std::move(action); }
void PluginManager::RemoveBackButtonAction() { _onBackButtonPressed = nullptr; }

// Popups.
void PluginManager::ShowPopUpWithNoButton(const std::string& title, const std::string& message) {
    if (auto* d = popUpDialogHandler()) d->ShowPopUpWithNoButton(title, message);
}
void PluginManager::ShowPopUpWithSingleButton(const std::string& title, const std::string& message,
                                              const std::string& btnLabel, Action onBtnClick) {
    if (auto* d = popUpDialogHandler()) d->ShowPopUpWithSingleButton(title, message, btnLabel, std::move(onBtnClick));
}
void PluginManager::ShowPopUpWithDoubleButton(const std::string& title, const std::string& message,
                                              const std::string& positivebtnLabel, Action onPositiveBtnClick,
                                              const std::string& negativebtnLabel, Action onNegativeBtnClick) {
    if (auto* d = popUpDialogHandler())
        d->ShowPopUpWithDoubleButton(title, message, positivebtnLabel, std::move(onPositiveBtnClick), negativebtnLabel,
                                     std::move(onNegativeBtnClick));
}
void PluginManager::HidePopUpDialog() {
    engine::Log::Info("hide comman popup ");
    if (auto* d = popUpDialogHandler()) d->HidePopUpDialog();
}
void PluginManager::ShowExitPopup() {
    // The handler's object is the popup panel itself, which is why it can be given to the canvas
    // to show. Both parts are needed; if either is missing, nothing opens.
    auto* exitPopup = exitPopupHandler();
    auto* canvas = KidsAppPlugin::CommonCanvasHandler::Instance();
    if (exitPopup && canvas) canvas->SetVisibility(KidsAppPlugin::PanelVisibility::Show, exitPopup->gameObject());
}

bool PluginManager::HasInternetConnection() { return engine::Network::IsReachable(); }
