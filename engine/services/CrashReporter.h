#pragma once
#include <string>
#include <string_view>

namespace engine {

// Writes what ended the program to a crash file in the data folder: fatal signals (by a writer that
// is safe inside a signal handler) and, when switched on, uncaught exceptions. Earlier reports are
// kept; each report is appended.
class CrashReporter {
public:
    // Installs the handlers once (again only to move the file). Empty path: DataDir()/crash.log.
    // Does nothing while the "services.crashReports" setting is off.
    static void Install(const std::string& path = "");
    static bool Installed();
    // Uncaught exceptions are written as fatal reports only while this is on (default on).
    static void SetReportUncaughtExceptionsAsFatal(bool on);
    static bool ReportsUncaughtExceptionsAsFatal();
    static std::string CrashFilePath();
    // Appends a line that is not a crash (a caught failure worth keeping); any thread.
    static void RecordNonFatal(std::string_view what);
};

} // namespace engine
