/*
 * Crashes child processes on purpose and reads the crash file they leave behind. The death tests
 * install the reporter and crash inside a child, while the parent survives to inspect the report.
 * Non-fatal records need no child and are written by the test process itself.
 */
#include "engine/platform/Files.h"
#include "engine/services/CrashReporter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

using engine::CrashReporter;

namespace {

class CrashReporterTest : public ::testing::Test {
protected:
    void SetUp() override { // Forked in place, so the child writes into this test's folder.
        GTEST_FLAG_SET(death_test_style, "fast"); }
    std::string Report() { return engine::Files::ReadText(dir / "crash.log").value_or(""); }
    testing_support::TempDir dir;
};

TEST_F(CrashReporterTest, FatalSignalIsWrittenToTheCrashFile) {
    std::string path = dir / "crash.log";
    // The child must still die of SIGSEGV after the report is written, so a handler that swallowed
    // the signal or exited normally would fail here.
    EXPECT_EXIT(
        {
            CrashReporter::Install(path);
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    std::string report = Report();
    EXPECT_NE(report.find("fatal signal 11 (SIGSEGV)"), std::string::npos) << report;
    EXPECT_NE(report.find("backtrace:"), std::string::npos);
}

TEST_F(CrashReporterTest, UncaughtExceptionIsReportedOnlyWhileSwitchedOn) {
    std::string path = dir / "crash.log";
    auto crash = [](const std::string& p, bool fatal, const char* what) {
        CrashReporter::Install(p);
        CrashReporter::SetReportUncaughtExceptionsAsFatal(fatal);
        try {
            throw std::runtime_error(what);
        } catch (...) {
            // Called inside the catch block, where the exception is still the current one and a
            // terminate handler can read its message.
            std::terminate();
        }
    };
    EXPECT_DEATH(crash(path, true, "balloon count went negative"), "");
    std::string report = Report();
    EXPECT_NE(report.find("fatal uncaught exception: balloon count went negative"), std::string::npos) << report;
    // One report per crash: the abort after the report is not written again.
    EXPECT_EQ(report.find("SIGABRT"), std::string::npos) << report;

    // With the switch off the child dies all the same; what must be missing is its message.
    EXPECT_DEATH(crash(path, false, "not reported"), "");
    EXPECT_EQ(Report().find("not reported"), std::string::npos);
}

TEST_F(CrashReporterTest, NonFatalLinesAppend) {
    CrashReporter::Install(dir / "crash.log");
    CrashReporter::RecordNonFatal("first");
    CrashReporter::RecordNonFatal("second");
    EXPECT_EQ(Report(), "non-fatal: first\nnon-fatal: second\n");
    EXPECT_EQ(CrashReporter::CrashFilePath(), dir / "crash.log");
}

} // namespace
