// The workshop's spinners and sliders: the free rotater and its brake, the flick spinner's hum, the
// steering wheel, the top, the latch, the zip and the car on its road.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"
#include "Tinyvale/Games/BusyBoard/Common/DialBase.h"
#include "Tinyvale/Games/BusyBoard/Spinners/MouseFollowRotater.h"
#include "Tinyvale/Games/BusyBoard/Spinners/Spinners.h"
#include "Tinyvale/Games/BusyBoard/Workshop/WorkshopToys.h"
#include "core/PrefsHandler.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Transform.h"
#include "engine/path/CurvePath.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using BusyBoard::Common::Scripts::BoardFrame;
using engine::Vec3;

struct WorkshopSpinnersTest : boardtest::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        MakeBoard([](const BoardFrame& f) { BusyBoard::Workshop::AddSpinnersAndSliders(f, 0); });
        FinishIntro();
    }
    template <class T> T* Find(const char* toy) { return frame.gamesParent->Find(toy)->gameObject()->GetComponentInChildren<T>(); }
    static Vec3 Around(Vec3 c, float radius, float degrees) {
        float a = degrees * engine::kDeg2Rad;
        return {c.x + radius * std::cos(a), c.y + radius * std::sin(a), c.z};
    }
    // Sweeps a finger round `centre` from `fromDeg` by `sweep` degrees in steps of `step`.
    void Sweep(Vec3 centre, float fromDeg, float sweep, float step, bool release = true) {
        Press(Around(centre, 0.5f, fromDeg));
        MoveTo(Around(centre, 1.1f, fromDeg));
        int steps = static_cast<int>(std::ceil(std::fabs(sweep) / step));
        for (int i = 1; i <= steps; ++i) MoveTo(Around(centre, 1.1f, fromDeg + sweep * i / steps));
        if (release) Release(Around(centre, 1.1f, fromDeg + sweep));
    }
    engine::Rigidbody2D* WheelBody() { return Find<MouseFollowRotater>("Wheel")->GetComponent<engine::Rigidbody2D>(); }
};

TEST(MouseFollowRotaterPitch, FollowsTheSpinAndIsSilentBelowATwentiethOfTheTopSpin) {
    struct Case {
        float spin, pitch;
    };
    const float top = MouseFollowRotater::maxAngularVelocity;
    const Case cases[] = {{0, 0}, {40, 0}, {-42.9f, 0}, {43.5f, 43.5f / top + 0.6f}, {-430, 430 / top + 0.6f}, {top, 1.6f}, {-top, 1.6f}};
    for (const Case& c : cases) EXPECT_NEAR(MouseFollowRotater::PitchFor(c.spin, 0.05f), c.pitch, 1e-4f) << c.spin;
}

TEST_F(WorkshopSpinnersTest, AHardSpunWheelKeepsToItsTopSpinAndItsHumToPitchOnePointSix) {
    auto* rotater = Find<MouseFollowRotater>("Wheel");
    auto* source = rotater->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(rotater->freeRotation);
    Vec3 c = rotater->transform()->position();
    for (int turn = 0; turn < 3; ++turn) Sweep(c, 90, -720, 40);
    engine->Step(apptest::kFrame);
    const float top = MouseFollowRotater::maxAngularVelocity;
    EXPECT_GT(std::fabs(WheelBody()->angularVelocity()), top * 0.9f);
    EXPECT_LE(std::fabs(WheelBody()->angularVelocity()), top + 0.01f);
    EXPECT_LE(source->pitch(), 1.6f + 1e-4f);
    EXPECT_GT(source->pitch(), 1.5f);
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().back().parameters[1].value, engine::AnalyticsParameter("Game_Name", "Wheel").value);
    // Left alone it slows down, and falls silent before it stops.
    for (int i = 0; i < 300 && std::fabs(WheelBody()->angularVelocity()) > 30; ++i) engine->Step(0.05f);
    EXPECT_EQ(source->pitch(), 0.f);
}

TEST_F(WorkshopSpinnersTest, APressThatIsNotADragWithinAQuarterSecondBrakesTheWheel) {
    auto* rotater = Find<MouseFollowRotater>("Wheel");
    Vec3 c = rotater->transform()->position();
    auto spinUp = [&] {
        Sweep(c, 90, -360, 30);
        Seconds(0.1f);
        ASSERT_GT(std::fabs(WheelBody()->angularVelocity()), 100.f);
    };
    // A tap: lifted at once, yet the wheel stops dead a quarter second after the press and stays locked.
    spinUp();
    Press(c + Vec3{0.3f, 0, 0});
    Release(c + Vec3{0.3f, 0, 0});
    Seconds(0.15f);
    EXPECT_GT(std::fabs(WheelBody()->angularVelocity()), 50.f);
    Seconds(0.15f);
    EXPECT_EQ(WheelBody()->angularVelocity(), 0.f);
    EXPECT_TRUE(WheelBody()->freezeRotation());
    Seconds(0.5f);
    EXPECT_TRUE(WheelBody()->freezeRotation());
    // A drag start unlocks it again and it spins.
    spinUp();
    EXPECT_FALSE(WheelBody()->freezeRotation());
    // A held press brakes too, and its release unlocks.
    Press(c + Vec3{0.3f, 0, 0});
    Seconds(0.3f);
    EXPECT_EQ(WheelBody()->angularVelocity(), 0.f);
    Release(c + Vec3{0.3f, 0, 0});
    EXPECT_FALSE(WheelBody()->freezeRotation());
    // A press that becomes a drag within the quarter second does not brake.
    spinUp();
    Sweep(c, 0, -60, 20, false);
    Seconds(0.3f);
    EXPECT_GT(std::fabs(WheelBody()->angularVelocity()), 50.f);
    Release(Around(c, 1.1f, -60));
}

TEST_F(WorkshopSpinnersTest, TheFlickSpinnerHumsWithItsSpinButNotWithTheSoundsOff) {
    auto* hum = Find<RotaryAudioPlayer>("FidgetSpinner");
    auto* source = hum->GetComponent<engine::AudioSource>();
    auto* body = hum->GetComponent<engine::Rigidbody2D>();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->mute());
    EXPECT_EQ(source->pitch(), 0.f);
    // Dragged to the left of where the drag began: counter-clockwise, pushed at every drag event.
    Vec3 c = hum->transform()->position();
    Drag(c, c + Vec3{-1.2f, 0, 0}, 12);
    EXPECT_GT(body->angularVelocity(), 20.f);
    EXPECT_NEAR(source->pitch(), std::fabs(body->angularVelocity()) / hum->maxAngularVelocity, 0.05f);
    Drag(c, c + Vec3{1.2f, 0, 0}, 40);
    EXPECT_LT(body->angularVelocity(), 0.f);

    // A spinner made while the sounds are off keeps its own source muted.
    KidsAppPlugin::PrefsHandler::SetPrefValue(KidsAppPlugin::PrefsAttribute::SoundsStatus, false);
    MakeBoard([](const BoardFrame& f) { BusyBoard::Workshop::AddSpinnersAndSliders(f, 1); });
    KidsAppPlugin::PrefsHandler::SetPrefValue(KidsAppPlugin::PrefsAttribute::SoundsStatus, true);
    for (auto* player : frame.gamesParent->gameObject()->GetComponentsInChildren<RotaryAudioPlayer>())
        EXPECT_TRUE(player->GetComponent<engine::AudioSource>()->mute());
    for (auto* rotater : frame.gamesParent->gameObject()->GetComponentsInChildren<MouseFollowRotater>())
        EXPECT_TRUE(rotater->GetComponent<engine::AudioSource>()->mute());
}

TEST_F(WorkshopSpinnersTest, TheSteeringWheelTurnsAgainstTheFingersSidewaysMovement) {
    auto* wheel = Find<SteeringRotate>("SteeringWheel");
    Vec3 c = wheel->transform()->position();
    Press(c);
    engine::Vec2 from = Screen(c);
    // 30 pixels to the right: Mouse X is 3, so a turn of -3 x 300 x pi / 180 degrees.
    engine::Input::InjectPointer(0, engine::TouchPhase::Moved, from + engine::Vec2{30, 0});
    engine->Step(apptest::kFrame);
    EXPECT_NEAR(BusyBoard::Common::Scripts::Angle180(BusyBoard::Common::Scripts::WorldAngle(wheel->transform())),
                -3 * 300 * engine::kPi / 180, 0.01f);
    engine->Step(apptest::kFrame); // held still: no further turn
    EXPECT_NEAR(BusyBoard::Common::Scripts::Angle180(BusyBoard::Common::Scripts::WorldAngle(wheel->transform())),
                -3 * 300 * engine::kPi / 180, 0.01f);
    engine::Input::InjectPointer(0, engine::TouchPhase::Ended, from + engine::Vec2{30, 0});
    engine->Step(apptest::kFrame);
    // A finger that did not press on the wheel turns nothing.
    Press(c + Vec3{3, 0, 0});
    MoveTo(c + Vec3{0, 0, 0});
    Release(c);
    EXPECT_NEAR(BusyBoard::Common::Scripts::Angle180(BusyBoard::Common::Scripts::WorldAngle(wheel->transform())),
                -3 * 300 * engine::kPi / 180, 0.01f);
}

TEST_F(WorkshopSpinnersTest, TwoTapsOnTheTopReverseItAtFullSpeedAndItSlowsToAStopInTenSeconds) {
    auto* top = Find<RotateObjectAndSlowDown>("SpinningTop");
    auto* source = top->audioSource.get();
    Vec3 c = top->transform()->position();
    Press(c);
    Release(c);
    EXPECT_FALSE(top->isRotatingForward); // the first tap spins it clockwise
    Seconds(0.5f);
    EXPECT_NEAR(top->speed, 190, 1);
    EXPECT_TRUE(source->isPlaying());
    float before = BusyBoard::Common::Scripts::WorldAngle(top->transform());
    Press(c);
    EXPECT_TRUE(top->isRotatingForward);
    EXPECT_NEAR(top->speed, 200, 4);
    Release(c);
    Seconds(0.5f);
    // Now turning counter-clockwise: about 97 degrees in that half second.
    float turned = BusyBoard::Common::Scripts::Angle180(BusyBoard::Common::Scripts::WorldAngle(top->transform()) - before);
    EXPECT_GT(turned, 80);
    EXPECT_LT(turned, 110);
    Seconds(9.7f);
    EXPECT_EQ(top->speed, 0.f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->pitch(), top->minPitch, 0.02f);
}

TEST_F(WorkshopSpinnersTest, TheLatchFollowsTheFingerWithinItsTravel) {
    auto* latch = Find<DoorLockController>("DoorLatch");
    auto x = [&] { return latch->transform()->localPosition().x; };
    EXPECT_EQ(x(), 0.f);
    // Far to the left: it stops at the end of its travel.
    Vec3 start = latch->transform()->position();
    Press(start);
    for (int i = 1; i <= 10; ++i) MoveTo(start + Vec3{-0.3f * i, 0, 0});
    EXPECT_FLOAT_EQ(x(), DoorLockController::DELTA_X);
    Release(start + Vec3{-3, 0, 0});
    // From there it follows the finger's offset since the drag began, however many events repeat it.
    Vec3 bolt = latch->transform()->position();
    Press(bolt);
    MoveTo(bolt + Vec3{-0.5f, 0, 0}); // past the drag threshold: the drag begins here
    ASSERT_FLOAT_EQ(x(), -1.1f);
    MoveTo(bolt + Vec3{-0.2f, 0, 0});
    EXPECT_NEAR(x(), -0.8f, 1e-3f);
    MoveTo(bolt + Vec3{-0.2f, 0, 0});
    EXPECT_NEAR(x(), -0.8f, 1e-3f);
    MoveTo(bolt + Vec3{-0.4f, 0, 0});
    EXPECT_NEAR(x(), -1.0f, 1e-3f);
    MoveTo(bolt + Vec3{3, 0, 0});
    EXPECT_FLOAT_EQ(x(), 0.f);
    Release(bolt + Vec3{3, 0, 0});
}

TEST_F(WorkshopSpinnersTest, TheZipClicksOncePerTenthOfItsTravelAndCatchesUpAfterAJump) {
    auto* zip = Find<ZipController>("Zip");
    const float left = zip->leftPoint->position().x, right = zip->rightPoint->position().x;
    Vec3 pull = zip->transform()->position() + Vec3{0, -0.4f, 0};
    int clicks = 0;
    float last = zip->currentSoundPercent;
    auto count = [&] {
        if (zip->currentSoundPercent != last) ++clicks;
        last = zip->currentSoundPercent;
    };
    // Small steps from the left end to the right end: nine clicks, at 0.1 ... 0.9, higher towards the right.
    Press(pull);
    const int steps = 100;
    float lastPitch = 0;
    for (int i = 1; i <= steps; ++i) {
        MoveTo({left + (right - left) * i / steps, pull.y, pull.z});
        if (zip->currentSoundPercent != last) {
            EXPECT_GT(Channel()->pitch(), lastPitch);
            lastPitch = Channel()->pitch();
        }
        count();
    }
    EXPECT_EQ(clicks, 9);
    EXPECT_NEAR(zip->transform()->position().x, right, 1e-3f);
    Release({right, pull.y, pull.z});
    EXPECT_EQ(Events().size(), 1u);

    // Back to the left in one jump: one click, then the next events catch up one tenth each.
    clicks = 0;
    Press({right, pull.y, pull.z});
    MoveTo({right - 0.2f, pull.y, pull.z});
    count();
    MoveTo({left, pull.y, pull.z});
    count();
    EXPECT_LE(clicks, 2);
    for (int i = 0; i < 12; ++i) {
        MoveTo({left + 0.001f * (i % 2), pull.y, pull.z});
        count();
    }
    EXPECT_EQ(clicks, 9);
    EXPECT_NEAR(zip->currentSoundPercent, 0.f, 1e-4f);
    Release({left, pull.y, pull.z});
}

TEST_F(WorkshopSpinnersTest, TheCarFollowsItsRoadFacingTheWayItIsPushedAndTooFarAwayOnlySounds) {
    auto* car = Find<VehicleController>("ToyCar");
    engine::CurvePath* road = car->curvePath.get();
    ASSERT_NEAR(road->GetClosestDistanceAlongPath(car->transform()->position()), 0, 0.01f);
    // Pushed forwards along the road in small steps: it stays on it and faces along it.
    Press(car->transform()->position());
    for (int i = 1; i <= 20; ++i) {
        Vec3 p = road->GetPointAtDistance(0.2f * i) + Vec3{0.15f, 0.1f, 0};
        MoveTo(p);
    }
    float at = road->GetClosestDistanceAlongPath(car->transform()->position());
    EXPECT_NEAR(at, 4.0f, 0.2f);
    Vec3 onRoad = road->GetPointAtDistance(at);
    EXPECT_NEAR(car->transform()->position().x, onRoad.x, 0.02f);
    EXPECT_NEAR(car->transform()->position().y, onRoad.y, 0.02f);
    Vec3 forward = road->GetDirectionAtDistance(at);
    EXPECT_GT(Vec3::Dot(car->transform()->up(), forward), 0.95f);
    EXPECT_TRUE(Channel()->isPlaying());
    // A finger far along the road from the car moves nothing, but the engine still sounds.
    Vec3 was = car->transform()->position();
    MoveTo(road->GetPointAtDistance(at + 5));
    EXPECT_EQ(car->transform()->position(), was);
    EXPECT_TRUE(Channel()->isPlaying());
    // Pushed back, it turns round.
    for (int i = 1; i <= 5; ++i) MoveTo(road->GetPointAtDistance(at - 0.2f * i));
    EXPECT_LT(Vec3::Dot(car->transform()->up(), road->GetDirectionAtDistance(at - 1)), -0.9f);
    Release(road->GetPointAtDistance(at - 1));
    EXPECT_FALSE(Channel()->isPlaying());
    // The pause the last drag event left due must not reach the next sound on the channel.
    app->PlaySoundWithLoop(engine::SoundSynth::Get("water_spray"));
    Seconds(0.2f);
    EXPECT_TRUE(Channel()->isPlaying());
    app->StopSound();
}

} // namespace
