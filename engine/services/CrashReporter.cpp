/*
 * Appends a report to the crash file when a fatal signal or an uncaught exception ends the
 * program, and single lines for failures that don't. Install must run first for the fatal reports:
 * it fixes the path in static storage, prepares an alternate stack and hooks both the signals and
 * std::terminate. OnSignal keeps to raw writes from static or stack memory, while OnTerminate runs
 * as ordinary code and may build strings. Both then let the program end. RecordNonFatal works
 * without Install, falling back to the default path.
 */
#include "engine/services/CrashReporter.h"

#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace engine {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
// Fixed storage: the signal handler may not allocate.
char g_path[4096] = {0};
std::atomic<bool> g_installed{false};
std::atomic<bool> g_reportExceptions{true};
// The handler found at install time; OnTerminate passes control on to it after writing its own
// report.
std::terminate_handler g_previousTerminate = nullptr;
std::mutex g_writeMutex;
// Static, because a handler entered after a stack overflow has no room left on the normal stack.
alignas(16) char g_altStack[64 * 1024];

// Async-signal-safe pieces: write(2) and hand-made number text only.
void WriteRaw(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        // write may accept only part of the text, so the loop advances by what was taken. An error
        // or a zero result gives up silently, as a handler has nowhere to report it.
        ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

// Fills the buffer from its end backwards, since digits come out lowest first. For -42 the
// terminator sits at index 23, '2' at 22, '4' at 21 and '-' at 20, and the text starts there.
void WriteNumber(int fd, long value) {
    char buf[24];
    int i = sizeof buf - 1;
    buf[i] = '\0';
    bool negative = value < 0;
    unsigned long v = negative ? static_cast<unsigned long>(-value) : static_cast<unsigned long>(value);
    // do-while, so that zero still yields one digit. The bound on i leaves a place for the minus
    // sign.
    do {
        buf[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && i > 1);
    if (negative) buf[--i] = '-';
    WriteRaw(fd, buf + i);
}

const char* SignalName(int sig) {
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGBUS: return "SIGBUS";
    }
    return "signal";
}

// Uses only the fixed path buffer, so it can be called from the signal handler. O_APPEND puts each
// report after the earlier ones.
int OpenCrashFile() { return ::open(g_path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644); }

void WriteHeader(int fd, const char* kind) {
    WriteRaw(fd, "=== crash report, unix time ");
    WriteNumber(fd, static_cast<long>(std::time(nullptr)));
    WriteRaw(fd, " ===\n");
    WriteRaw(fd, kind);
}

void OnSignal(int sig) {
    int fd = OpenCrashFile();
    if (fd >= 0) {
        WriteHeader(fd, "fatal signal ");
        WriteNumber(fd, sig);
        WriteRaw(fd, " (");
        WriteRaw(fd, SignalName(sig));
        WriteRaw(fd, ")\nbacktrace:\n");
        void* frames[64];
        // backtrace_symbols_fd writes straight to the descriptor, whereas backtrace_symbols would
        // return memory from malloc, which may be in a broken state or locked at this point.
        int n = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, n, fd);
        WriteRaw(fd, "\n");
        ::close(fd);
    }
    // The handler was one-shot (SA_RESETHAND): raising again ends the program the usual way.
    ::raise(sig);
}

void OnTerminate() {
    // With the switch off nothing is written here and SIGABRT keeps OnSignal, so the abort that
    // follows is reported as a signal instead.
    if (g_reportExceptions) {
        std::string what = "unknown exception";
        if (auto e = std::current_exception()) {
            try {
                // The stored exception can't be inspected directly; rethrowing it lets the catch
                // clauses sort it by type and reach what().
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                what = std::string("exception: ") + ex.what();
            } catch (...) {
                what = "exception of unknown type";
            }
        } else {
            what = "terminate called without an exception";
        }
        int fd = OpenCrashFile();
        if (fd >= 0) {
            WriteHeader(fd, "fatal uncaught ");
            WriteRaw(fd, what.c_str());
            WriteRaw(fd, "\n\n");
            ::close(fd);
        }
        // The abort that follows is this report's, not a second crash.
        std::signal(SIGABRT, SIG_DFL);
    }
    if (g_previousTerminate) g_previousTerminate();
    // A terminate handler must not return, so this ends the program if the previous one is absent
    // or comes back.
    std::abort();
}

} // namespace

void CrashReporter::Install(const std::string& path) {
    if (!AppConfig::GetBool("services.crashReports", true)) {
        Log::Info("Crash reports are switched off");
        return;
    }
    std::string p = path.empty() ? Paths::Join(Paths::DataDir(), "crash.log") : path;
    // The terminating zero must fit as well: the longest path accepted has 4095 bytes.
    if (p.size() >= sizeof g_path) {
        Log::Warning("Crash file path is too long; crash reports are off");
        return;
    }
    Files::MakeDirs(Paths::DirName(p));
    std::memcpy(g_path, p.c_str(), p.size() + 1);
    // The path is copied before this test, so a second call moves the file but hooks nothing
    // again. Hooking twice would store OnTerminate as its own predecessor and make it call itself
    // without end.
    if (g_installed.exchange(true)) return;

    // Stack overflows need their own stack to report on.
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr);
    // The first backtrace call may load libgcc; do it now, outside any handler.
    void* warm[1];
    ::backtrace(warm, 1);

    struct sigaction sa{};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESETHAND restores the default action on entry, so a fault inside the handler ends the
    // program rather than re-entering it. SA_ONSTACK selects the alternate stack set above.
    sa.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int sig : kSignals) ::sigaction(sig, &sa, nullptr);
    g_previousTerminate = std::set_terminate(OnTerminate);
}

bool CrashReporter::Installed() { return g_installed; }
void CrashReporter::SetReportUncaughtExceptionsAsFatal(bool on) { g_reportExceptions = on; }
bool CrashReporter::ReportsUncaughtExceptionsAsFatal() { return g_reportExceptions; }
std::string CrashReporter::CrashFilePath() {
    // An empty buffer means no Install has stored a path yet, so the default location is given.
    return g_path[0] ? std::string(g_path) : Paths::Join(Paths::DataDir(), "crash.log");
}

void CrashReporter::RecordNonFatal(std::string_view what) {
    std::lock_guard lock(g_writeMutex);
    std::string path = CrashFilePath();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("Crash file cannot be written: " + path);
        return;
    }
    // Built as one string so that the line normally goes out in a single write and doesn't mix
    // with other appends.
    std::string line = "non-fatal: " + std::string(what) + "\n";
    WriteRaw(fd, line.c_str());
    ::close(fd);
}

} // namespace engine
