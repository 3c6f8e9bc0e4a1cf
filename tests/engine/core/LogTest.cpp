/*
 * Checks that a LogCapture alive during the calls holds both a warning and an error.
 */
#include "engine/core/Log.h"
#include <gtest/gtest.h>

TEST(Log, CaptureSeesLinesWrittenWhileInScope) {
    engine::LogCapture capture;
    engine::Log::Warning("first line");
    engine::Log::Error("second line");
    EXPECT_TRUE(capture.Contains("first"));
    EXPECT_EQ(capture.Count("line"), 2);
}
