#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

using ReportFn = std::function<void(int64_t)>;

// What a killed child managed to say: the last number it reported (-1 if none) and how many.
struct KillResult {
    int64_t last = -1;
    int reports = 0;
};

// Runs `work` in a forked child that reports progress numbers through `report`, and SIGKILLs the
// child wherever it happens to be: right after the parent has read `killAfter` reports, or once
// `killAtMs` milliseconds have passed since the fork (a negative value: no time limit), whichever
// comes first. Bounded: a silent child is killed after `timeoutMs`.
inline KillResult RunAndKillAt(const std::function<void(const ReportFn& report)>& work, int killAfter, int killAtMs,
                               int timeoutMs = 20000) {
    KillResult result;
    int fds[2];
    if (::pipe(fds) != 0) return result;
    pid_t pid = ::fork();
    if (pid < 0) return result;
    if (pid == 0) {
        ::close(fds[0]);
        int out = fds[1];
        work([out](int64_t n) {
            // Below PIPE_BUF, so each report arrives whole or not at all.
            if (::write(out, &n, sizeof n) != sizeof n) ::_exit(3);
        });
        ::_exit(0);
    }
    ::close(fds[1]);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    bool closed = false; // the child ended on its own
    auto readOne = [&](int waitMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) return false;
        int64_t n;
        if (::read(fds[0], &n, sizeof n) != sizeof n) {
            closed = true;
            return false;
        }
        result.last = n;
        ++result.reports;
        return true;
    };
    while (!closed && (killAfter <= 0 || result.reports < killAfter)) {
        int wait = timeoutMs;
        if (killAtMs >= 0) {
            auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            if (passed >= killAtMs) break;
            wait = static_cast<int>(killAtMs - passed);
        }
        if (!readOne(wait) && killAtMs < 0) break;
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Reports already in the pipe were made before the kill.
    while (readOne(0)) {
    }
    ::close(fds[0]);
    return result;
}

// The same, killed right after `killAfter` reports; answers the last number reported (-1 if none).
inline int64_t RunAndKill(const std::function<void(const ReportFn& report)>& work, int killAfter,
                          int timeoutMs = 20000) {
    return RunAndKillAt(work, killAfter, -1, timeoutMs).last;
}

} // namespace testing_support
