// The workshop's motors and sand clock: the spin ramp, the fan's flaps, the record player's quick taps
// and the sand clock's run.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"
#include "Tinyvale/Games/BusyBoard/Common/DialBase.h"
#include "Tinyvale/Games/BusyBoard/MotorToys/MotorToys.h"
#include "Tinyvale/Games/BusyBoard/Workshop/WorkshopToys.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using BusyBoard::Common::Scripts::BoardFrame;
using BusyBoard::Common::Scripts::SpinRamp;
using BusyBoard::Scripts::SandClock::SandClockController;
using engine::Vec3;

TEST(SpinRamp, StepsTowardsItsTargetAndLandsOnIt) {
    struct Case {
        float from, to, step;
        std::vector<float> steps;
    };
    const Case cases[] = {
        {0, 450, 100, {100, 200, 300, 400, 450}},
        {450, 0, 100, {350, 250, 150, 50, 0}},
        {230, 200, 100, {200}},
        {0, 0, 100, {0}},
    };
    for (const Case& c : cases) {
        float speed = c.from;
        std::vector<float> got;
        do {
            speed = SpinRamp::Next(speed, c.to, c.step);
            got.push_back(speed);
        } while (speed != c.to);
        EXPECT_EQ(got, c.steps) << c.from << " to " << c.to;
    }
}

struct WorkshopMotorToysTest : boardtest::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        MakeBoard([](const BoardFrame& f) { BusyBoard::Workshop::AddMotorsAndSandClock(f, 0); });
        FinishIntro();
    }
    template <class T> T* Find(const char* toy) { return frame.gamesParent->Find(toy)->gameObject()->GetComponentInChildren<T>(); }
    void Tap(Vec3 at) {
        Press(at, 0.001f);
        Release(at, 0.001f);
    }
};

TEST_F(WorkshopMotorToysTest, TheFanSpinsUpInStepsAsItsFlapsOpenAndIgnoresTapsMeanwhile) {
    auto* fan = Find<FanController>("Fan");
    auto* blades = fan->_fanRigidBody.get();
    auto* hum = fan->_fanAudioSource.get();
    ASSERT_FLOAT_EQ(fan->fanAcceleration, 100);
    ASSERT_FLOAT_EQ(fan->fanMaxSpeed, 450);
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_EQ(hum->pitch(), 0.f);
    Vec3 at = fan->transform()->position();
    Tap(at);
    // The first step comes with the tap, then one every tenth of a second.
    std::vector<float> spins{blades->angularVelocity()};
    for (int i = 0; i < 5; ++i) {
        engine->RunFor(0.1f, 0.1f / 4);
        spins.push_back(blades->angularVelocity());
    }
    const float expected[] = {100, 200, 300, 400, 450, 450};
    ASSERT_EQ(spins.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(spins[i], expected[i], 0.01f) << i;
    EXPECT_FLOAT_EQ(hum->pitch(), 1.f);
    // A tap while the flaps still move is ignored.
    EXPECT_FALSE(fan->isReady);
    Tap(at);
    Seconds(0.3f);
    EXPECT_NEAR(blades->angularVelocity(), 450, 0.01f);
    Seconds(0.3f);
    EXPECT_TRUE(fan->isReady);
    EXPECT_TRUE(fan->isOpen);
    for (auto& flap : fan->flaps) EXPECT_NEAR(flap->localScale().y, 1, 1e-3f);
    // The next tap closes the flaps and runs it down to a stop.
    Tap(at);
    Seconds(1.2f);
    EXPECT_EQ(blades->angularVelocity(), 0.f);
    EXPECT_EQ(hum->pitch(), 0.f);
    EXPECT_FALSE(fan->isOpen);
    for (auto& flap : fan->flaps) EXPECT_NEAR(flap->localScale().y, 4.5f, 1e-3f);
    EXPECT_EQ(Events().size(), 2u);
}

TEST_F(WorkshopMotorToysTest, TwoQuickTapsOnTheRecordPlayerLeaveItAsItsStateSays) {
    auto* player = Find<RecordingController>("RecordPlayer");
    auto* disc = player->_fanRigidBody.get();
    auto* music = player->_middleAudioSource.get();
    Vec3 at = player->transform()->position();
    Tap(at);
    EXPECT_FALSE(player->isOpen);
    EXPECT_TRUE(player->_startAudioSource->isPlaying());
    Seconds(0.25f);
    EXPECT_GT(disc->angularVelocity(), 0.f);
    Tap(at); // stopped again before it reached full speed
    EXPECT_TRUE(player->isOpen);
    Seconds(2);
    EXPECT_EQ(disc->angularVelocity(), 0.f);
    EXPECT_EQ(music->pitch(), 0.f);
    // And started once more, it plays at full speed with the music at its own pitch.
    Tap(at);
    Seconds(2);
    EXPECT_NEAR(disc->angularVelocity(), player->fanMaxSpeed, 0.01f);
    EXPECT_FLOAT_EQ(music->pitch(), 1.f);
    EXPECT_EQ(Events().size(), 3u);
}

TEST_F(WorkshopMotorToysTest, TheSandClockTurnsThenRunsItsStreamForItsTimeAndTakesNoTapsMeanwhile) {
    auto* clock = Find<SandClockController>("SandClock");
    ASSERT_FLOAT_EQ(clock->time, 10);
    auto* stream = clock->sandDots.get();
    Vec3 at = clock->transform()->position();
    const float streamScale = stream->transform()->localScale().y;
    Tap(at);
    EXPECT_FALSE(clock->isClockReady);
    EXPECT_EQ(Events().size(), 1u);
    // The turn: a second, the stream not yet growing.
    Seconds(0.9f);
    EXPECT_NEAR(stream->size.y, 0.01f, 1e-4f);
    Seconds(0.15f);
    EXPECT_NEAR(BusyBoard::Common::Scripts::WorldAngle(clock->transform()), 180, 0.5f);
    EXPECT_FLOAT_EQ(stream->transform()->localScale().y, -streamScale); // falling the new way
    // Then 0.1 taller every tenth of a second.
    const float h0 = stream->size.y;
    engine->RunFor(1.0f, 0.1f / 4);
    EXPECT_NEAR(stream->size.y - h0, 1.0f, 0.15f);
    // A tap during the run changes nothing.
    Tap(at);
    EXPECT_EQ(Events().size(), 1u);
    EXPECT_NEAR(BusyBoard::Common::Scripts::WorldAngle(clock->transform()), 180, 0.5f);
    // The run ends after its ten seconds: the stream is cut back and the clock is ready.
    Wait(8.5f);
    EXPECT_FALSE(clock->isClockReady);
    EXPECT_GT(stream->size.y, 9.f);
    Wait(0.6f);
    EXPECT_TRUE(clock->isClockReady);
    EXPECT_NEAR(stream->size.y, 0.01f, 1e-4f);
    // The bulbs swapped: the one that filled will empty on the next turn.
    for (auto& bulb : clock->sandLevelControllers) EXPECT_EQ(bulb->isFilling, bulb->gameObject()->name == "BottomBulb");
    Tap(at);
    EXPECT_EQ(Events().size(), 2u);
    Wait(1.2f);
    EXPECT_NEAR(BusyBoard::Common::Scripts::WorldAngle(clock->transform()), 0, 0.5f);
}

} // namespace
