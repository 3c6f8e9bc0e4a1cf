#pragma once
#include <cstdint>
#include <functional>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// Runs `work` in a forked child that reports progress numbers through `report`, and SIGKILLs the
// child right after the parent has read `killAfter` reports, wherever the child happens to be.
// Answers the last number the child reported before it died (-1 if none). Bounded: a silent child
// is killed after `timeoutMs`.
inline int64_t RunAndKill(const std::function<void(const std::function<void(int64_t)>& report)>& work,
                          int killAfter, int timeoutMs = 20000) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    pid_t pid = ::fork();
    if (pid < 0) return -1;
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
    int64_t last = -1;
    int seen = 0;
    auto readOne = [&](int waitMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) return false;
        int64_t n;
        if (::read(fds[0], &n, sizeof n) != sizeof n) return false;
        last = n;
        ++seen;
        return true;
    };
    while (seen < killAfter && readOne(timeoutMs)) {
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Reports already in the pipe were made before the kill.
    while (readOne(0)) {
    }
    ::close(fds[0]);
    return last;
}

} // namespace testing_support
