/*
 * Keeps a line of text about the current position of the run and writes it to stderr when the
 * process dies. Fatal signals, sanitizer deaths and the watchdog thread of HangGuard all end in
 * WriteContext. FrameDone feeds the watchdog, which aborts once the frame count stands still for
 * too long.
 */
#include "app/src/MonkeyGuards.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace tinyvale::program {
namespace {

// Plain text in fixed storage: the signal handler may only write(2) it.
char g_crashContext[512] = "monkey: no event sent yet\n";
// Indexed by signal number, so a signal added to kFatalSignals must be below 32.
struct sigaction g_previous[32];
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

void WriteContext() {
    ssize_t ignored = ::write(2, g_crashContext, std::strlen(g_crashContext));
    (void)ignored;
}

void OnFatalSignal(int sig, siginfo_t* info, void* context) {
    WriteContext();
    // The crash reporter's handler (or the default one) writes its report and ends the program.
    sigaction(sig, &g_previous[sig], nullptr);
    const struct sigaction& previous = g_previous[sig];
    // SA_SIGINFO tells which of the two handler signatures the saved entry uses.
    if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction) {
        previous.sa_sigaction(sig, info, context);
    } else if (previous.sa_handler && previous.sa_handler != SIG_IGN && previous.sa_handler != SIG_DFL) {
        previous.sa_handler(sig);
    }
    // If the earlier handler returned, or none was set, the signal is raised again under the
    // restored disposition.
    raise(sig);
}

} // namespace

// Meant for a single call: a second would save OnFatalSignal as its own predecessor.
void InstallCrashContext() {
    for (int sig : kFatalSignals) {
        struct sigaction action {};
        action.sa_sigaction = OnFatalSignal;
        // SA_ONSTACK lets the handler run after a stack overflow, on threads that have an
        // alternate stack.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(sig, &action, &g_previous[sig]);
    }
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(WriteContext);
#endif
}

void SetCrashContext(const std::string& line) {
    // Text of 511 characters or more is cut to 511 and loses its newline.
    std::snprintf(g_crashContext, sizeof g_crashContext, "%s\n", line.c_str());
}

// thread_ is declared last in the class, so the mutex, the condition variable and the flags exist
// before Watch starts using them.
HangGuard::HangGuard(int seconds) : seconds_(seconds), thread_([this] { Watch(); }) {}

HangGuard::~HangGuard() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void HangGuard::Watch() {
    std::unique_lock lock(mutex_);
    // Frame counts start at 0, so -1 makes the first poll count as progress and start the clock.
    long seen = -1;
    auto since = std::chrono::steady_clock::now();
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return done_; })) {
        long now = frames_.load(std::memory_order_relaxed);
        if (now != seen) {
            seen = now;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(seconds_)) {
            std::fprintf(stderr, "monkey: a frame has run for more than %d s: the app hangs\n", seconds_);
            WriteContext();
            std::abort();
        }
    }
}

} // namespace tinyvale::program
