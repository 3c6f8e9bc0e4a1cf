/*
 * Checks the shared mini-game components by building them on game objects and stepping a running
 * engine. Seconds and Frames move engine time, so anything a component schedules shows up after
 * stepping, while direct effects are checked straight after the call. The tests that depend on the
 * app object change its log switch or the stored sound preference and then watch what the
 * components do. The last test builds a bare engine without that fixture, and passes as long as
 * nothing fails along the way.
 */
#include <gtest/gtest.h>

#include "RyxBase/Core/Scripts/CanvasCameraSetter.h"
#include "RyxBase/Core/Scripts/ComponentLogger.h"
#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "RyxBase/Core/Scripts/ImplicitEvent.h"
#include "RyxBase/Core/Scripts/LoopingAudio.h"
#include "RyxBase/Core/Scripts/MiniGame.h"
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "core/AudioHandler.h"
#include "core/PrefsHandler.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace RyxBase::Core::Scripts;

// A bucket starts at its threshold, inclusive, whatever its label says: 4.99 is still "0-5
// seconds", but exactly 5 is already "6-10 seconds". Buckets are five seconds wide up to 45, then
// one spans 45 to 60, and the rest is open-ended.
TEST(MiniGameTimeGroups, EachBucketRunsUpToItsOwnThreshold) {
    const std::pair<float, const char*> cases[] = {
        {0, "0-5 seconds"},       {4.99f, "0-5 seconds"},    {5, "6-10 seconds"},   {9.99f, "6-10 seconds"},
        {10, "11-15 seconds"},    {15, "16-20 seconds"},     {20, "21-25 seconds"}, {25, "26-30 seconds"},
        {30, "31-35 seconds"},    {35, "36-40 seconds"},     {40, "41-45 seconds"}, {44.99f, "41-45 seconds"},
        {45, "46-60 seconds"},    {59.9f, "46-60 seconds"},  {60, "1+ minute"},     {3600, "1+ minute"},
    };
    for (auto [time, bucket] : cases) EXPECT_EQ(MiniGame::GetTimeGroups(time), bucket) << time;
}

using MiniGameTest = frameworktest::FrameworkFixture;

TEST_F(MiniGameTest, InitOnTheFirstFrameAndCompletionAfterItsDelay) {
    // Moves the clock off zero first, because a start time left at zero would otherwise match the
    // current time as well.
    Seconds(0.5f);
    auto* go = engine::GameObject::Create("Game");
    auto* game = go->AddComponent<MiniGame>();
    EXPECT_FLOAT_EQ(game->startTime(), engine::Time::time());
    int inits = 0, completes = 0;
    game->onGameInit.AddListener([&] { ++inits; });
    game->onGameComplete.AddListener([&] { ++completes; });
    // Init waits for the first frame, so listeners added after AddComponent still hear it.
    EXPECT_EQ(inits, 0);
    Frames(1);
    EXPECT_EQ(inits, 1);
    game->EndGame(1.f);
    // 0.9 s is short of the one-second delay; the further 0.2 s makes 1.1 s and passes it.
    Seconds(0.9f);
    EXPECT_EQ(completes, 0);
    Seconds(0.2f);
    EXPECT_EQ(completes, 1);
    app->showLog = true;
    engine::LogCapture log;
    // Without a delay the event is raised inside the call: the count is checked with no frame in
    // between.
    game->EndGame();
    EXPECT_EQ(completes, 2);
    EXPECT_TRUE(log.Contains("Developer Logs: Game Ended: Game"));
}

// The calls come at t0 and t0 + 0.5 s, so the raises are due at 1.0 and 1.5 s. A second call that
// restarted or replaced the first wait would give a single raise. The 0.05 s tolerance allows for
// events landing on frame boundaries.
TEST_F(MiniGameTest, ADelayedEventCalledTwiceIsRaisedTwiceEachAfterItsOwnDelay) {
    auto* ev = engine::GameObject::Create("Delayed")->AddComponent<DelayedEvent>();
    ev->delayInSeconds = 1;
    std::vector<float> raised;
    ev->Event().AddListener([&] { raised.push_back(engine::Time::time()); });
    float t0 = engine::Time::time();
    ev->delay();
    Seconds(0.5f);
    ev->delay();
    Seconds(1.2f);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_NEAR(raised[0] - t0, 1.f, 0.05f);
    EXPECT_NEAR(raised[1] - t0, 1.5f, 0.05f);
    // Invoke skips the delay altogether.
    ev->Invoke();
    EXPECT_EQ(raised.size(), 3u);
}

TEST_F(MiniGameTest, TheGamesSoundSwitchSilencesEffectsButNotTheMusicOrTheStop) {
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<MiniGameAudioHandler>();
    auto* handler = app->audioHandler();
    auto clip = engine::SoundSynth::Get("chime");
    audio->CanPlaySound = false;
    audio->PlaySound(clip);
    audio->PlaySoundWithVariation(clip);
    audio->PlaySoundWithFading(clip);
    EXPECT_FALSE(app->IsSoundPlaying());

    audio->CanPlaySound = true;
    audio->PlaySound(clip);
    EXPECT_TRUE(app->IsSoundPlaying());
    audio->CanPlaySound = false;
    // The stop has to work with the switch off, or a sound begun earlier could not be silenced.
    audio->StopSound();
    EXPECT_FALSE(app->IsSoundPlaying());

    auto tune = engine::SoundSynth::Get("music_twinkle");
    // CanPlaySound is still false here, which is what shows that the music ignores it.
    audio->PlayBgSound(tune);
    EXPECT_EQ(handler->_bgAudioSource->clip(), tune);
}

// The fade runs from 0 to 0.8 and takes no more than 0.6 s. Replaying at 0.3 s drops the volume
// straight back to 0, so the source never carries on from a half-finished fade. Stopping fades
// down first and ends playback afterwards.
TEST_F(MiniGameTest, ALoopingSoundFadesInToFourFifthsAndRestartsItsFadeWhenPlayedAgain) {
    auto* loop = engine::GameObject::Create("Loop")->AddComponent<LoopingAudio>();
    loop->audioClip = engine::SoundSynth::Get("music_rowboat");
    loop->PlaySound();
    ASSERT_TRUE(loop->audioSource);
    auto* source = loop->audioSource.get();
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0);
    Seconds(0.3f);
    EXPECT_GT(source->volume(), 0.2f);
    loop->PlaySound();
    EXPECT_FLOAT_EQ(source->volume(), 0);
    Seconds(0.6f);
    EXPECT_NEAR(source->volume(), 0.8f, 1e-4f);
    loop->StopSound();
    Seconds(0.6f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->volume(), 0, 1e-4f);

    // With the stored sound preference off, neither play call may start the source, even though it
    // exists and played before.
    KidsAppPlugin::PrefsHandler::SetPrefValue(KidsAppPlugin::PrefsAttribute::SoundsStatus, false);
    loop->PlaySound();
    loop->PlaySoundWithVariation();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MiniGameTest, TheCanvasCameraSetterPointsItsCanvasAtTheMainCamera) {
    auto* go = engine::GameObject::Create("Canvas");
    auto* canvas = go->AddComponent<engine::ui::Canvas>();
    go->AddComponent<CanvasCameraSetter>();
    EXPECT_FALSE(canvas->worldCamera);
    // The camera is assigned on the first frame, not while the component is being added.
    Frames(1);
    EXPECT_EQ(canvas->worldCamera.get(), camera);
}

TEST_F(MiniGameTest, TheComponentLoggerWritesToTheDeveloperLogOnlyWhileItIsOn) {
    auto* logger = engine::GameObject::Create("Logger")->AddComponent<ComponentLogger>();
    engine::LogCapture log;
    // The switch is read at each Log call, so one logger can be muted and unmuted as it runs.
    app->showLog = false;
    logger->Log("hidden");
    app->showLog = true;
    logger->Log("shown");
    EXPECT_FALSE(log.Contains("hidden"));
    EXPECT_TRUE(log.Contains("Developer Logs: shown"));
}

// Two implementers on one root: the game screen starts both and stops the first.
struct CountingGame : engine::Component, IGameHandler {
    int starts = 0, stops = 0;
    void StartGame() override { ++starts; }
    void StopGame() override { ++stops; }
};

TEST_F(MiniGameTest, EveryImplementerOnTheRootIsFoundInComponentOrder) {
    auto* root = engine::GameObject::Create("Root");
    auto* first = root->AddComponent<CountingGame>();
    // MiniGame sits between the two implementers to prove that the lookup filters by interface:
    // three components are added, two are returned.
    root->AddComponent<MiniGame>();
    auto* second = root->AddComponent<CountingGame>();
    auto handlers = root->GetComponents<IGameHandler>();
    ASSERT_EQ(handlers.size(), 2u);
    EXPECT_EQ(handlers[0], first);
    EXPECT_EQ(handlers[1], second);
    // The single lookup agrees with the list: it gives the implementer that was added first.
    EXPECT_EQ(root->GetComponent<IGameHandler>(), first);
}

} // namespace

// Outside the app (no app object) the audio gate and the game's sounds are quietly skipped.
TEST(MiniGameWithoutApp, SoundCallsDoNothing) {
    // No fixture is used, so no app object gets created.
    engine::Engine engine;
    auto* go = engine::GameObject::Create("Game");
    auto* audio = go->AddComponent<MiniGameAudioHandler>();
    auto* game = go->AddComponent<MiniGame>();
    auto clip = engine::SoundSynth::Get("chime");
    audio->PlaySound(clip);
    audio->StopSound();
    audio->StopSoundWithFading(1);
    audio->PlayBgSound(clip);
    game->PlaySound(clip);
    game->PlayBgSound(clip);
    // Two frames also run the components' own start and update steps without an app.
    engine.RunFrames(2, 1.f / 60);
}
