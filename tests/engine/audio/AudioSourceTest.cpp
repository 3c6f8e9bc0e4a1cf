/*
 * Drives AudioSource components through whole engine frames and checks what they report against
 * what was mixed. The fixture installs an AudioSystem on an engine, and RunFrames moves the game
 * and the sound forward together, so positions can be predicted from frame counts. Voices are
 * counted on the mixer, and loudness is read from the null device's last block. The final test
 * leaves the audio system out.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "AudioTestUtil.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct AudioSourceTest : ::testing::Test {
    Engine engine;
    // Members are built in declaration order: the engine has to exist before the audio system is
    // installed on it, and the speaker comes last.
    std::shared_ptr<AudioSystem> audio = AudioSystem::Install(engine);
    AudioSource* source = GameObject::Create("speaker")->AddComponent<AudioSource>();

    // What the last frame sounded like.
    float LastPeak() {
        auto* device = dynamic_cast<NullAudioDevice*>(&audio->device());
        // Peaks are absolute values, so -1 cannot be mistaken for silence.
        return device ? audiotest::Peak(device->LastBlock()) : -1.0f;
    }
};
} // namespace

TEST_F(AudioSourceTest, PlaysPausesAndRunsOutWithTheEngineClock) {
    EXPECT_FALSE(audio->device().IsRealtime());
    // A second Install on the same engine must hand back the existing system.
    EXPECT_EQ(AudioSystem::Install(engine), audio);
    source->SetClip(audiotest::Sine(440, 1.0));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 30 frames of 1/60 s put playback at 0.5 s.
    engine.RunFrames(30, kFrame);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
    EXPECT_GT(LastPeak(), 0.4f);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    engine.RunFrames(30, kFrame);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
    EXPECT_EQ(LastPeak(), 0.0f);

    source->UnPause();
    // From 0.5 s, 29 frames reach 59/60 s, just short of the end; two more pass it. A clip that
    // has run out reports time 0.
    engine.RunFrames(29, kFrame);
    EXPECT_TRUE(source->isPlaying());
    engine.RunFrames(2, kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, TimeSetBeforePlayIsWherePlayStartsAndLoopsKeepGoing) {
    source->SetClip(audiotest::Sine(440, 1.0));
    source->SetTime(0.75f);
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
    source->SetLoop(true);
    source->Play();
    engine.RunFrames(30, kFrame); // past the end: wraps to 0.25
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-3);
    source->SetTime(0.1f);
    engine.RunFrames(6, kFrame);
    // A seek while sounding spends one short fade-out before it jumps.
    EXPECT_NEAR(source->time(), 0.2f - float(Mixer::kRampFrames) / kMixRate, 1e-3);
    source->SetLoop(false);
    // One second is more than the 0.8 s or so left in the clip, so without looping it ends.
    engine.RunFrames(60, kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapKeepTheirOwnPitchAndStopCutsThemAll) {
    auto clip = audiotest::Sine(300, 1.0, 0.2f);
    source->PlayOneShot(clip);
    source->SetPitch(2.0f); // must not bend the one already playing
    source->PlayOneShot(clip, 0.5f);
    engine.RunFrames(36, kFrame); // 0.6 s: the pitched one (0.5 s long) is done, the first is not
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio->mixer().ActiveVoices(), 1);
    // 66 frames are 1.1 s in total, past the end of the first one-shot too.
    engine.RunFrames(30, kFrame);
    EXPECT_FALSE(source->isPlaying());

    source->SetPitch(1.0f);
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(clip);
    source->PlayOneShot(clip);
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(audio->mixer().ActiveVoices(), 3);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stop fades the voices out, so they leave the mixer once a frame has been mixed.
    engine.RunFrames(1, kFrame);
    EXPECT_EQ(audio->mixer().ActiveVoices(), 0);
}

TEST_F(AudioSourceTest, MuteSilencesEveryVoiceAndUnmuteBringsThemBack) {
    auto clip = audiotest::Sine(300, 2.0, 0.3f);
    source->SetClip(clip);
    source->Play();
    source->PlayOneShot(clip);
    engine.RunFrames(2, kFrame);
    // Both voices play the same clip in step, so their peaks add: 0.3 + 0.3 = 0.6.
    EXPECT_GT(LastPeak(), 0.5f);
    source->SetMute(true);
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(LastPeak(), 0.0f);
    EXPECT_TRUE(source->isPlaying()); // muted, not stopped
    source->SetMute(false);
    engine.RunFrames(2, kFrame);
    EXPECT_GT(LastPeak(), 0.5f);
    source->SetVolume(0.5f);
    engine.RunFrames(2, kFrame);
    // Expected peak is 0.15 + 0.3 = 0.45; had the one-shot followed the volume as well, it would
    // be 0.3.
    EXPECT_LT(LastPeak(), 0.48f); // the main voice halves; the one-shot keeps its own level
}

TEST_F(AudioSourceTest, DestroyingOrDisablingTheObjectStopsItsSound) {
    source->SetClip(audiotest::Sine(300, 2.0));
    source->Play();
    engine.RunFrames(1, kFrame);
    source->gameObject()->SetActive(false);
    engine.RunFrames(1, kFrame);
    EXPECT_EQ(audio->mixer().ActiveVoices(), 0);

    auto* other = GameObject::Create("other")->AddComponent<AudioSource>();
    other->PlayOneShot(audiotest::Sine(300, 2.0));
    engine.RunFrames(1, kFrame);
    Destroy(other->gameObject());
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(audio->mixer().ActiveVoices(), 0);
}

// No AudioSystem is installed here, so there is no mixer to play on. The source must still
// remember the time it was given.
TEST(AudioSourceWithoutAudio, EveryCallIsAQuietNoOp) {
    Engine engine;
    auto* source = GameObject::Create("mute")->AddComponent<AudioSource>();
    source->SetClip(audiotest::Sine(300, 1.0));
    source->SetTime(0.3f);
    source->Play();
    source->PlayOneShot(source->clip());
    source->Pause();
    source->UnPause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.3f);
    engine.RunFrames(3, kFrame);
    source->Stop();
}
