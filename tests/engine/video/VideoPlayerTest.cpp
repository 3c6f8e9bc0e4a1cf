/*
 * Encodes tiny clips whose colours carry the frame number, then plays them by stepping the engine,
 * so the picture shown can be checked against the clock without relying on real time. The fixture
 * writes a fresh one-second clip for each test and records the player's events in counters. A test
 * sets the url, calls Play and steps once to open the clip; later steps move the clock. Two tests
 * stand apart from the fixture: one runs encoder and decoder without a player, the other plays the
 * intro from the source tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "support/TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoEncoder.h"
#include "engine/video/VideoPlayer.h"
#include "engine/platform/SourceDir.h"

using namespace engine;

namespace {

constexpr int kFps = 10;
constexpr int kFrames = 10; // one second

// Frame i is a flat colour whose red channel says i, so a test can read which frame is shown.
Image ColourFrame(int i, int w, int h) {
    // Red rises by 25 a frame and green falls by as much. Frame 9 gives 225; an index above 10
    // would no longer fit in the byte and would spill out of its channel.
    uint32_t r = static_cast<uint32_t>(i * 25), g = static_cast<uint32_t>(255 - i * 25);
    return Image(w, h, (r << 24) | (g << 16) | (128u << 8) | 255u);
}

int FrameOf(const Image& image) {
    if (image.Empty()) return -1;
    uint32_t p = image.Pixel(image.width / 2, image.height / 2);
    // Rounding to the nearest multiple of 25 forgives what lossy coding does to a colour: a red of
    // 70 or 80 still reads as frame 3. An empty image gives -1, which matches no frame.
    return static_cast<int>(std::lround(static_cast<double>(p >> 24) / 25.0));
}

// Uses EXPECT rather than ASSERT because googletest's fatal checks need a function returning void.
// Returns the name of the codec the encoder used, for failure messages. Finish has to come before
// anything reads the file.
std::string MakeClip(const std::string& path, const std::string& codec = {}) {
    VideoEncoder encoder;
    VideoEncoderOptions o;
    o.width = 64;
    o.height = 48;
    o.fps = kFps;
    o.codec = codec;
    std::string error;
    EXPECT_TRUE(encoder.Open(path, o, &error)) << error;
    for (int i = 0; i < kFrames; ++i) EXPECT_TRUE(encoder.AddFrame(ColourFrame(i, 64, 48), &error)) << error;
    EXPECT_TRUE(encoder.Finish(&error)) << error;
    return encoder.codecName();
}

struct VideoPlayerTest : ::testing::Test {
    Engine engine;
    testing_support::TempDir dir;
    // Built from dir, so it has to stay declared after it: members are initialised in declaration
    // order.
    std::string clip = dir / "clip.mp4";
    VideoPlayer* player = nullptr;
    int ends = 0, prepared = 0;
    std::vector<std::string> errors;

    void SetUp() override {
        MakeClip(clip);
        player = GameObject::Create("Screen")->AddComponent<VideoPlayer>();
        // Turned off before the first step so that each test decides when playing starts and can
        // set the url first.
        player->playOnAwake = false;
        player->loopPointReached.Add([this](VideoPlayer*) { ++ends; });
        player->prepareCompleted.Add([this](VideoPlayer*) { ++prepared; });
        player->errorReceived.Add([this](VideoPlayer*, const std::string& e) { errors.push_back(e); });
    }
};

} // namespace

TEST(VideoCodecTest, EncodedClipsDecodeWithTheirSizeRateAndLength) {
    testing_support::TempDir dir;
    for (std::string codec : {"", "mpeg4"}) {
        std::string path = dir / ("clip_" + (codec.empty() ? std::string("default") : codec) + ".mp4");
        std::string used = MakeClip(path, codec);
        VideoDecoder d;
        std::string error;
        ASSERT_TRUE(d.Open(path, &error)) << used << ": " << error;
        EXPECT_EQ(d.info().width, 64);
        EXPECT_EQ(d.info().height, 48);
        EXPECT_NEAR(d.info().frameRate, kFps, 1e-3);
        EXPECT_NEAR(d.info().duration, 1.0, 1e-3) << used;
        EXPECT_EQ(d.info().frameCount, kFrames);
        double t = 0;
        int n = 0;
        // A decoded frame is only pending until AcceptPending makes it the shown one, which
        // ConvertShown then turns into an image. The loop also ends on an error, so the count
        // after it is what catches a clip that stops early.
        while (d.DecodeNext(&t, &error) == VideoDecoder::Result::Frame) {
            d.AcceptPending();
            Image img;
            ASSERT_TRUE(d.ConvertShown(img));
            EXPECT_EQ(FrameOf(img), n) << used;
            EXPECT_NEAR(t, n / double(kFps), 1e-6);
            ++n;
        }
        EXPECT_EQ(n, kFrames) << used;
    }
}

TEST_F(VideoPlayerTest, FramesFollowTheSteppedClockAndNeverRunAhead) {
    player->url = clip;
    player->Play();
    EXPECT_FALSE(player->isPrepared()); // opening happens in the next frame
    engine.Step(1.f / 60);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(prepared, 1);
    EXPECT_DOUBLE_EQ(player->length(), 1.0);
    EXPECT_EQ(player->frame(), 0);
    EXPECT_EQ(FrameOf(player->texture()), 0);
    uint64_t version = player->frameVersion();
    long lastFrame = 0;
    for (int i = 0; i < 50; ++i) { // 0.83 s in uneven steps
        engine.Step(i % 3 == 0 ? 1.f / 30 : 1.f / 90);
        long f = player->frame();
        // Together these two checks pin the frame to the clock: at 0.25 s it must be 2, as 0.2 <=
        // 0.25 < 0.3.
        EXPECT_LE(f / double(kFps), player->time() + 1e-9) << "a frame ahead of the clock";
        EXPECT_GT((f + 1) / double(kFps), player->time()) << "a frame left behind";
        EXPECT_EQ(FrameOf(player->texture()), f);
        // The version must change exactly when the frame number does, so a step that stays on the
        // same frame leaves it alone.
        EXPECT_EQ(player->frameVersion() != version, f != lastFrame);
        version = player->frameVersion();
        lastFrame = f;
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(VideoPlayerTest, EndEventAtTheClipsLength) {
    player->url = "file://" + clip;
    player->Play();
    engine.Step(0.05f); // prepared: the clock starts here
    int steps = 0;
    // The cap of 100 steps keeps a player that never raises its end from hanging the test.
    while (ends == 0 && steps < 100) {
        engine.Step(0.05f);
        ++steps;
    }
    EXPECT_EQ(steps, 20); // 20 x 0.05 s = the clip's 1 s
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 1.0);
    EXPECT_EQ(player->frame(), kFrames - 1);
    engine.RunFrames(10, 0.05f);
    // More frames after the end must not raise the event again.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(FrameOf(player->texture()), kFrames - 1); // the last picture stays
}

TEST_F(VideoPlayerTest, LoopingRaisesTheEndEachTimeRound) {
    player->url = clip;
    player->isLooping = true;
    player->Play();
    engine.Step(0.1f);
    engine.RunFrames(25, 0.1f); // 2.5 s
    // The clock passes the clip's end at 1 s and 2 s, and the half second left over is carried
    // into the third round, which is frame 5.
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.5, 1e-4);
    EXPECT_EQ(player->frame(), 5);
    EXPECT_EQ(FrameOf(player->texture()), 5);
}

TEST_F(VideoPlayerTest, PauseSeekAndStop) {
    player->url = clip;
    player->Play();
    engine.Step(0.1f);
    engine.RunFrames(3, 0.1f);
    player->Pause();
    engine.RunFrames(5, 0.1f);
    EXPECT_NEAR(player->time(), 0.3, 1e-4);
    EXPECT_EQ(player->frame(), 3);
    // Rewind and play again, as an intro does.
    player->SetTime(0);
    EXPECT_EQ(player->frame(), 0);
    player->SetTime(0.75);
    // A seek shows the frame that covers the time, 0.75 * 10 = 7.5 and so frame 7. It takes effect
    // at once, even while paused and without an engine step.
    EXPECT_EQ(player->frame(), 7);
    EXPECT_EQ(FrameOf(player->texture()), 7);
    player->Play();
    engine.RunFrames(2, 0.1f);
    // Playing goes on from the seek: 0.75 + 0.2 = 0.95 s, still short of the end, so no end event
    // is due.
    EXPECT_EQ(player->frame(), 9);
    player->Stop();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(player->time(), 0);
    // A time set before preparing is where playing starts.
    player->SetTime(0.5);
    player->Play();
    engine.Step(0.1f);
    EXPECT_EQ(player->frame(), 5);
    EXPECT_EQ(ends, 0);
}

TEST_F(VideoPlayerTest, MissingAndBrokenFilesReportAnError) {
    {
        // The inner block closes the stream, so all the bytes are on disk before the player opens
        // the file. They come from a formula, which makes each run the same.
        std::ofstream junk(dir / "broken.mp4", std::ios::binary);
        for (int i = 0; i < 4096; ++i) junk.put(static_cast<char>((i * 7919) & 255));
    }
    const std::string cases[] = {dir / "missing.mp4", dir / "broken.mp4", "", "https://example.com/v.mp4"};
    for (const std::string& url : cases) {
        errors.clear();
        // Declared inside the loop so that each case has to log its own line and cannot pass on
        // the one before.
        LogCapture log;
        player->url = url;
        player->Play();
        engine.Step(0.1f);
        EXPECT_EQ(errors.size(), 1u) << url;
        EXPECT_FALSE(player->isPlaying()) << url;
        EXPECT_FALSE(player->isPrepared()) << url;
        EXPECT_TRUE(log.Contains("VideoPlayer on 'Screen'")) << url;
        engine.RunFrames(3, 0.1f);
        // A failed open is reported once and not tried again on later frames.
        EXPECT_EQ(errors.size(), 1u) << url;
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(VideoPlayerTest, EndListenerMayDestroyThePlayer) {
    player->url = clip;
    Ref<GameObject> screen(player->gameObject());
    // The listener destroys the player while the player is still raising the event, so the player
    // must survive that call without using its own state. The 1.5 s of steps run past the end, and
    // the fixture's player pointer must not be used afterwards.
    player->loopPointReached.Add([](VideoPlayer* p) { DestroyImmediate(p->gameObject()); });
    player->Play();
    engine.RunFrames(30, 0.05f);
    // The Ref tests false once its object has been destroyed, which shows that the listener ran.
    EXPECT_FALSE(screen);
}

TEST(IntroClipTest, TheShippedIntroPlaysToItsEnd) {
    Engine engine;
    auto* player = GameObject::Create("Intro")->AddComponent<VideoPlayer>();
    player->url = std::string(TINYVALE_SOURCE_DIR) + "/assets/Video/intro.mp4";
    int ends = 0;
    player->loopPointReached.Add([&](VideoPlayer*) { ++ends; });
    engine.Step(1.f / 30); // plays on its own at Start
    ASSERT_TRUE(player->isPrepared());
    EXPECT_EQ(player->width(), 1280);
    EXPECT_EQ(player->height(), 720);
    EXPECT_GE(player->length(), 3.0);
    EXPECT_LE(player->length(), 4.0);
    // Stops about 0.1 s short of the end, where no event may have come yet; the 0.2 s that follow
    // cross it.
    engine.RunFor(static_cast<float>(player->length()) - 0.1f, 1.f / 30);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(player->isPlaying());
    engine.RunFor(0.2f, 1.f / 30);
    EXPECT_EQ(ends, 1);
}

TEST_F(VideoPlayerTest, CopiesKeepTheSettingsButNotTheListeners) {
    player->url = clip;
    player->isLooping = true;
    GameObject* copy = Instantiate(player->gameObject());
    auto* other = copy->GetComponent<VideoPlayer>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->url, clip);
    EXPECT_TRUE(other->isLooping);
    EXPECT_FALSE(other->playOnAwake);
    // The source has a listener from SetUp, so an empty list here means it was dropped in copying.
    EXPECT_TRUE(other->loopPointReached.Empty());
}
