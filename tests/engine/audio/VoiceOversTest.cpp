/*
 * Speaks a phrase with the data folder set to a temporary one, then checks its length and that a
 * repeat returns the same clip.
 */
#include "engine/audio/VoiceOvers.h"

#include <gtest/gtest.h>

#include "engine/platform/Paths.h"
#include "support/TempDir.h"

TEST(VoiceOvers, SpeaksAPhraseOnceAndHandsBackTheSameClip) {
    testing_support::TempDir dir;
    engine::Paths::SetDataDir(dir.path());
    auto a = engine::VoiceOvers::Say("Red balloon");
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->Empty());
    EXPECT_GT(a->Length(), 0.3);
    EXPECT_LT(a->Length(), 3.0);
    EXPECT_EQ(a, engine::VoiceOvers::Say("Red balloon"));
    engine::Paths::SetDataDir("");
}
