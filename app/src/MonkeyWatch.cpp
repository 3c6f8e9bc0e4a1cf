/*
 * Judges each frame and each event of a run and turns whatever is wrong into a call to Fail. The
 * expected order is BeginEvent, then BeforeFrame and AfterFrame around each frame, then EndEvent,
 * which hands the event's single failed flag to the tally. AfterFrame passes the app's current
 * state to small watcher objects that remember earlier frames, while the settings checks run on
 * their own calls.
 */
#include "app/src/MonkeyWatch.h"

#include <cstdio>

#include "core/ParentalGateHandler.h"
#include "core/PluginManager.h"
#include "core/SettingsHandler.h"
#include "core/SceneHandler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Links.h"
#include "engine/platform/Settings.h"

namespace tinyvale::program {
namespace {
// Past this many failure lines only the count grows: a broken build must not drown the log.
constexpr int kMaxPrinted = 200;
} // namespace

MonkeyWatch::MonkeyWatch(uint32_t seed, double frameBudgetMs) : seed_(seed), budgetMs_(frameBudgetMs), sentinels_(seed) {}

void MonkeyWatch::BeginEvent(int index, const std::string& screen) {
    event_ = index;
    screen_ = screen;
    eventFailed_ = false;
}

// The flag is set before the print limit is tested, so events past the limit still count as
// failed. Calls 1 to 200 print their reason, call 201 prints the notice, and later ones print
// nothing.
void MonkeyWatch::Fail(const std::string& why) {
    eventFailed_ = true;
    if (printed_ > kMaxPrinted) return;
    if (++printed_ > kMaxPrinted) {
        std::printf("monkey: more than %d failures; only the count goes on\n", kMaxPrinted);
    } else {
        std::printf("monkey: FAILED at event %d (seed %u, screen %s): %s\n", event_, seed_, screen_.c_str(), why.c_str());
    }
    // Flushed at once so the line is not lost in the buffer if the app crashes next.
    std::fflush(stdout);
}

// Taken before the frame because a switch can finish inside it; asking only afterwards would hold
// a loading frame to the normal budget.
void MonkeyWatch::BeforeFrame() { frameBehindTransition_ = InTransition(); }

bool MonkeyWatch::InTransition() {
    // The splash (scene 0) is the app's own load screen: it shows a still logo while the rest loads.
    if (engine::SceneManager::GetActiveScene().buildIndex == 0) return true;
    if (auto* app = PluginManager::Instance())
        if (auto* scenes = app->sceneHandler()) return scenes->IsSwitching() || scenes->IsAwaitingReveal();
    return false;
}

void MonkeyWatch::AfterFrame(double cpuMs) {
    if (cpuMs > slowestMs_) {
        slowestMs_ = cpuMs;
        slowestEvent_ = event_;
    }
    // A frame on the splash or loading the next screen behind a transition's cover shows a still
    // logo or a wipe held a moment longer, not a game that stutters: it gets the load budget.
    const bool loading = frameBehindTransition_ || InTransition();
    frameBehindTransition_ = false;
    // With a budget of 250 ms, a loading frame may take 1000 ms.
    const double budget = loading ? budgetMs_ * kLoadBudgetFactor : budgetMs_;
    if (cpuMs > budget) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "a frame%s took %.0f ms of CPU time (budget %.0f ms)",
                      loading ? " while loading" : "", cpuMs, budget);
        Fail(buf);
    }
    // Take empties the list, so a logged error is reported once, against the event during which it
    // is collected.
    for (auto& line : log_.Take()) Fail("error logged: " + line);

    bool panelOpen = false;
    if (auto* app = PluginManager::Instance())
        if (auto* settings = app->settingsHandler()) panelOpen = settings->IsShowing();
    const auto links = engine::Links::OpenedInHeadless();
    // Observe returns true only when the link count has grown, so links is not empty and back() is
    // valid. If several links were added, only the last is named.
    if (links_.Observe(links.size(), KidsAppPlugin::ParentalGateHandler::GrantedCount(), panelOpen))
        Fail("a link was opened without the parental gate: " + links.back());

    const float now = engine::Time::unscaledTime();
    bool blocked = false, switching = false, awaitingReveal = false;
    if (auto* app = PluginManager::Instance()) {
        blocked = app->IsTouchEnabled();
        if (auto* scenes = app->sceneHandler()) {
            switching = scenes->IsSwitching();
            awaitingReveal = scenes->IsAwaitingReveal();
        }
    }
    if (touch_.Observe(now, blocked, switching || awaitingReveal)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "touch blocked for more than %.0f s outside a scene transition",
                      TouchBlockWatch::kLimitSeconds);
        Fail(buf);
    }
    // Times the switch alone, not the wait for the reveal. A switch first seen at 10 s is reported
    // on the first frame past 25 s, and only once; -1 means that no switch is being timed.
    if (!switching) {
        switchingSince_ = -1;
        switchReported_ = false;
    } else if (switchingSince_ < 0) {
        switchingSince_ = now;
    } else if (!switchReported_ && now - switchingSince_ > kSwitchLimitSeconds) {
        switchReported_ = true;
        Fail("a scene switch has not loaded its scene after " + std::to_string(int(kSwitchLimitSeconds)) + " s");
    }
}

void MonkeyWatch::ArrivedAt(const std::string& place, size_t objects) {
    if (objects_.Observe(place, objects))
        Fail(std::to_string(objects) + " live objects on arriving at " + place + ", against " +
             std::to_string(objects_.FirstCount(place)) + " the first time: objects pile up");
}

void MonkeyWatch::CheckRecords(const char* when) {
    for (auto& why : sentinels_.Verify()) Fail(std::string("stored settings ") + when + ": " + why);
    for (auto& why : CheckStoredAppRecords()) Fail(std::string("stored settings ") + when + ": " + why);
}

// The old round is verified before the next is written. Since the values change with the round, a
// write that did not take effect shows up at the next check.
void MonkeyWatch::CheckSettings() {
    CheckRecords("read back");
    sentinels_.Write(sentinels_.round() + 1);
}

// Checking before the save separates values already wrong in the running app from values lost on
// the way through the file.
void MonkeyWatch::CheckSettingsSurviveReopen() {
    CheckRecords("before saving");
    if (!engine::Settings::Save()) Fail("the stored settings could not be saved");
    const std::string path = engine::Settings::FilePath();
    if (!engine::Settings::IsOpen() || path.empty()) return; // kept in memory only: nothing to reopen
    // Closed first so that the final check reads what Open loads from the file.
    engine::Settings::Close();
    if (!engine::Settings::Open(path)) Fail("the stored settings file could not be opened again");
    CheckRecords("after opening the file again");
}

bool MonkeyWatch::EndEvent() {
    tally_.Record(eventFailed_);
    return !eventFailed_;
}

} // namespace tinyvale::program
