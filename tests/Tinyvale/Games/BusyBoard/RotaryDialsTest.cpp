// The turning dials: clock hand, valve, oven knob, gears and the emotion dial, and their looped sound.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"
#include "Tinyvale/Games/BusyBoard/Common/DialBase.h"
#include "Tinyvale/Games/BusyBoard/RotaryDials/RotaryDialToys.h"
#include "Tinyvale/Games/BusyBoard/RotaryDials/RotaryDials.h"
#include "Tinyvale/Games/BusyBoard/Spinners/MouseFollowRotater.h"
#include "engine/audio/SoundSynth.h"
#include "engine/physics/Collider2D.h"

namespace {

using BusyBoard::Common::Scripts::BoardFrame;
using BusyBoard::Common::Scripts::LocalAngle;
using BusyBoard::Common::Scripts::WorldAngle;

struct RotaryDialsTest : boardtest::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        MakeBoard([](const BoardFrame& f) {
            BusyBoard::RotaryDials::AddClock(f, 0, {-6, 2});
            BusyBoard::RotaryDials::AddOvenKnob(f, 0, {-6, -2.6f});
            BusyBoard::RotaryDials::AddGears(f, 0, {0, 0});
            BusyBoard::RotaryDials::AddValve(f, 0, {6, 2.2f});
            BusyBoard::RotaryDials::AddEmotionDial(f, 0, {6, -2.5f});
        });
        FinishIntro();
    }
    template <class T> T* Find(const char* toy) {
        return frame.gamesParent->Find(toy)->gameObject()->GetComponentInChildren<T>();
    }
    static engine::Vec3 Around(engine::Vec3 c, float radius, float degrees) {
        float a = degrees * engine::kDeg2Rad;
        return {c.x + radius * std::cos(a), c.y + radius * std::sin(a), c.z};
    }
    // Presses near the centre at `fromDeg`, moves out along that line (the drag begins without turning),
    // then sweeps round to `toDeg` in steps of at most 10 degrees.
    void Turn(engine::Vec3 centre, float fromDeg, float toDeg, bool release = true) {
        Press(Around(centre, 0.6f, fromDeg));
        MoveTo(Around(centre, 1.4f, fromDeg));
        int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(toDeg - fromDeg) / 10.f)));
        for (int i = 1; i <= steps; ++i) MoveTo(Around(centre, 1.4f, fromDeg + (toDeg - fromDeg) * i / steps));
        if (release) Release(Around(centre, 1.4f, toDeg));
    }
    bool ChannelPlaying() { return Channel()->isPlaying(); }
};

TEST_F(RotaryDialsTest, TheClockHandPointsAtTheFingerAndTicksWhileItMoves) {
    auto* hand = Find<ClockHandController>("Clock");
    engine::Vec3 c = hand->transform()->parent()->parent()->position();
    Turn(c, 90, 0, false);
    EXPECT_NEAR(WorldAngle(hand->transform()->parent()), 270, 0.5f); // pointing right: a quarter clockwise
    EXPECT_TRUE(ChannelPlaying());
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].parameters[1].value, engine::AnalyticsParameter("Game_Name", "Clock").value);
    Seconds(0.2f); // the finger rests: the tick pauses
    EXPECT_FALSE(ChannelPlaying());
    Release(Around(c, 1.4f, 0));
}

TEST_F(RotaryDialsTest, TheValveStopsAtBothEndsOfItsTwoTurnsAndHushesATenthLater) {
    auto* valve = Find<ValveController>("Valve");
    engine::Vec3 c = valve->transform()->position();
    EXPECT_FLOAT_EQ(valve->currentRotationValue, -360);
    // Four fifths of a turn clockwise, then on past the end at -720 with the finger still moving.
    Turn(c, 90, 90 - 300, false);
    EXPECT_NEAR(valve->currentRotationValue, -660, 0.5f);
    EXPECT_TRUE(ChannelPlaying());
    for (int i = 1; i <= 12; ++i) MoveTo(Around(c, 1.4f, -210 - 10.f * i));
    EXPECT_FLOAT_EQ(valve->currentRotationValue, -720);
    EXPECT_FALSE(ChannelPlaying()); // the last steps kept nothing alive
    Release(Around(c, 1.4f, -330));
    // Back the other way it stops at 0.
    Turn(c, 90, 90 + 400);
    EXPECT_NEAR(valve->currentRotationValue, -320, 0.5f);
    Turn(c, 90, 90 + 400);
    EXPECT_FLOAT_EQ(valve->currentRotationValue, 0);
}

TEST_F(RotaryDialsTest, APauseDueAfterADragEndsNeverReachesASoundStartedThen) {
    // Each dial in turn: drag, let go, and another toy starts its loop at once.
    struct Case {
        const char* toy;
        engine::Transform* centre;
    };
    const Case cases[] = {
        {"Clock", Find<ClockHandController>("Clock")->transform()->parent()->parent()},
        {"Valve", Find<ValveController>("Valve")->transform()},
        {"Gears", Find<GearController>("Gears")->transform()},
        {"OvenKnob", Find<VolumeKnobController>("OvenKnob")->transform()},
        {"EmotionDial", Find<EmoteCircleHandler>("EmotionDial")->transform()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toy);
        Turn(c.centre->position(), 90, 70);
        app->PlaySoundWithLoop(engine::SoundSynth::Get("water_spray"));
        Seconds(0.2f);
        EXPECT_TRUE(ChannelPlaying());
        app->StopSound();
        Wait(3); // the knob's return and the dial's settling
    }
}

TEST_F(RotaryDialsTest, TheOvenKnobWindsClockwiseOnlyAndRunsBackWithADing) {
    auto* knob = Find<VolumeKnobController>("OvenKnob");
    engine::Vec3 c = knob->transform()->position();
    EXPECT_FLOAT_EQ(knob->min, -160);
    EXPECT_FLOAT_EQ(knob->max, 0);
    // Counter-clockwise from rest: nothing moves; let go at 0, no return and no ding.
    Turn(c, 90, 150);
    EXPECT_NEAR(LocalAngle(knob->transform()), 0, 1e-3f);
    Wait(0.6f);
    EXPECT_TRUE(knob->_collider->enabled());
    EXPECT_FALSE(ChannelPlaying());
    // Clockwise past the end stops at -160.
    Turn(c, 90, -120);
    EXPECT_NEAR(LocalAngle(knob->transform()), 200, 0.01f);
    EXPECT_FALSE(knob->_collider->enabled()); // closed to touches while it returns
    Seconds(0.45f);
    EXPECT_NEAR(LocalAngle(knob->transform()), 200, 0.01f);
    Seconds(0.1f);
    EXPECT_TRUE(ChannelPlaying()); // the ding
    Wait(2.1f);
    EXPECT_NEAR(BusyBoard::Common::Scripts::Angle180(LocalAngle(knob->transform())), 0, 0.01f);
    EXPECT_TRUE(knob->_collider->enabled());
}

TEST_F(RotaryDialsTest, GearsFollowTheDraggedOneWithNeighboursTurningTheOtherWay) {
    auto* manager = GearGameManager::Instance();
    ASSERT_EQ(manager->gears.size(), 4u);
    std::vector<GearController*> g;
    for (auto& r : manager->gears) g.push_back(r.get());
    g[0]->speedFactor = 1;
    g[2]->speedFactor = 2;
    manager->gears.resize(3);
    // The middle one at 30: the first and third at -30 times their factor.
    manager->UpdateOtherGears(g[1], engine::Quat::Euler(0, 0, 30));
    EXPECT_NEAR(WorldAngle(g[0]->transform()), 330, 0.01f);
    EXPECT_NEAR(WorldAngle(g[2]->transform()), 300, 0.01f);
    // The first at 30: the third, of the same parity, at +30 times its factor.
    manager->UpdateOtherGears(g[0], engine::Quat::Euler(0, 0, 30));
    EXPECT_NEAR(WorldAngle(g[2]->transform()), 60, 0.01f);
    EXPECT_NEAR(WorldAngle(g[1]->transform()), 330, 0.01f);
}

TEST_F(RotaryDialsTest, DraggingAGearTurnsItUnderTheFingerAndTheTrainFollows) {
    auto* manager = GearGameManager::Instance();
    GearController* blue = manager->gears[1].get();
    engine::Vec3 c = blue->transform()->position();
    Turn(c, 90, 60);
    EXPECT_NEAR(WorldAngle(blue->transform()), 330, 0.5f);
    for (size_t i = 0; i < manager->gears.size(); ++i)
        EXPECT_NEAR(WorldAngle(manager->gears[i]->transform()), i % 2 ? 330 : 30, 0.5f) << i;
}

TEST_F(RotaryDialsTest, TheEmotionDialMovesOnPastFortyFiveDegreesAndFallsBackShortOfIt) {
    auto* dial = Find<EmoteCircleHandler>("EmotionDial");
    engine::Vec3 c = dial->transform()->position();
    Turn(c, 90, 50); // 40 clockwise: falls back to 0
    Wait(0.4f);
    EXPECT_FLOAT_EQ(dial->currentRotationValue, 0);
    EXPECT_NEAR(BusyBoard::Common::Scripts::Angle180(LocalAngle(dial->transform())), 0, 0.01f);
    Turn(c, 90, 40); // 50 clockwise: on to 270
    EXPECT_FALSE(dial->_collider->enabled()); // closed while it settles
    Wait(0.4f);
    EXPECT_FLOAT_EQ(dial->currentRotationValue, 270);
    EXPECT_NEAR(LocalAngle(dial->transform()), 270, 0.01f);
    EXPECT_TRUE(dial->_collider->enabled());
    EXPECT_TRUE(ChannelPlaying()); // the face's own sound
    // A drag never turns it past the neighbouring faces.
    Turn(c, 90, -100, false);
    EXPECT_NEAR(LocalAngle(dial->transform()), 180, 0.01f);
    Release(Around(c, 1.4f, -100));
    Wait(0.4f);
    EXPECT_FLOAT_EQ(dial->currentRotationValue, 180);
    // A tap steps one face clockwise: 180 to 90, and 0 to 270.
    Press(c);
    Release(c);
    Wait(0.4f);
    EXPECT_FLOAT_EQ(dial->currentRotationValue, 90);
    dial->SetRotation(0);
    Wait(0.4f);
    Press(c);
    Release(c);
    Wait(0.4f);
    EXPECT_FLOAT_EQ(dial->currentRotationValue, 270);
}

TEST(GearArt, NeighbouringGearsHaveTeethInEachOthersGaps) {
    // Teeth of an unturned gear at 90 + k*36 degrees; a neighbour along `line` mirrors them through the
    // contact point, half a pitch on.
    for (float line : {0.f, 30.f, -30.f, 90.f}) {
        for (float a : {0.f, 7.f, 18.f}) {
            float b = BusyBoard::RotaryDials::MeshingGearRotation(a, line, 10);
            // A's tooth nearest the contact point, and B's tooth nearest the same point from its side.
            float toothA = 90 + a, toothB = 90 + b;
            float offA = std::remainder(line - toothA, 36.f);
            float offB = std::remainder(line + 180 - toothB, 36.f);
            // Mirrored offsets half a pitch apart: A's tooth meets B's gap.
            EXPECT_NEAR(std::fabs(std::remainder(offA + offB, 36.f)), 18, 1e-3f) << line << " " << a;
        }
    }
}

} // namespace
