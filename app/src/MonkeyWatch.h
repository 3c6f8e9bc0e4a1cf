#pragma once
#include <cstdint>
#include <string>

#include "app/src/MonkeyWatchers.h"

namespace tinyvale::program {

// Everything the monkey watches while the app runs, and the tally of passed and failed events. A
// failure is printed at once with the event index, the seed and the screen, so a run can be
// repeated up to that point.
class MonkeyWatch {
public:
    // A scene switch that has not loaded its scene this long after it began is hanging.
    static constexpr float kSwitchLimitSeconds = 15.f;

    MonkeyWatch(uint32_t seed, double frameBudgetMs);

    void BeginEvent(int index, const std::string& screen);
    // The screen failures of the current event are reported on, e.g. after a jump.
    void SetScreen(const std::string& screen) { screen_ = screen; }
    // Frames that load a screen behind a transition may take this many times the frame budget.
    static constexpr double kLoadBudgetFactor = 4;
    // Before each frame: notes whether it starts behind a scene transition.
    void BeforeFrame();
    // After each frame: its main-thread CPU time; reads the app's touch and scene-switch state
    // and the failure lines logged.
    void AfterFrame(double cpuMs);
    // Reads the sentinels and the app's records back, then writes the next round's values.
    void CheckSettings();
    // Saves the stored settings, opens the file again and reads everything back, as the next
    // start of the app would.
    void CheckSettingsSurviveReopen();
    // On arriving at a place (a stop of the run): the number of live objects there.
    void ArrivedAt(const std::string& place, size_t objects);
    void Fail(const std::string& why);
    // Counts the event; true when it passed.
    bool EndEvent();

    const MonkeyTally& tally() const { return tally_; }
    double slowestFrameMs() const { return slowestMs_; }
    int slowestFrameEvent() const { return slowestEvent_; }
    int eventIndex() const { return event_; }
    const std::string& screen() const { return screen_; }

private:
    void CheckRecords(const char* when);
    static bool InTransition();

    uint32_t seed_;
    double budgetMs_;
    int event_ = -1;
    std::string screen_;
    bool eventFailed_ = false;
    int printed_ = 0;
    double slowestMs_ = 0;
    int slowestEvent_ = -1;
    bool frameBehindTransition_ = false;
    float switchingSince_ = -1;
    bool switchReported_ = false;
    TouchBlockWatch touch_;
    LinkGateWatch links_;
    ObjectGrowthWatch objects_;
    FailureLogWatch log_;
    SettingsSentinels sentinels_;
    MonkeyTally tally_;
};

} // namespace tinyvale::program
