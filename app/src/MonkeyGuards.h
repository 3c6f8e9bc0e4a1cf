#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tinyvale::program {

// Where the run is, printed when the program dies there: on a fatal signal (before the crash
// reporter writes its report), on a sanitizer report, and on a hang.
void InstallCrashContext();
void SetCrashContext(const std::string& line);

// Ends the run when one frame runs far too long: a hang inside the app would otherwise only meet
// the test's time limit, without the event that caused it.
class HangGuard {
public:
    explicit HangGuard(int seconds);
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
    void FrameDone() { frames_.fetch_add(1, std::memory_order_relaxed); }

private:
    void Watch();

    int seconds_;
    std::atomic<long> frames_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

} // namespace tinyvale::program
