/*
 * Checks which device AudioDevice::Open picks and how devices pull sound from a Mixer. The null
 * device mixes when Advance is called, so its frame counts are exact; the SDL device mixes on a
 * callback thread, so that test has to wait. Environment variables steer the choice of driver and
 * the recording, and recordings are read back from disk to see what was heard.
 */
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "AudioTestUtil.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(AudioDevice, HeadlessGetsTheNullDeviceAndABrokenDriverFallsBackToIt) {
    Mixer mixer;
    auto headless = AudioDevice::Open(mixer, true);
    EXPECT_FALSE(headless->IsRealtime());

    LogCapture log;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto windowed = AudioDevice::Open(mixer, false);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(windowed->IsRealtime());
    EXPECT_EQ(log.Count("no sound device"), 1);
}

TEST(AudioDevice, TheSdlDevicePullsFromTheMixerOnItsOwnThread) {
    // SDL's file-writing driver stands in for a sound card; it runs the real callback thread.
    auto raw = std::filesystem::temp_directory_path() / ("tinyvale_sdl_disk_" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    {
        // Declared before the device, so it is destroyed after it. The end of this scope also
        // closes the device before its output file is read.
        Mixer mixer;
        auto device = AudioDevice::Open(mixer, false);
        // Cleared as soon as the device is open and ahead of the ASSERT, which could return early
        // and leave the variables set for later tests.
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        ASSERT_TRUE(device->IsRealtime());
        VoiceId id = mixer.Play(audiotest::Sine(440, 0.05), {});
        // A real thread: wait for it, but never for long.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (mixer.IsPlaying(id) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(mixer.IsPlaying(id));
        device->Advance(0.1);
    }
    // The file holds stereo float at 48 kHz; the tone is in it.
    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    EXPECT_GT(audiotest::Peak(samples), 0.45f);
    std::filesystem::remove(raw);
}

TEST(AudioDevice, TheRecordVariableRecordsAHeadlessRun) {
    auto path = std::filesystem::temp_directory_path() / "tinyvale_env_record.wav";
    setenv("TINYVALE_AUDIO_RECORD", path.c_str(), 1);
    {
        Mixer mixer;
        auto device = AudioDevice::Open(mixer, true);
        unsetenv("TINYVALE_AUDIO_RECORD");
        mixer.Play(audiotest::Sine(440, 1.0), {});
        device->Advance(0.5);
    }
    auto heard = LoadAudioFile(path.string());
    // The clip lasts a second, but the recording covers just the half second advanced: 24000
    // frames.
    EXPECT_EQ(heard->Frames(), kMixRate / 2);
    EXPECT_GT(audiotest::Peak(heard->samples), 0.45f);
    std::filesystem::remove(path);
}

TEST(NullAudioDevice, MixesExactlyTheTimeItIsAdvanced) {
    Mixer mixer;
    NullAudioDevice device(mixer);
    VoiceId id = mixer.Play(audiotest::Sine(440, 0.5), {});
    // Each step is 800 frames at 48 kHz, so 60 steps must come to exactly 48000, with no rounding
    // drift.
    for (int i = 0; i < 60; ++i) device.Advance(1.0 / 60.0);
    EXPECT_EQ(device.FramesMixed(), kMixRate);
    EXPECT_FALSE(mixer.IsPlaying(id)); // the half-second clip has run out
    // Zero and negative steps must mix nothing and leave the frame count as it was.
    device.Advance(0);
    device.Advance(-1);
    EXPECT_EQ(device.FramesMixed(), kMixRate);
}

TEST(NullAudioDevice, RecordsWhatWasHeard) {
    auto path = std::filesystem::temp_directory_path() / "tinyvale_null_device_record.wav";
    {
        Mixer mixer;
        NullAudioDevice device(mixer);
        ASSERT_TRUE(device.StartRecording(path.string()));
        mixer.Play(audiotest::Constant(0.25f, kMixRate), {.pan = -1.0f});
        for (int i = 0; i < 30; ++i) device.Advance(0.01);
        device.StopRecording();
    }
    auto heard = LoadAudioFile(path.string());
    ASSERT_EQ(heard->channels, 2);
    // 30 steps of 0.01 s are 0.3 s, or 14400 frames.
    EXPECT_EQ(heard->Frames(), kMixRate * 3 / 10);
    // Frame 1000 starts at index 2000. Panned hard left, the left side keeps the full 0.25 and the
    // right is exactly silent.
    EXPECT_NEAR(heard->samples[2 * 1000], 0.25f, 1e-4);
    EXPECT_EQ(heard->samples[2 * 1000 + 1], 0.0f);
    std::filesystem::remove(path);

    Mixer mixer;
    NullAudioDevice device(mixer);
    LogCapture log;
    EXPECT_FALSE(device.StartRecording("/nonexistent/dir/out.wav"));
    EXPECT_TRUE(log.Contains("cannot record"));
    // After a failed start the device must still be able to mix.
    device.Advance(0.1);
}
