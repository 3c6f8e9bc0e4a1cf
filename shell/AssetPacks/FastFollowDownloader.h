#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
struct AssetPackStatus;
namespace ui {
class Slider;
class Text;
} // namespace ui
} // namespace engine

// A pack request's state in the store's terms.
enum class PackRequestState { Pending, Retrieving, Available, Loading, Loaded, Failed, WaitingForWifi, RequiresUserConfirmation };
PackRequestState PackRequestStateOf(const engine::AssetPackStatus& status);
const char* PackRequestStateName(PackRequestState state);

// The download screen of the content packs the store delivers after install. Until the packs have
// all been found present once, it waits for a working connection, asks for every pack, shows the
// combined progress and retries each failed pack once; then it stores that fact and shows the
// more-apps content in place of its loading panel. Probing stops once the packs are present, and
// only one check runs at a time. A check whose retries fail too goes on to the main screen; the
// next run asks for the packs again.
class FastFollowDownloader : public engine::Component {
public:
    static constexpr const char* PAD_DOWNLOADED = "PAD_downloaded";
    static constexpr const char* NO_INTERNET_MSG = "Please check the internet connection";
    static constexpr float kProbeTimeoutSeconds = 5;
    static constexpr const char* GIVE_UP_MSG = "Some games could not be downloaded";
    // How long that line shows before the main screen opens.
    static constexpr float kGiveUpSeconds = 2;

    // Template data.
    engine::Ref<engine::ui::Slider> progressBar;
    engine::Ref<engine::GameObject> loadingUI;
    engine::Ref<engine::GameObject> Moreapp;
    engine::Ref<engine::ui::Text> text;
    float checkInterval = 5;
    std::vector<std::string> fastFollowPacks{"GamePrefabs", "GlowColoring", "FarmGames", "SpriteAtlas",
                                             "MusicalGames", "Space", "Audios", "DinoGames"};
    // The connectivity probe's address ("servers.connectivityProbe"); empty: the device's own
    // reachability answers.
    std::string probeUrl;

    static bool PacksDownloaded();
    // "12% Downloading Packs.." (halves round to the even neighbour).
    static std::string PercentageText(float value);

    // Starts probing again, unless it already runs or the packs are present.
    void ClickedOK();
    void ShowPAD();
    void HidePAD();

    bool IsProbing() const { return probing_; }
    bool IsChecking() const { return checking_; }
    int checksStarted() const { return checksStarted_; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine CheckInternetContinuously();
    engine::Routine CheckInternet();
    void OnInternetConnected();
    void OnInternetDisconnected();
    engine::Routine CheckAndDownloadPacks();
    void UpdatePercentage(float value);
    engine::Routine GoOnWithoutPacks();
    void SetText(const std::string& value);
    void SetBar(float value);
    void ShowContent();

    bool probing_ = false;
    bool checking_ = false;
    bool handled_ = false;
    bool lastProbeOk_ = false;
    int checksStarted_ = 0;
};
