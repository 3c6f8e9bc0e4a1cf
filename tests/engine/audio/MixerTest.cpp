#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <thread>

#include "AudioTestUtil.h"
#include "engine/core/Log.h"

using namespace engine;
using audiotest::Constant;
using audiotest::Left;
using audiotest::MaxStep;
using audiotest::Render;
using audiotest::Sine;

namespace {
constexpr int kRamp = Mixer::kRampFrames;

// The largest step a voice of this level may make while fading.
float FadeStep(float level) { return level / kRamp * 1.05f + 1e-6f; }

// Frames rendered until the voice stops on its own.
int FramesUntilEnd(Mixer& mixer, VoiceId id, int limit) {
    std::vector<float> block(2 * 64);
    int frames = 0;
    while (mixer.IsPlaying(id) && frames < limit) {
        mixer.Mix(block.data(), 64);
        frames += 64;
    }
    return frames;
}
} // namespace

TEST(Mixer, LevelsAddUpPanSplitsAndPeaksBendUnderOne) {
    Mixer mixer;
    mixer.Play(Constant(0.2f, kMixRate), {});
    mixer.Play(Constant(0.3f, kMixRate), {});
    VoiceId right = mixer.Play(Constant(0.1f, kMixRate), {.pan = 1.0f});
    auto out = Render(mixer, 2000);
    EXPECT_NEAR(out[2 * 1000], 0.5f, 1e-5);     // left: the panned voice is gone
    EXPECT_NEAR(out[2 * 1000 + 1], 0.6f, 1e-5); // right: all three
    mixer.Stop(right);

    mixer.SetMasterVolume(0.5f);
    out = Render(mixer, 2000);
    EXPECT_NEAR(out[2 * 1999], 0.25f, 1e-5);

    // Past the knee peaks bend: louder input is still louder, and nothing passes full scale.
    auto level = [](int voices) {
        Mixer m;
        for (int i = 0; i < voices; ++i) m.Play(Constant(0.3f, kMixRate), {});
        return Render(m, 2000)[2 * 1999];
    };
    float three = level(3), four = level(4), many = level(12);
    EXPECT_GT(three, 0.75f);
    EXPECT_LT(three, 0.9f);
    EXPECT_GT(four, three);
    EXPECT_LT(four, 1.0f);
    EXPECT_GE(many, four);
    EXPECT_LE(many, 1.0f);
}

TEST(Mixer, PitchScalesPlaybackLengthAndFrequency) {
    struct Case {
        float pitch;
        double seconds;
    };
    for (Case c : {Case{1.0f, 1.0}, Case{2.0f, 0.5}, Case{0.5f, 2.0}, Case{1.5f, 1.0 / 1.5}}) {
        Mixer mixer;
        VoiceId id = mixer.Play(Sine(440, 1.0), {.pitch = c.pitch});
        int frames = FramesUntilEnd(mixer, id, 4 * kMixRate);
        EXPECT_NEAR(frames / double(kMixRate), c.seconds, 0.003) << c.pitch;
    }
    Mixer mixer;
    mixer.Play(Sine(440, 1.0), {.pitch = 2.0f});
    auto left = Left(Render(mixer, 12000));
    EXPECT_NEAR(audiotest::Fundamental(left, kMixRate, 1000, 9600), 880.0, 2.0);

    // A clip built by hand at another rate still plays at its own speed.
    auto slow = std::make_shared<AudioClip>();
    slow->sampleRate = 24000;
    for (int i = 0; i < 24000; ++i) slow->samples.push_back(0.5f * float(std::sin(2 * M_PI * 440 * i / 24000.0)));
    Mixer other;
    VoiceId id = other.Play(slow, {});
    left = Left(Render(other, 12000));
    EXPECT_NEAR(audiotest::Fundamental(left, kMixRate, 1000, 9600), 440.0, 2.0);
    EXPECT_NEAR(other.GetTime(id), 0.25, 1e-6);
    EXPECT_NEAR(FramesUntilEnd(other, id, 2 * kMixRate) / double(kMixRate), 0.75, 0.003);
}

TEST(Mixer, LoopWrapsWithoutASeam) {
    // 480 Hz over 0.1 s is exactly 48 periods, so a seamless loop is one unbroken sine.
    const float amp = 0.5f;
    const float sineStep = amp * 2 * M_PI * 480 / kMixRate;
    for (float pitch : {1.0f, 1.5f, 0.75f}) {
        Mixer mixer;
        VoiceId id = mixer.Play(Sine(480, 0.1, amp), {.pitch = pitch, .loop = true});
        auto left = Left(Render(mixer, kMixRate / 2));
        EXPECT_TRUE(mixer.IsPlaying(id));
        std::vector<float> steady(left.begin() + kRamp, left.end());
        EXPECT_LT(MaxStep(steady), sineStep * pitch * 1.02f) << pitch;
        EXPECT_NEAR(audiotest::Peak(steady), amp, 0.01);
    }
    // At pitch 1 the loop is sample-exact across the seam.
    Mixer mixer;
    auto clip = Sine(480, 0.1, amp);
    mixer.Play(clip, {.loop = true});
    auto left = Left(Render(mixer, 3 * 4800 + 10));
    for (int f = 4800 - 5; f < 4800 + 5; ++f) EXPECT_FLOAT_EQ(left[2 * 4800 + f], clip->samples[f % 4800]);
}

TEST(Mixer, PauseKeepsThePositionAndResumeCarriesOn) {
    // A rising ramp: the output level tells where in the clip playback is.
    auto clip = std::make_shared<AudioClip>();
    for (int f = 0; f < kMixRate; ++f) clip->samples.push_back(0.5f * f / kMixRate);
    Mixer mixer;
    VoiceId id = mixer.Play(clip, {});
    Render(mixer, kMixRate / 4);
    mixer.Pause(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_TRUE(mixer.IsPaused(id));
    EXPECT_NEAR(mixer.GetTime(id), 0.25, 1e-6);

    auto paused = Left(Render(mixer, kMixRate / 2));
    EXPECT_LT(MaxStep(paused), FadeStep(0.13f));
    EXPECT_EQ(audiotest::Peak(std::vector<float>(paused.begin() + kRamp + 1, paused.end())), 0.0f);
    EXPECT_NEAR(mixer.GetTime(id), 0.25, 1e-6);

    mixer.Resume(id);
    EXPECT_TRUE(mixer.IsPlaying(id));
    auto resumed = Left(Render(mixer, kMixRate / 4));
    EXPECT_LT(MaxStep(resumed), FadeStep(0.13f));
    EXPECT_NEAR(resumed[kRamp + 10], 0.5f * (0.25f + (kRamp + 10.0f) / kMixRate), 1e-4);
    EXPECT_NEAR(mixer.GetTime(id), 0.5, 1e-6);
}

TEST(Mixer, StartStopAndVolumeChangesRampWithoutClicks) {
    const float level = 0.7f; // a constant is the worst case: any cut is a full-height step
    Mixer mixer;
    VoiceId id = mixer.Play(Constant(level, kMixRate), {});
    auto start = Left(Render(mixer, 1000));
    // From the top of a clip the fade-in is short (an attack stays crisp), yet still a ramp.
    EXPECT_LT(MaxStep(start), level / Mixer::kAttackFrames * 1.05f);
    EXPECT_GT(start[Mixer::kAttackFrames / 2], 0.0f);
    EXPECT_LT(start[Mixer::kAttackFrames / 2], level);
    EXPECT_NEAR(start.back(), level, 1e-6);
    // Starting mid-clip fades in over the full ramp.
    VoiceId mid = mixer.Play(Constant(level, kMixRate), {.startTime = 0.5});
    auto midStart = Left(Render(mixer, 1000));
    EXPECT_LT(MaxStep(midStart), FadeStep(level));
    mixer.Stop(mid);
    Render(mixer, 1000);

    mixer.SetVolume(id, 0.1f);
    auto softer = Left(Render(mixer, 1000));
    EXPECT_LT(MaxStep(softer), FadeStep(level));
    EXPECT_NEAR(softer.back(), 0.1f * level, 1e-6);
    mixer.SetVolume(id, 1.0f);
    Render(mixer, 1000);

    mixer.Stop(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
    auto stop = Left(Render(mixer, 1000));
    EXPECT_LT(MaxStep(stop), FadeStep(level));
    EXPECT_GT(stop[kRamp / 2], 0.0f); // it faded, it did not cut
    EXPECT_EQ(stop[kRamp + 1], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(mixer.GetTime(id), 0.0);
}

TEST(Mixer, SeekFadesOutJumpsAndFadesIn) {
    auto clip = std::make_shared<AudioClip>();
    for (int f = 0; f < kMixRate; ++f) clip->samples.push_back(f < kMixRate / 2 ? 0.6f : -0.6f);
    Mixer mixer;
    VoiceId id = mixer.Play(clip, {});
    Render(mixer, 1000);
    mixer.SetTime(id, 0.75);
    EXPECT_NEAR(mixer.GetTime(id), 0.75, 1e-9);
    auto out = Left(Render(mixer, 2000));
    EXPECT_LT(MaxStep(out), FadeStep(0.6f));
    EXPECT_NEAR(out.back(), -0.6f, 1e-6);
    EXPECT_NEAR(mixer.GetTime(id), 0.75 + (2000.0 - kRamp - 1) / kMixRate, 1e-4);

    // A paused voice seeks at once and resumes there.
    mixer.Pause(id);
    mixer.SetTime(id, 0.1);
    EXPECT_NEAR(mixer.GetTime(id), 0.1, 1e-9);
    Render(mixer, 1000);
    mixer.Resume(id);
    out = Left(Render(mixer, 1000));
    EXPECT_NEAR(out.back(), 0.6f, 1e-6);
}

TEST(Mixer, OneShotsOverlapAndStaleIdsAreIgnored) {
    Mixer mixer;
    auto clip = Constant(0.1f, 2000);
    VoiceId a = mixer.Play(clip, {});
    VoiceId b = mixer.Play(clip, {});
    EXPECT_NE(a, b);
    auto out = Left(Render(mixer, 1000));
    EXPECT_NEAR(out[999], 0.2f, 1e-6);
    Render(mixer, 2000);
    EXPECT_FALSE(mixer.IsPlaying(a));
    mixer.Collect();
    // The slot is reused; the old id must not reach the new voice.
    VoiceId c = mixer.Play(clip, {});
    mixer.Stop(a);
    mixer.SetVolume(b, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(c));
    out = Left(Render(mixer, 1000));
    EXPECT_NEAR(out[999], 0.1f, 1e-6);
    EXPECT_EQ(mixer.Play(nullptr, {}), 0u);
    EXPECT_EQ(mixer.Play(std::make_shared<AudioClip>(), {}), 0u);
    EXPECT_FALSE(mixer.IsPlaying(0));
}

TEST(Mixer, TooManyVoicesCutsTheOldestWithOneLogLine) {
    LogCapture log;
    Mixer mixer;
    VoiceId loop = mixer.Play(Constant(0.01f, 1000), {.loop = true});
    std::vector<VoiceId> ids;
    for (int i = 0; i < Mixer::kMaxVoices + 10; ++i) ids.push_back(mixer.Play(Constant(0.01f, kMixRate), {}));
    EXPECT_EQ(log.Count("voices busy"), 1);
    EXPECT_TRUE(mixer.IsPlaying(loop)); // loops are the last to go
    EXPECT_FALSE(mixer.IsPlaying(ids.front()));
    EXPECT_TRUE(mixer.IsPlaying(ids.back()));

    // A voice already fading out goes before the oldest one still sounding.
    Render(mixer, 100);
    VoiceId oldest = ids[10 + 1];
    ASSERT_TRUE(mixer.IsPlaying(oldest));
    mixer.Stop(ids[40]);
    mixer.Play(Constant(0.01f, kMixRate), {});
    EXPECT_TRUE(mixer.IsPlaying(oldest));
}

TEST(Mixer, ControlFromAnotherThreadWhileMixing) {
    Mixer mixer;
    auto clip = Sine(300, 0.05);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> block(2 * 256);
        for (int i = 0; i < 2000 && !done; ++i) mixer.Mix(block.data(), 256);
    });
    for (int i = 0; i < 2000; ++i) {
        VoiceId id = mixer.Play(clip, {.pitch = 0.5f + (i % 7) * 0.25f, .loop = i % 3 == 0});
        if (i % 2) mixer.Stop(id);
        if (i % 5 == 0) mixer.Pause(id);
        mixer.SetTime(id, 0.01);
        mixer.Collect();
    }
    done = true;
    audio.join();
    mixer.StopAll();
    Render(mixer, 1000);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}
