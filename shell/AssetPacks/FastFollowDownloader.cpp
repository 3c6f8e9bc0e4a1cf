/*
 * Maps delivery states to request states and runs the pack download as chained routines. Start, or
 * a later ClickedOK, launches CheckInternetContinuously, which repeats CheckInternet until a probe
 * succeeds and then waits while CheckAndDownloadPacks works. Three flags hold them together:
 * probing_ keeps ClickedOK from adding a second loop, checking_ bars a second check, and handled_
 * marks the matter as settled, by success or by giving up, and ends the loop. Slider changes feed
 * the status text through a listener that lasts as long as the check.
 */
#include "shell/AssetPacks/FastFollowDownloader.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/PluginManager.h"
#include "engine/assets/AssetPackDelivery.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Network.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebRequest.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

PackRequestState PackRequestStateOf(const engine::AssetPackStatus& status) {
    using S = engine::AssetPackState;
    switch (status.state) {
    case S::NotRequested:
    case S::Pending: return PackRequestState::Pending;
    case S::Downloading:
    case S::Transferring: return PackRequestState::Retrieving;
    case S::Completed: return PackRequestState::Available;
    case S::Failed: return PackRequestState::Failed;
    }
    // A value outside the enum counts as pending, so callers keep polling it.
    return PackRequestState::Pending;
}

const char* PackRequestStateName(PackRequestState state) {
    switch (state) {
    case PackRequestState::Pending: return "Pending";
    case PackRequestState::Retrieving: return "Retrieving";
    case PackRequestState::Available: return "Available";
    case PackRequestState::Loading: return "Loading";
    case PackRequestState::Loaded: return "Loaded";
    case PackRequestState::Failed: return "Failed";
    case PackRequestState::WaitingForWifi: return "WaitingForWifi";
    case PackRequestState::RequiresUserConfirmation: return "RequiresUserConfirmation";
    }
    return "Unknown";
}

namespace {
using Request = std::shared_ptr<const engine::AssetPackStatus>;

// A null request counts as failed, which sends the pack to the retry step.
PackRequestState StateOf(const Request& r) { return r ? PackRequestStateOf(*r) : PackRequestState::Failed; }
bool Present(PackRequestState s) { return s == PackRequestState::Available || s == PackRequestState::Loaded; }
bool Underway(PackRequestState s) { return s == PackRequestState::Pending || s == PackRequestState::Retrieving; }

struct ProbeResult {
    bool done = false;
    bool ok = false;
};
} // namespace

bool FastFollowDownloader::PacksDownloaded() { return engine::Settings::GetInt(PAD_DOWNLOADED, 0) == 1; }

// 0.125 becomes 12.5 and prints 12%, while 0.375 becomes 37.5 and prints 38%.
std::string FastFollowDownloader::PercentageText(float value) {
    // nearbyint follows the default rounding mode, which sends halves to the even neighbour.
    long percent = std::lrint(std::nearbyint(static_cast<double>(value) * 100.0));
    return std::to_string(percent) + "% Downloading Packs..";
}

void FastFollowDownloader::Awake() { probeUrl = engine::AppConfig::GetString("servers.connectivityProbe"); }

void FastFollowDownloader::Start() {
    SetText("");
    if (!PacksDownloaded()) {
        StartCoroutine(CheckInternetContinuously());
    } else {
        // Marks the packs as settled, so ClickedOK does not start a probe.
        handled_ = true;
        ShowContent();
    }
}

void FastFollowDownloader::OnDisable() {
    // Routines stop with the object; let a later ClickedOK start again.
    probing_ = checking_ = false;
}

void FastFollowDownloader::ClickedOK() {
    if (probing_ || handled_) return;
    StartCoroutine(CheckInternetContinuously());
}

void FastFollowDownloader::ShowPAD() {
    if (auto* ui = loadingUI.get()) ui->SetActive(true);
}

void FastFollowDownloader::HidePAD() {
    if (auto* ui = loadingUI.get()) ui->SetActive(false);
}

void FastFollowDownloader::ShowContent() {
    if (auto* content = Moreapp.get()) content->SetActive(true);
    HidePAD();
}

void FastFollowDownloader::SetText(const std::string& value) {
    if (auto* t = text.get()) t->text = value;
}

void FastFollowDownloader::SetBar(float value) {
    if (auto* bar = progressBar.get()) bar->SetValue(value);
}

void FastFollowDownloader::UpdatePercentage(float value) { SetText(PercentageText(value)); }

// The popup is asked for at most once per call; failed probes in the loop only log and set the
// status line.
engine::Routine FastFollowDownloader::CheckInternetContinuously() {
    probing_ = true;
    if (!engine::Network::IsReachable()) {
        if (auto* app = PluginManager::Instance()) app->ShowPopUpWithSingleButton("Internet", NO_INTERNET_MSG, "ok", nullptr);
    }
    while (!handled_) {
        co_await CheckInternet();
        if (lastProbeOk_) {
            OnInternetConnected();
            // One check at a time; its end decides whether probing goes on.
            co_await engine::WaitWhile([this] { return checking_; });
            // A check that runs to its end sets handled_ either way, so the loop leaves here
            // without another wait.
            if (handled_) break;
        }
        co_await engine::WaitForSeconds(checkInterval);
    }
    probing_ = false;
}

// Leaves its answer in lastProbeOk_ for the probing loop to read.
engine::Routine FastFollowDownloader::CheckInternet() {
    if (probeUrl.empty()) {
        lastProbeOk_ = engine::Network::IsReachable();
    } else {
        // Shared with the callback, so a response that arrives after this routine has stopped
        // still writes to live memory.
        auto result = std::make_shared<ProbeResult>();
        engine::WebOptions options;
        options.timeoutSeconds = kProbeTimeoutSeconds;
        engine::WebRequest::Get(probeUrl, options, [result](const engine::WebResponse& r) {
            result->ok = r.ok;
            result->done = true;
        });
        // Named, not a temporary: GCC 12 can destroy a co_await temporary twice, and the captured
        // handle would be released twice.
        engine::WaitUntil answered([result] { return result->done; });
        co_await answered;
        lastProbeOk_ = result->ok;
    }
    if (lastProbeOk_) {
        engine::Log::Info("Internet Connected");
    } else {
        engine::Log::Info("No Internet Connection");
        OnInternetDisconnected();
    }
}

void FastFollowDownloader::OnInternetConnected() {
    if (checking_ || handled_) return;
    StartCoroutine(CheckAndDownloadPacks());
}

void FastFollowDownloader::OnInternetDisconnected() { SetText("Waiting for Internet..."); }

engine::Routine FastFollowDownloader::CheckAndDownloadPacks() {
    // Set before the first wait, so OnInternetConnected and the probing loop see the check as
    // running.
    checking_ = true;
    ++checksStarted_;
    auto* bar = progressBar.get();
    UpdatePercentage(bar ? bar->value() : 0.f);
    // From here on the text follows the bar; -1 stands for no bar and skips the removal below.
    int listener = bar ? bar->onValueChanged.AddListener(this, [this](float v) { UpdatePercentage(v); }) : -1;

    const size_t count = fastFollowPacks.size();
    std::vector<Request> requests;
    // Every pack is requested up front, and requests[i] belongs to fastFollowPacks[i] throughout,
    // so the list must not change while a check runs.
    for (const auto& name : fastFollowPacks) requests.push_back(engine::AssetPackDelivery::RetrievePack(name));
    std::vector<size_t> failed;

    for (;;) {
        bool finished = true;
        float progress = 0;
        for (size_t i = 0; i < count; ++i) {
            PackRequestState state = StateOf(requests[i]);
            if (requests[i]) progress += requests[i]->progress;
            if (Underway(state)) {
                finished = false;
            } else if (state == PackRequestState::Failed) {
                // A failed pack does not clear finished, so the others can end the loop without
                // it; the search keeps it from being queued and logged again each frame.
                if (std::find(failed.begin(), failed.end(), i) == failed.end()) {
                    failed.push_back(i);
                    engine::Log::Error("Failed: " + fastFollowPacks[i]);
                }
            } else if (!Present(state)) {
                engine::Log::Warning(std::string("Unexpected status [") + PackRequestStateName(state) + "] for: " + fastFollowPacks[i]);
                finished = false;
            }
        }
        // The bar shows the mean over all packs: with eight, four at 1.0 and four at 0.5 give 6 /
        // 8 = 0.75. An empty list shows a full bar, ends the loop at once and passes the final
        // check.
        SetBar(count ? progress / static_cast<float>(count) : 1.f);
        if (finished) break;
        co_await engine::NextFrame{};
    }

    // Retries run one after another, and the bar now shows the single pack's progress, so it can
    // fall back from the combined value.
    for (size_t index : failed) {
        const std::string name = fastFollowPacks[index];
        engine::Log::Info("Cleaning and retrying: " + name);
        engine::AssetPackDelivery::RemovePack(name);
        co_await engine::WaitForSeconds(1);
        requests[index] = engine::AssetPackDelivery::RetrievePack(name);
        // Underway is false for a null request, so the loop body dereferences only one that
        // exists.
        while (Underway(StateOf(requests[index]))) {
            SetBar(requests[index]->progress);
            co_await engine::NextFrame{};
        }
        if (!Present(StateOf(requests[index]))) engine::Log::Error("Retry failed again: " + name);
    }

    bool ok = true;
    // Every pack is judged again, and one absentee makes the whole check fail.
    for (size_t i = 0; i < count; ++i) {
        PackRequestState state = StateOf(requests[i]);
        if (!Present(state)) {
            engine::Log::Error("Final check failed: " + fastFollowPacks[i] + " \u2192 " + PackRequestStateName(state));
            ok = false;
        }
    }
    // Looked up again, since the slider may have gone during the waits; without the listener,
    // later bar changes cannot overwrite the closing message.
    if (auto* b = progressBar.get(); b && listener >= 0) b->onValueChanged.RemoveListener(listener);

    if (ok) {
        SetText("Download Completed");
        engine::Settings::SetInt(PAD_DOWNLOADED, 1);
        engine::Settings::Save();
        handled_ = true;
        ShowContent();
    } else {
        engine::Log::Error("Kuch packs fail hain. Completing nahi kar rahe.");
        // The retries are spent: the child goes on to the main screen rather than staring at a
        // loading panel with no way out. The flag stays unset, so the next run asks again.
        handled_ = true;
        SetText(GIVE_UP_MSG);
        engine::Log::Warning("Asset packs: some packs are still missing after their retry; going on to the main screen");
        StartCoroutine(GoOnWithoutPacks());
    }
    // No wait lies between setting handled_ and this line, so the probing loop wakes to find the
    // matter settled.
    checking_ = false;
}

// Runs as its own routine so that the check can end without sitting out the delay.
engine::Routine FastFollowDownloader::GoOnWithoutPacks() {
    co_await engine::WaitForSeconds(kGiveUpSeconds);
    if (auto* app = PluginManager::Instance()) app->SwitchSceneAndWait(GameScene::MainScreen);
}
