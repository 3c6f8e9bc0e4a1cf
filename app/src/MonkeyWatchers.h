#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tinyvale::program {

// Touch held blocked outside a scene transition for longer than a child would wait.
class TouchBlockWatch {
public:
    static constexpr float kLimitSeconds = 10.f;
    explicit TouchBlockWatch(float limitSeconds = kLimitSeconds) : limit_(limitSeconds) {}
    // True once per blocked stretch, when it first passes the limit. A transition (which blocks
    // touch on purpose) ends the stretch.
    bool Observe(float now, bool blocked, bool inTransition);
    float BlockedFor(float now) const { return since_ < 0 ? 0.f : now - since_; }

private:
    float limit_;
    float since_ = -1;
    bool reported_ = false;
};

// Objects that pile up: scene objects go with their scene, so on arriving at the same screen again
// the count should be about what it was the first time; only what survives scene changes can grow.
class ObjectGrowthWatch {
public:
    // True (once per place) when `count` passes the first count at `place` by more than the slack:
    // half of it, and at least 100 objects.
    bool Observe(const std::string& place, size_t count);
    size_t FirstCount(const std::string& place) const;

private:
    struct Seen {
        size_t first = 0;
        bool reported = false;
    };
    std::map<std::string, Seen> seen_;
};

// Links are for grown-ups: one opened (recorded, in a headless run) must be opened by what a
// passed parental gate runs, in the same frame, or from the settings panel the gate leads to.
class LinkGateWatch {
public:
    // After each frame: the number of links recorded, of gates passed, and whether the settings
    // panel is open. True when links were recorded this frame without a passed gate.
    bool Observe(size_t linksRecorded, int gatesPassed, bool panelOpen);

private:
    size_t links_ = 0;
    int gates_ = 0;
    bool panelWasOpen_ = false;
};

// Values written through the stored settings that must read back as written, in memory and once
// saved. Each round writes new ones, so a stale value is caught too.
class SettingsSentinels {
public:
    static constexpr const char* kIntKey = "monkey.sentinel.int";
    static constexpr const char* kFloatKey = "monkey.sentinel.float";
    static constexpr const char* kStringKey = "monkey.sentinel.text";

    explicit SettingsSentinels(uint32_t seed) : seed_(seed) {}
    void Write(int round);
    // What no longer reads back; empty when everything does (or nothing was written yet).
    std::vector<std::string> Verify() const;
    int round() const { return round_; }

private:
    int IntFor(int round) const;
    float FloatFor(int round) const;
    std::string TextFor(int round) const;

    uint32_t seed_;
    int round_ = -1;
};

// The app's own stored records that must still parse (a missing one is fine: not written yet).
std::vector<std::string> CheckStoredAppRecords();

// Error lines of the log that mean a check failed. Trouble from outside that the app meets with a
// sound default (no network, an ad that did not fill) is logged too, but is not a failure.
class FailureLogWatch {
public:
    FailureLogWatch();
    ~FailureLogWatch();
    FailureLogWatch(const FailureLogWatch&) = delete;
    FailureLogWatch& operator=(const FailureLogWatch&) = delete;
    static bool IsBenign(std::string_view message);
    // The failure lines since the last call.
    std::vector<std::string> Take();

private:
    int sink_ = 0;
    std::mutex mutex_;
    std::vector<std::string> pending_;
};

// Each event passes unless a watcher failed during it.
struct MonkeyTally {
    int passed = 0;
    int failed = 0;
    void Record(bool eventFailed) { ++(eventFailed ? failed : passed); }
    std::string Summary() const;
};

} // namespace tinyvale::program
