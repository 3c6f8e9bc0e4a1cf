#pragma once
#include <string>
#include <vector>

#include "../core/AdsTestFixture.h"
#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "core/AudioHandler.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "shell/AssetCatalog/AssetCatalogInitHandler.h"
#include "shell/GameScreen/GameLoader.h"
#include "shell/GameScreen/GameScreenScene.h"
#include "core/NativeRateUsHandler.h"
#include "engine/platform/Settings.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

namespace shelltest {

// What each game-contract call saw; shared by every probe of a test.
struct ProbeLog {
    std::vector<std::string> calls;
    // Gets one entry per start call, in the same order as the start entries in calls. Stop calls
    // add nothing here.
    std::vector<bool> revealedAtStart;
};
// Being inline, this is a single object even when several source files include the header.
inline ProbeLog g_probes;

// The number makes two distinct component types for the same object and tells their calls apart in
// the log, as in start1 and stop2.
template <int N>
class ProbeGame : public engine::Component, public IGameHandler {
public:
    void StartGame() override {
        g_probes.calls.push_back("start" + std::to_string(N));
        g_probes.revealedAtStart.push_back(GameLoader::IsGameSceneRevealed);
    }
    void StopGame() override { g_probes.calls.push_back("stop" + std::to_string(N)); }
};

// The app object and the ads over the house network, a catalogue with one game of two contract
// implementers and three tunes, the helper started, a main screen that reveals itself and the
// game screen.
struct ShellFixture : apptest::AdsFixture {
    void SetUp() override {
        AdsFixture::SetUp();
        g_probes = {};
        GameLoader::IsGameSceneRevealed = false;
        GameLoader::GameName.clear();
        GameLoader::SourceScene = GameScene::MainScreen;
        engine::AssetCatalog::Clear();
        engine::AssetCatalog::RegisterTemplate("ProbeGame", {"GamePrefabs"}, [](engine::GameObject& root) {
            root.AddComponent<ProbeGame<1>>();
            root.AddComponent<ProbeGame<2>>();
        });
        // A prefab that loads but adds no IGameHandler, for the case where there is nothing to
        // start or stop.
        engine::AssetCatalog::RegisterTemplate("QuietGame", {"GamePrefabs"}, [](engine::GameObject&) {});
        for (auto [key, synth] : {std::pair{"TuneA", "music_twinkle"}, {"TuneB", "music_rowboat"}, {"TuneC", "music_marylamb"}}) {
            engine::AssetEntry e;
            e.key = key;
            e.name = synth;
            e.type = engine::AssetType::AudioClip;
            e.labels = {"Audios"};
            engine::AssetCatalog::Add(e);
        }
        // Comes after the entries are added, so that the helper finds them under their labels. The
        // frames at the end of SetUp give it time to finish.
        NUX::AssetCatalogHelper::AssetCatalogHelper::Init(AssetCatalogInitHandler::AppLabels());
        engine::SceneManager::Register(1, "MainScreen", [] {
            engine::GameObject::Create("Home")->AddComponent<RevealAtOnce>();
        });
        engine::SceneManager::Register(3, "GameScreen", [] { BuildGameScreen(); });
        Frames(10);
    }
    void TearDown() override {
        // The helper works on the catalogue, so it is shut down before the catalogue is reset.
        NUX::AssetCatalogHelper::AssetCatalogHelper::Shutdown();
        engine::AssetCatalog::Reset();
        AdsFixture::TearDown();
    }

    class RevealAtOnce : public engine::Component {
    public:
        void Start() override { PluginManager::Instance()->RevealScene(); }
    };

    void OpenGame(GameData game) {
        // The game screen takes its game from this static field, so it has to be filled before the
        // scene switch.
        SubSelectionScreenPreference::gameData = std::move(game);
        app->SwitchSceneAndWait(GameScene::GameScreen);
        Seconds(2.f);
    }
    // By default a game has no music name and shows no ads, so a test names only what it is about.
    static GameData Game(const std::string& prefab, const std::string& music = "", bool ads = false) {
        GameData g;
        g.gameName = "Probe";
        g.gamePrefabName = prefab;
        g.bgMusic = music;
        g.showAds = ads;
        return g;
    }
    static int GamesCounted() { return engine::Settings::GetInt(NativeRateUsHandler::kGamesPlayed, 0); }
    int ActiveScene() const { return engine::SceneManager::GetActiveScene().buildIndex; }
    // Press and release each get a frame of their own, so the press is seen and the key is not
    // left held for later steps.
    void PressBack() {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Frames(1);
    }
    std::vector<std::string> EventNames() const { return analytics->Names(); }
    bool Sent(const std::string& name) const {
        // EventNames returns a fresh vector on each call, so one copy is kept to make begin and
        // end belong to the same container.
        auto names = EventNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The app's audio handler owns the source; the pointer must not be kept beyond the app's life.
    engine::AudioSource* Music() const { return app->audioHandler()->_bgAudioSource.get(); }
};

} // namespace shelltest
