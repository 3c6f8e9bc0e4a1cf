#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/GameRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "shell/MoreApps/MoreAppsExitGameDataSO.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class AudioClip;
class Camera;
namespace ui {
class Button;
class RectTransform;
} // namespace ui
} // namespace engine

// The game screen's host: loads the chosen game's template by name, picks and loads its music,
// reveals the screen, starts the game, measures the play time, and handles leaving through the
// back button, the back key and the exit popup.
class GameLoader : public NUX::GameUtils::SingletonBehaviour<GameLoader> {
public:
    using AudioClipPtr = std::shared_ptr<engine::AudioClip>;

    // The screen to return to; set by the screen that opens a game.
    static inline GameScene SourceScene = GameScene::MainScreen;
    // The running game's name, from its first frame on.
    static inline std::string GameName;
    // True from the end of the reveal (after the games were started) until the player leaves.
    static inline bool IsGameSceneRevealed = false;

    static constexpr const char* kPopupWithMrec = "popup_withmrec";
    static constexpr engine::Vec2 kBackButtonBannerPosition{45, -150};
    static constexpr engine::Vec2 kBackButtonPlainPosition{45, -70};

    // Template data.
    engine::Ref<engine::ui::RectTransform> backbutton;
    engine::Ref<engine::GameObject> exitpopup;
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::GameObject> back;
    engine::Ref<engine::GameObject> moreapp;
    // Shown, with an error in the log, when the chosen game cannot be loaded.
    engine::Ref<engine::GameObject> emptyGameNotice;
    std::shared_ptr<MoreAppsExitGameDataSO> moreAppsExitGameDataSo;
    std::vector<engine::Ref<engine::ui::Button>> staticMoreAppButtons;
    std::vector<engine::Ref<engine::ui::Button>> dynamicMoreAppButtons;

    // State the screen and tests read.
    std::string showpopup = kPopupWithMrec;
    const std::string chcekshowpopup = kPopupWithMrec;
    bool showad = false;
    float sessionStartTime = 0;
    AudioClipPtr clip;
    engine::GameObject* gameRoot() const { return _gameRoot.get(); }
    // True once the loading routine has given up on the chosen game.
    bool gameMissing() const { return gameMissing_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void SetBgColor(engine::Color bgColor);
    void EnableMultiTouch();
    void OnBackClicked();
    void WaitinGame();
    void ConfirmExit();
    void Backbtn();
    void SetDynamicMoreAppsData();
    void SetStaticMoreAppsData();

private:
    engine::Routine LoadGame();
    engine::Routine PlayMusic(AudioClipPtr music);
    void OnSceneReveal();
    void OnMrecLoaded();
    void ShowMissingGame(const std::string& why);
    void SetBackButtonShown(bool shown);
    void BindMoreAppButtons(std::vector<engine::Ref<engine::ui::Button>>& buttons, const std::vector<ExitAppData>& apps,
                            const char* kind);

    engine::Ref<engine::GameObject> _gameRoot;
    engine::Ref<engine::Camera> _mainCamera;
    int mrecListener_ = 0;
    bool gameMissing_ = false;
    bool leaving_ = false;
};
