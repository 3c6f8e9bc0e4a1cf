/*
 * Checks how MakeClip turns raw interleaved samples into clips at the mix rate. Synthetic tones go
 * in, and the helpers in audiotest measure pitch and level on the result.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "AudioTestUtil.h"

using namespace engine;

namespace {
// Interleaved sine at amplitude 0.5. Channels after the first are inverted, so a mix-up or blend
// of left and right shows in the samples.
std::vector<float> Tone(double hz, int rate, double seconds, int channels = 1) {
    std::vector<float> s;
    for (int i = 0; i < int(seconds * rate); ++i)
        for (int c = 0; c < channels; ++c) s.push_back(0.5f * float(std::sin(2 * M_PI * hz * i / rate)) * (c ? -1.0f : 1.0f));
    return s;
}
} // namespace

TEST(AudioClip, ResamplingKeepsLevelPitchAndLength) {
    for (int rate : {8000, 22050, 44100, 96000}) {
        auto clip = MakeClip("tone", 1, rate, Tone(1000, rate, 1.0));
        EXPECT_EQ(clip->sampleRate, kMixRate);
        EXPECT_NEAR(clip->Length(), 1.0, 1e-3) << rate;
        EXPECT_NEAR(audiotest::Fundamental(clip->samples, kMixRate, 4800, 9600), 1000.0, 3.0) << rate;
        // A sine of amplitude 0.5 has an RMS of 0.5/√2, about 0.354. The window skips the clip's
        // edges.
        EXPECT_NEAR(audiotest::Rms(clip->samples, 4800, 40000), 0.5 / std::sqrt(2.0), 0.01) << rate;
    }
}

TEST(AudioClip, DownsamplingRemovesWhatTheMixRateCannotHold) {
    // 30 kHz is above 24 kHz: kept, it would fold back as an audible 18 kHz whistle.
    auto clip = MakeClip("ultrasonic", 1, 96000, Tone(30000, 96000, 0.5));
    EXPECT_LT(audiotest::Rms(clip->samples, 1000, 20000), 0.01);
}

TEST(AudioClip, StereoStaysApartAndExtraChannelsAreDropped) {
    auto stereo = MakeClip("st", 2, 44100, Tone(500, 44100, 0.2, 2));
    ASSERT_EQ(stereo->channels, 2);
    EXPECT_NEAR(stereo->samples[2 * 1000], -stereo->samples[2 * 1000 + 1], 1e-5);

    std::vector<float> surround;
    for (int f = 0; f < 100; ++f)
        for (int c = 0; c < 6; ++c) surround.push_back(0.1f * c);
    auto clip = MakeClip("surround", 6, kMixRate, surround);
    ASSERT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->Frames(), 100);
    // Index 11 is frame 5, right side (2 * 5 + 1), which must hold source channel 1, or 0.1.
    EXPECT_FLOAT_EQ(clip->samples[11], 0.1f);

    EXPECT_TRUE(MakeClip("bad", 0, kMixRate, {1, 2, 3})->Empty());
    EXPECT_TRUE(MakeClip("bad", 1, 0, {1, 2, 3})->Empty());
}
