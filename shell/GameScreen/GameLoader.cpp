/*
 * Carries one game from load to exit. Start launches LoadGame, which waits for the asset
 * catalogue, puts the game's template under this object, fetches a music clip and asks for the
 * reveal; when the reveal ends, OnSceneReveal calls StartGame on the game's handlers and starts
 * the play clock. OnBackClicked then either leaves through Backbtn or opens the exit popup, from
 * which WaitinGame resumes and ConfirmExit leaves. The chosen game comes from the static
 * SubSelectionScreenPreference::gameData, and the app's back action is swapped as the popup opens
 * and as WaitinGame closes it.
 */
#include "shell/GameScreen/GameLoader.h"
#include "shell/GameScreen/GameInputPause.h"
#include "shell/MoreApps/PromotedAppButton.h"

#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "core/AdsHandler.h"
#include "core/AnalyticsHandler.h"
#include "core/AudioHandler.h"
#include "engine/audio/AudioSource.h"
#include "core/AppInfoHandler.h"
#include "core/Log.h"
#include "core/NativeRateUsHandler.h"
#include "core/PluginManager.h"
#include "core/RemoteConfigManager.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Links.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"
#include "utils/GameUtils/CollectionsExtension.h"

namespace {
using Helper = NUX::AssetCatalogHelper::AssetCatalogHelper;
using KidsAppPlugin::Modules::Misc::Log;
using KidsAppPlugin::Scripts::AdsHandler;

AdsHandler* Ads() { return AdsHandler::Instance(); }
PluginManager* App() { return PluginManager::Instance(); }

void SetActive(const engine::Ref<engine::GameObject>& go, bool value) {
    if (auto* g = go.get()) g->SetActive(value);
}

// A synth description wins over a file path; with neither, the result is null.
std::shared_ptr<engine::AudioClip> ClipOf(const engine::AudioClipAsset& asset) {
    if (!asset.synth.empty()) return engine::SoundSynth::Get(asset.synth);
    if (!asset.path.empty()) return engine::LoadAudioFile(asset.path);
    return nullptr;
}
} // namespace

void GameLoader::Awake() {
    SingletonBehaviour<GameLoader>::Awake();
    _mainCamera = engine::Camera::main();
    SetDynamicMoreAppsData();
    SetStaticMoreAppsData();
}

void GameLoader::OnEnable() {
    // The callback captures this, so OnDisable has to remove it; an id of 0 means that nothing is
    // registered.
    if (auto* app = App()) mrecListener_ = app->AdMrecloaded.Add(this, [this] { OnMrecLoaded(); });
}

void GameLoader::OnDisable() {
    if (auto* app = App(); app && mrecListener_) app->AdMrecloaded.Remove(mrecListener_);
    mrecListener_ = 0;
}

void GameLoader::OnMrecLoaded() {
    auto* popup = exitpopup.get();
    // An ad that loads while the popup is closed changes nothing here; OnBackClicked reads
    // firstmrecloaded when it opens the popup.
    if (!popup || !popup->activeSelf()) return;
    engine::Log::Info("Game Started! and more apps loaded!");
    SetActive(moreapp, false);
    if (auto* ads = Ads()) ads->ShowMrecBannerAd();
}

void GameLoader::Start() {
    // Play pauses while the exit popup shows, for every game: the rule lives on the popup itself.
    if (auto* popup = exitpopup.get(); popup && !popup->GetComponent<GameInputPause>()) popup->AddComponent<GameInputPause>();
    AnalyticsHandler::Firegameopenevent();
    if (auto* config = RemoteConfigManager::Instance()) showpopup = config->Getpopupstatus();
    GameName = SubSelectionScreenPreference::gameData.gameName;
    StartCoroutine(LoadGame());
    if (auto* ads = Ads()) ads->HideBannerAd();
    // Decided once per game: it sets the back button's position here (y -150 when true, -70 when
    // false) and later whether closing the popup may bring the banner back.
    showad = Ads() && Ads()->IsNetworkFound();
    if (auto* rect = backbutton.get())
        rect->SetAnchoredPosition(showad ? kBackButtonBannerPosition : kBackButtonPlainPosition);
    if (auto* app = App()) app->SetBackAction([this] {
        if (auto* a = App()) a->PlayButtonClickSound();
        OnBackClicked();
    });
}

// Only records and shows the failure; LoadGame carries on to the music and the reveal, so the
// player still gets a screen to leave from.
void GameLoader::ShowMissingGame(const std::string& why) {
    engine::Log::Error("Game screen: " + why + "; showing an empty game screen");
    gameMissing_ = true;
    SetActive(emptyGameNotice, true);
}

engine::Routine GameLoader::LoadGame() {
    // A copy, because the routine waits several times and gameData is static state that could
    // change meanwhile.
    const GameData game = SubSelectionScreenPreference::gameData;
    // A name the catalogue would match by substring to its first template must not open a game.
    if (game.gamePrefabName.empty()) {
        ShowMissingGame("the chosen game \"" + game.gameName + "\" names no template");
    } else {
        // The helper gives up on its own after a bounded wait, so this ends.
        if (!Helper::IsReady() && Helper::Instance()) {
            auto ready = Helper::WaitForInit().Wait();
            co_await ready;
        }
        if (!Helper::IsReady()) {
            ShowMissingGame("the asset catalogue is not ready, so \"" + game.gamePrefabName + "\" cannot be loaded");
        } else {
            // Filled by the callback during the wait; it stays empty when no asset is found, and
            // then nothing is instantiated.
            auto found = std::make_shared<std::string>();
            auto load = Helper::Instance()->LoadAsset<engine::GameObjectAsset>(
                game.gamePrefabName, [found](const engine::GameObjectAsset* asset) {
                    if (asset) *found = asset->templateName;
                });
            auto loaded = load.Wait();
            co_await loaded;
            engine::GameObject* root = found->empty() ? nullptr : engine::Instantiate(*found, transform());
            if (!root) {
                ShowMissingGame("no game template \"" + game.gamePrefabName + "\"");
            } else {
                root->transform()->SetLocalPosition({0, 0, 0});
                root->transform()->SetLocalEulerAngles({0, 0, 0});
                _gameRoot = root;
            }
        }
    }

    auto keys = SplitMusicKeys(game.bgMusic);
    // Without keys the app's music is paused; otherwise one key is picked at random. If the
    // catalogue is not ready, clip stays as it was.
    if (keys.empty()) {
        if (auto* app = App()) app->PauseBgMusic();
    } else if (Helper::IsReady()) {
        const std::string& key = keys[engine::Random::Range(0, static_cast<int>(keys.size()))];
        auto music = std::make_shared<AudioClipPtr>();
        auto load = Helper::Instance()->LoadAsset<engine::AudioClipAsset>(key, [music](const engine::AudioClipAsset* asset) {
            if (asset) *music = ClipOf(*asset);
        });
        auto loaded = load.Wait();
        co_await loaded;
        clip = *music;
    }

    // The reveal is requested only after the template and music loads are over, because its end
    // starts the game through OnSceneReveal.
    if (auto* app = App()) {
        auto reveal = app->RevealScene();
        reveal->OnEnd.Add(this, [this] { OnSceneReveal(); });
    }
    // Runs apart from this routine, so waiting for focus does not hold up the banner and the
    // analytics event.
    StartCoroutine(PlayMusic(clip));
    if (game.showAds)
        if (auto* ads = Ads()) ads->ShowBannerAd();
    AnalyticsHandler::FireGameOpenEvent();
}

// Holds the music change back until the app has focus; music can be null, for instance when the
// game names no keys.
engine::Routine GameLoader::PlayMusic(AudioClipPtr music) {
    engine::WaitUntil focused([] { return engine::Engine::Instance() && engine::Engine::Instance()->focused(); });
    co_await focused;
    engine::Log::Info("going for PluginManager");
    if (auto* app = App()) app->ChangeBgMusic(music);
}

void GameLoader::OnSceneReveal() {
    if (auto* root = _gameRoot.get()) {
        Log::Print("Reveal scene from game" + root->name);
        // Every handler on the root is started, not just the first. A missing game has no root,
        // yet the reveal still counts and the clock still runs.
        for (auto* handler : root->GetComponents<IGameHandler>()) {
            Log::Print("foreach loop here ");
            handler->StartGame();
        }
    }
    // Set after the StartGame calls, so a handler still reads false inside StartGame. Unscaled
    // time keeps the play clock independent of the time scale.
    IsGameSceneRevealed = true;
    sessionStartTime = engine::Time::unscaledTime();
}

void GameLoader::SetBgColor(engine::Color bgColor) {
    if (auto* camera = _mainCamera.get()) camera->backgroundColor = bgColor;
}

void GameLoader::EnableMultiTouch() { engine::Input::SetMultiTouchEnabled(true); }

void GameLoader::SetBackButtonShown(bool shown) { SetActive(back, shown); }

void GameLoader::OnBackClicked() {
    // The popup is used only when showpopup equals kPopupWithMrec; any other value, or the country
    // check, leaves the game at once.
    if (AppInfoHandler::IsCountryRussia() || showpopup != chcekshowpopup) {
        Backbtn();
        return;
    }
    auto* app = App();
    bool offline = !AdsHandler::IsNetworkReachable();
    bool mrecLoaded = app && app->firstmrecloaded;
    engine::Log::Info(std::string("Exit popup opens; offline: ") + (offline ? "yes" : "no") +
                      ", medium rectangle loaded: " + (mrecLoaded ? "yes" : "no"));
    // The more-apps panel fills in until the ad is loaded; OnMrecLoaded makes the swap if that
    // happens with the popup open.
    SetActive(moreapp, !mrecLoaded);
    SetActive(exitpopup, true);
    SetActive(background, true);
    SetBackButtonShown(false);
    // With the popup open, back means return to the game, so a second press closes the popup
    // instead of opening it again.
    if (app) app->SetBackAction([this] {
        if (auto* a = App()) a->PlayButtonClickSound();
        WaitinGame();
    });
    if (auto* ads = Ads()) {
        ads->HideBannerAd();
        ads->ShowMrecBannerAd();
    }
}

void GameLoader::WaitinGame() {
    SetActive(exitpopup, false);
    SetActive(background, false);
    SetBackButtonShown(true);
    if (auto* app = App()) app->SetBackAction([this] {
        if (auto* a = App()) a->PlayButtonClickSound();
        OnBackClicked();
    });
    if (auto* ads = Ads()) {
        ads->HideMrecBannerAd();
        // The banner returns only if the game allows ads and a network was found at Start.
        if (SubSelectionScreenPreference::gameData.showAds && showad) ads->ShowBannerAd();
    }
}

void GameLoader::ConfirmExit() {
    // Deactivating the popup runs GameInputPause::OnDisable, which ends the pointer pause before
    // the screen changes.
    SetActive(exitpopup, false);
    SetActive(background, false);
    SetBackButtonShown(true);
    if (auto* ads = Ads()) {
        ads->DestoryandloadMrecBanner();
        if (SubSelectionScreenPreference::gameData.showAds && showad) ads->ShowBannerAd();
    }
    Backbtn();
}

void GameLoader::Backbtn() {
    // The leave runs once: a second press while the screen switches must not report or stop twice.
    if (leaving_) return;
    // Not cleared anywhere in the class, so each loader leaves at most once.
    leaving_ = true;
    const GameData& game = SubSelectionScreenPreference::gameData;
    Log::Print("OnBackClicked" + game.gameName);
    // Worked out before IsGameSceneRevealed is cleared below: a reveal at 12.0 s and an exit at
    // 75.5 s give 63.5, and leaving before the reveal gives 0.
    float playTime = IsGameSceneRevealed ? engine::Time::unscaledTime() - sessionStartTime : 0.f;
    AnalyticsHandler::FireGameTimeEvent(playTime);
    AnalyticsHandler::Fireeventnew(playTime);
    if (auto* root = _gameRoot.get()) {
        auto handlers = root->GetComponents<IGameHandler>();
        if (!handlers.empty()) handlers.front()->StopGame();
    }
    // Only the first implementer is stopped; a loop another one left on the shared effects source ends
    // with the game, as the game's routines do (a one-shot sound, such as the back button's click, plays on).
    if (auto* app = App())
        if (auto* audio = app->audioHandler())
            if (auto* fx = audio->_soundsAudioSource.get(); fx && fx->loop()) {
                app->StopSound();
                app->ResetSoundsAudioHandler();
            }
    IsGameSceneRevealed = false;
    GameScene target = SourceScene;
    // A screen that is not in the app yet cannot be returned to; the main screen always is.
    if (!engine::SceneManager::IsRegistered(static_cast<int>(target))) {
        engine::Log::Error("Game screen: no screen " + std::to_string(static_cast<int>(target)) + " to return to; going to the main screen");
        target = GameScene::MainScreen;
    }
    if (auto* app = App()) {
        app->PlayDefaultBgMusic();
        app->SwitchSceneAndWait(target);
    }
    if (auto* ads = Ads()) ads->ShowInterstitialAd();
    // Multi-touch is an engine-wide setting that may have been turned on through EnableMultiTouch,
    // so it is turned off on the way out.
    engine::Input::SetMultiTouchEnabled(false);
    NativeRateUsHandler::NotifyGameComplete();
}

void GameLoader::BindMoreAppButtons(std::vector<engine::Ref<engine::ui::Button>>& buttons, const std::vector<ExitAppData>& apps,
                                    const char* kind) {
    KidsAppPlugin::Modules::MoreApps::BindPromotedAppButtons(buttons, apps, std::string("Game screen, ") + kind);
}

void GameLoader::SetDynamicMoreAppsData() {
    if (!moreAppsExitGameDataSo) return;
    // The shuffle reorders the list inside the shared data object before binding, so the dynamic
    // buttons can get different apps each time, while the static list keeps its order.
    NUX::GameUtils::CollectionsExtension::Shuffle(moreAppsExitGameDataSo->dynamicMoreAppsData);
    BindMoreAppButtons(dynamicMoreAppButtons, moreAppsExitGameDataSo->dynamicMoreAppsData, "dynamic");
}

void GameLoader::SetStaticMoreAppsData() {
    if (!moreAppsExitGameDataSo) return;
    BindMoreAppButtons(staticMoreAppButtons, moreAppsExitGameDataSo->staticMoreAppsData, "static");
}
