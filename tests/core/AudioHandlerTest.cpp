/*
 * Drives the sound and music sources through the app object's calls, then reads clip, volume,
 * pitch and play state straight from the two sources. The on/off switches are stored preferences,
 * and fades advance only as frames are stepped. Test clips are made longer than the waits wherever
 * a natural end could be mistaken for a stop.
 */
#include "core/AudioHandler.h"

#include <gtest/gtest.h>

#include "AppTestFixture.h"
#include "core/PrefsHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

using namespace apptest;
using KidsAppPlugin::AudioHandler;
using KidsAppPlugin::PrefsAttribute;
using KidsAppPlugin::PrefsHandler;

namespace {

// Builds a square wave of level 0.3 that flips sign every 40 samples. The sample count is the
// length in seconds times the mix rate, cut to a whole number.
std::shared_ptr<engine::AudioClip> Tone(double seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "tone";
    int frames = static_cast<int>(seconds * engine::kMixRate);
    for (int i = 0; i < frames; ++i) clip->samples.push_back(0.3f * static_cast<float>((i / 40) % 2 ? 1 : -1));
    return clip;
}

struct AudioHandlerTest : AppFixture {
    AudioHandler* audioHandler() { return app->audioHandler(); }
    engine::AudioSource* fx() { return audioHandler()->_soundsAudioSource.get(); }
    engine::AudioSource* music() { return audioHandler()->_bgAudioSource.get(); }
    void SoundsOff() { PrefsHandler::SetPrefValue(PrefsAttribute::SoundsStatus, false); }
    void MusicOff() { PrefsHandler::SetPrefValue(PrefsAttribute::MusicStatus, false); }
};

} // namespace

// Switching music off blocks playback but not the choice of clip, so turning it on again plays the
// tune picked in the meantime.
TEST_F(AudioHandlerTest, MusicStartsAtTheDefaultVolumeAndKeepsItsClipWhileSwitchedOff) {
    EXPECT_FLOAT_EQ(music()->volume(), 0.85f);
    EXPECT_TRUE(music()->loop());
    app->PlayDefaultBgMusic();
    EXPECT_EQ(music()->clip(), app->commonSounds[0].audioClip);
    EXPECT_GT(music()->clip()->Length(), 1.0);
    EXPECT_TRUE(music()->isPlaying());

    MusicOff();
    auto tune = Tone(3);
    app->ChangeBgMusic(tune, 0.85f);
    EXPECT_EQ(music()->clip(), tune); // chosen even while off
    EXPECT_FALSE(music()->isPlaying());
    app->PlayBgMusic(1);
    EXPECT_FALSE(music()->isPlaying());

    PrefsHandler::SetPrefValue(PrefsAttribute::MusicStatus, true);
    app->PlayBgMusic(1);
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_EQ(music()->clip(), tune);
    // PlayBgMusic takes the level as its argument, which replaces the 0.85 set with the clip.
    EXPECT_FLOAT_EQ(music()->volume(), 1.f);
    app->PauseBgMusic();
    EXPECT_FALSE(music()->isPlaying());
    app->ChangeBgSound(tune);
    // ChangeBgSound, given no level, brings the volume back from 1 to 0.85.
    EXPECT_FLOAT_EQ(music()->volume(), 0.85f);
    app->SetBgVolume(0.3f);
    EXPECT_FLOAT_EQ(music()->volume(), 0.3f);
}

// With sounds off, plays and the plain StopSound() do nothing, but StopSound with a time still
// fades, so a running loop can be ended.
TEST_F(AudioHandlerTest, TheSoundsSwitchSilencesEveryPlayButTheFadeOut) {
    auto loop = Tone(2);
    app->PlaySoundWithLoop(loop);
    EXPECT_TRUE(app->IsSoundPlaying());
    SoundsOff();
    // Plays stay silent and StopSound() leaves the running loop alone.
    app->StopSound();
    EXPECT_TRUE(fx()->isPlaying());
    app->PlaySound(Tone(0.2));
    app->PlaySoundAt(Tone(0.5), 0.1f);
    app->PlaySound(Tone(0.5), 0.5f);
    app->PlaySoundWithVariation(Tone(0.5));
    // Clip, volume and pitch all still belong to the loop: a blocked play must not touch the
    // source before it gives up.
    EXPECT_EQ(fx()->clip(), loop);
    EXPECT_FLOAT_EQ(fx()->volume(), 1.f);
    EXPECT_FLOAT_EQ(fx()->pitch(), 1.f);
    app->StopSound(0.5f);
    // A little over the 0.5 second fade, so that its last step has run.
    Seconds(0.55f);
    EXPECT_FALSE(app->IsSoundPlaying());
    EXPECT_FLOAT_EQ(fx()->volume(), 1.f);

    // Back on: the same calls sound again.
    PrefsHandler::SetPrefValue(PrefsAttribute::SoundsStatus, true);
    app->PlaySound(Tone(0.2));
    EXPECT_TRUE(app->IsSoundPlaying());
    Seconds(0.3f);
    EXPECT_FALSE(app->IsSoundPlaying());
}

TEST_F(AudioHandlerTest, AVariedPlayLeavesItsLevelsForThePlainPlayOnly) {
    auto clip = Tone(0.3);
    app->PlaySoundAt(clip, 0); // becomes the source's clip
    // Levels differ from play to play, so the bounds are checked over 20 of them.
    for (int i = 0; i < 20; ++i) {
        app->PlaySoundWithVariation(clip);
        EXPECT_GE(fx()->volume(), 0.65f);
        EXPECT_LE(fx()->volume(), 1.f);
        EXPECT_GE(fx()->pitch(), 0.65f);
        EXPECT_LE(fx()->pitch(), 1.35f);
    }
    float v = fx()->volume(), p = fx()->pitch();
    // Without a clip argument the play reuses the source as it stands, varied levels included.
    // Passing a clip resets volume and pitch to 1.
    app->PlaySound();
    EXPECT_EQ(fx()->volume(), v);
    EXPECT_EQ(fx()->pitch(), p);
    app->PlaySound(clip);
    EXPECT_FLOAT_EQ(fx()->volume(), 1.f);
    EXPECT_FLOAT_EQ(fx()->pitch(), 1.f);

    // The arguments after the clip are volume, pitch and loop.
    app->PlaySound(clip, 0.4f, 1.2f, true);
    EXPECT_FLOAT_EQ(fx()->volume(), 0.4f);
    EXPECT_FLOAT_EQ(fx()->pitch(), 1.2f);
    EXPECT_TRUE(fx()->loop());
    app->ResetSoundsAudioHandler();
    EXPECT_FLOAT_EQ(fx()->volume(), 1.f);
    EXPECT_FLOAT_EQ(fx()->pitch(), 1.f);
    EXPECT_FALSE(fx()->loop());
    EXPECT_EQ(fx()->clip(), nullptr);
}

TEST_F(AudioHandlerTest, APlayFromAnOffsetStartsThereAlsoWhenTheClipIsAlreadyPlaying) {
    auto clip = Tone(2);
    app->PlaySoundAt(clip, 0.5f);
    EXPECT_NEAR(fx()->time(), 0.5f, 0.01f);
    Seconds(0.5f);
    // The clip is at about 1.0 by now. After the restart and one frame it should be near 0.25 +
    // 0.017 = 0.267, so a play that ignored the offset would miss by far more than the tolerance.
    app->PlaySoundAt(clip, 0.25f);
    Frames(1);
    EXPECT_NEAR(fx()->time(), 0.25f + kFrame, 0.02f);
    EXPECT_TRUE(fx()->isPlaying());
}

// The volume returns to 1 once the fade has stopped the source; otherwise the next play without
// levels of its own would be silent.
TEST_F(AudioHandlerTest, AFadeOutStopsTheLoopAfterItsTimeAndRestoresTheVolume) {
    app->PlaySoundWithLoop(Tone(2));
    app->StopSound(1.f);
    Seconds(0.5f);
    EXPECT_TRUE(fx()->isPlaying());
    EXPECT_GT(fx()->volume(), 0.f);
    // Out-quad leaves 1 - 0.75 = 0.25 at half time, where a straight line would leave 0.5.
    EXPECT_LT(fx()->volume(), 0.5f); // out-quad: most of the way down at half time
    Seconds(0.52f);
    EXPECT_FALSE(fx()->isPlaying());
    EXPECT_FLOAT_EQ(fx()->volume(), 1.f);
}

// Starting a sound cancels the pending fade and restores full volume at once.
TEST_F(AudioHandlerTest, ANewPlayEndsAnOldFadeOutSoItCannotStopTheNewSound) {
    app->PlaySoundWithLoop(Tone(3));
    app->StopSound(1.f);
    Seconds(0.3f);
    auto next = Tone(3);
    app->PlaySoundWithLoop(next); // the fade-out has no say over this one
    EXPECT_FALSE(audioHandler()->IsFading());
    EXPECT_FLOAT_EQ(fx()->volume(), 1.f);
    // 0.3 + 1.5 = 1.8 seconds is well past the old fade's end at 1, so a surviving fade would have
    // stopped the new loop.
    Seconds(1.5f);
    EXPECT_TRUE(fx()->isPlaying());
    EXPECT_EQ(fx()->clip(), next);
    EXPECT_FLOAT_EQ(fx()->volume(), 1.f);
}

TEST_F(AudioHandlerTest, ANewFadeReplacesTheOldOne) {
    // A fade-in, then a fade-out before it is done: the fade-in must not raise the level again.
    app->PlaySound(Tone(3), 1.f);
    // A clip with one number is a fade-in over that many seconds, so the play starts at volume 0.
    EXPECT_FLOAT_EQ(fx()->volume(), 0.f);
    Seconds(0.5f);
    EXPECT_GT(fx()->volume(), 0.5f);
    app->StopSound(0.5f);
    Seconds(0.25f);
    EXPECT_LT(fx()->volume(), 0.9f);
    Seconds(0.3f);
    EXPECT_FALSE(app->IsSoundPlaying());
    EXPECT_FLOAT_EQ(fx()->volume(), 1.f);
    // About 1.55 seconds have passed since the start, beyond the fade-in's own end, and the volume
    // must still rest at 1.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(fx()->volume(), 1.f);
}

TEST_F(AudioHandlerTest, AFadeInPlayRisesFromSilence) {
    app->PlaySound(Tone(2), 0.5f);
    EXPECT_TRUE(app->IsSoundPlaying());
    Frames(1);
    float early = fx()->volume();
    Seconds(0.25f);
    float mid = fx()->volume();
    // Past the 0.5 second fade but well inside the 2 second clip, so the source is at full level
    // and still playing.
    Seconds(0.3f);
    EXPECT_LT(early, mid);
    EXPECT_FLOAT_EQ(fx()->volume(), 1.f);
    EXPECT_TRUE(app->IsSoundPlaying());
    app->PauseSound();
    EXPECT_FALSE(app->IsSoundPlaying());
    app->UnpauseSound();
    EXPECT_TRUE(app->IsSoundPlaying());
    app->StopSound();
    EXPECT_FALSE(app->IsSoundPlaying());
}

// A common sound is looked up in the app's list of pairs, and one without a pair is skipped
// quietly.
TEST_F(AudioHandlerTest, CommonSoundsPlayTheirPairsAndAMissingPairPlaysNothing) {
    app->PlayButtonClickSound();
    EXPECT_TRUE(app->IsSoundPlaying());
    app->StopSound();
    // Later pairs move down one place, yet WrongFeedback must still play.
    app->commonSounds.erase(app->commonSounds.begin() + 3); // no RightFeedback pair left
    app->PlaySound(CommonSound::RightFeedback);
    EXPECT_FALSE(app->IsSoundPlaying());
    app->PlaySound(CommonSound::WrongFeedback);
    EXPECT_TRUE(app->IsSoundPlaying());
}
