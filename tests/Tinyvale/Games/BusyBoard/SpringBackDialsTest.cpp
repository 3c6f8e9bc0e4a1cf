// The telephone dial and the water pump: wound by a handle, springing back in steps.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"
#include "Tinyvale/Games/BusyBoard/Common/DialBase.h"
#include "Tinyvale/Games/BusyBoard/SpringBackDials/SpringBackDials.h"
#include "Tinyvale/Games/BusyBoard/TapToys/TapToyBuilders.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using namespace BusyBoard::Common::Scripts;
using BusyBoard::SpringBackDials::HandleMin;

// Drives the telephone plate and the pump arm with a simulated finger and checks how far they
// wind, when they refuse to, and how they come back to 0. Wind is the main path: it reads where a
// handle is now, presses there and sweeps round the pivot, and letting go starts the spring back.
// Angles are negative clockwise and rest is 0. A test about the return itself can skip the finger,
// set an angle and call ReturnToPosition.
struct SpringBackDialsTest : boardtest::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        MakeBoard([](const BoardFrame& f) {
            BusyBoard::TapToys::AddTelephone(f, 3, {-3, 0});
            BusyBoard::TapToys::AddWaterPump(f, 3, {5, 0});
        });
        FinishIntro();
        engine::Vec3 at = frame.gamesParent->Find("Telephone")->position();
        // Three right of the telephone and five short of the pump, so one camera position serves
        // both toys.
        camera->transform()->SetPosition({at.x + 3, at.y, -10});
    }
    static engine::Vec3 Around(engine::Vec3 c, float radius, float degrees) {
        float a = degrees * engine::kDeg2Rad;
        return {c.x + radius * std::cos(a), c.y + radius * std::sin(a), c.z};
    }
    // Presses the handle, then sweeps the finger round the pivot from the handle's angle by `degrees`;
    // returns where the finger is.
    engine::Vec3 Wind(engine::Transform* handle, engine::Vec3 pivot, float degrees, bool release = true) {
        engine::Vec3 h = handle->position();
        float from = std::atan2(h.y - pivot.y, h.x - pivot.x) * engine::kRad2Deg;
        float radius = std::hypot(h.x - pivot.x, h.y - pivot.y);
        Press(h);
        // At least two moves, of at most 8 degrees each: -340 takes 43 moves of about 7.9. Small
        // moves keep the direction clear, since a single jump of -340 would end at the same point
        // as one of +20.
        int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(degrees) / 8)));
        for (int i = 1; i <= steps; ++i) MoveTo(Around(pivot, radius, from + degrees * i / steps));
        engine::Vec3 last = Around(pivot, radius, from + degrees);
        // With release false the finger stays down, and the caller must lift it at the returned
        // point before the next Wind.
        if (release) Release(last);
        return last;
    }
    TelephoneButtonController* Hole(int digit) {
        return frame.gamesParent->Find("Telephone")->Find("Dial")->Find("Hole " + std::to_string(digit))->gameObject()
            ->GetComponent<TelephoneButtonController>();
    }
};

TEST(SpringBack, AHandlesTravelIsTheClockwiseAngleToItsStop) {
    struct Case {
        float handleDeg, stopDeg, min;
    };
    // A stop 300 clockwise from the hole, and one 60 counter-clockwise: the same 300 of travel.
    for (Case c : {Case{90, 150, -300}, Case{90, 30, -60}, Case{0, 60, -300}, Case{200, -100, -300}, Case{45, 44, -1}}) {
        float a = c.handleDeg * engine::kDeg2Rad, s = c.stopDeg * engine::kDeg2Rad;
        // The stop lies at twice the handle's radius because only its direction counts. In the
        // case 200 to -100 the handle's point measures as -160, so the plain difference of -60 has
        // to wrap to 300 clockwise.
        EXPECT_NEAR(HandleMin({std::cos(a), std::sin(a)}, {0, 0}, {2 * std::cos(s), 2 * std::sin(s)}), c.min, 1e-3f)
            << c.handleDeg << " -> " << c.stopDeg;
    }
}

TEST_F(SpringBackDialsTest, AHoleWindsThePlateClockwiseOnlyAsFarAsTheStop) {
    auto* rotor = TelephoneRotorController::Instance();
    auto* one = Hole(0); // the farthest from the stop
    EXPECT_LT(one->min, -250);
    EXPECT_GT(Hole(1)->min, -60.f);
    engine::Vec3 c = rotor->transform()->position();
    // Counter-clockwise from rest: nothing turns.
    Wind(one->transform(), c, 40);
    EXPECT_NEAR(LocalAngle(rotor->transform()), 0, 1e-3f);
    EXPECT_FALSE(rotor->IsReturning());
    // Clockwise past the stop: the plate stops where the hole meets it.
    engine::Vec3 finger = Wind(one->transform(), c, -340, false);
    // Both sides are wrapped because the local angle is read as 0 to 360 while min is negative: a
    // min of -300 would be read as 60, and both sides give 60.
    EXPECT_NEAR(Angle180(LocalAngle(rotor->transform()) - 360), Angle180(one->min), 0.5f);
    Release(finger);
    EXPECT_TRUE(rotor->IsReturning());
    Wait(3);
    EXPECT_FALSE(rotor->IsReturning());
    EXPECT_NEAR(LocalAngle(rotor->transform()), 0, 1e-3f);
}

TEST_F(SpringBackDialsTest, LetGoAtMinusNinetyThePlateStepsBackFiveTimesThenSnapsAndHits) {
    auto* rotor = TelephoneRotorController::Instance();
    rotor->rotationFactor = 20;
    rotor->rotationTimePerDegree = 0.01f; // 0.2 s a step
    SetLocalAngle(rotor->transform(), -90);
    bool hit = false;
    // The distance is passed as a positive 90 although the plate stands at -90. At 20 degrees a
    // step that is 4.5 steps, so four full ones reach -10 and a fifth has to finish at exactly 0.
    rotor->ReturnToPosition(90, [&] { hit = true; });
    std::vector<float> angles;
    for (int step = 1; step <= 4; ++step) {
        Seconds(0.2f);
        angles.push_back(Angle180(LocalAngle(rotor->transform())));
    }
    // At 0.8 s the plate is still at -10, and the callback must wait for the real end. The next
    // 0.4 s covers the fifth step with 0.2 s to spare.
    EXPECT_FALSE(hit);
    Seconds(0.4f);
    EXPECT_TRUE(hit);
    EXPECT_NEAR(LocalAngle(rotor->transform()), 0, 1e-4f);
    const float expected[] = {-70, -50, -30, -10};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(angles[i], expected[i], 2.f) << i;
}

TEST_F(SpringBackDialsTest, AFactorOfZeroSnapsBackAtOnce) {
    auto* rotor = TelephoneRotorController::Instance();
    rotor->rotationFactor = 0;
    SetLocalAngle(rotor->transform(), -90);
    bool hit = false;
    rotor->ReturnToPosition(90, [&] { hit = true; });
    // No time passes between the call and this check: steps of zero degrees would never arrive, so
    // the return and its callback finish inside ReturnToPosition.
    EXPECT_TRUE(hit);
    EXPECT_NEAR(LocalAngle(rotor->transform()), 0, 1e-4f);
    EXPECT_FALSE(rotor->IsReturning());
}

TEST_F(SpringBackDialsTest, ADragDuringTheSpringBackIsIgnored) {
    auto* rotor = TelephoneRotorController::Instance();
    engine::Vec3 c = rotor->transform()->position();
    Wind(Hole(5)->transform(), c, -120);
    ASSERT_TRUE(rotor->IsReturning());
    const size_t events = Events().size();
    // Wind reads the hole's position on the turning plate, so the press does land on hole 3. The
    // event count was taken after the first drag, so any new event would come from this one.
    Wind(Hole(3)->transform(), c, -90);
    EXPECT_EQ(Events().size(), events);
    Wait(3);
    EXPECT_FALSE(rotor->IsReturning());
    EXPECT_NEAR(LocalAngle(rotor->transform()), 0, 1e-3f);
}

TEST_F(SpringBackDialsTest, ThePumpSpraysWhileWorkedAndABackwardsStepAtRestLeavesItAtRest) {
    auto* pump = WaterBoringController::Instance();
    engine::Transform* grip = pump->transform()->Find("Grip");
    auto* handle = grip->gameObject()->GetComponent<WaterBoringHandle>();
    EXPECT_NEAR(handle->min, -60, 0.5f);
    engine::Vec3 pivot = pump->transform()->position();
    // Up from rest: it stays at rest (it used to jump to its far end).
    engine::Vec3 finger = Wind(grip, pivot, 25, false);
    EXPECT_NEAR(LocalAngle(pump->transform()), 0, 1e-3f);
    // The spray's size follows the press, not the angle: it is full while the finger holds the
    // grip at rest, and goes to zero on release.
    EXPECT_NEAR(pump->_particleSystem->main.startSize.constant, WaterBoringController::kSprayStartSize, 1e-6f);
    Release(finger);
    EXPECT_NEAR(pump->_particleSystem->main.startSize.constant, 0, 1e-6f);
    // Down: it winds to its stop, sprays, and springs back when let go.
    finger = Wind(grip, pivot, -90, false);
    EXPECT_NEAR(Angle180(LocalAngle(pump->transform())), -60, 0.5f);
    Wait(0.3f);
    EXPECT_GT(pump->_particleSystem->particleCount(), 0);
    Release(finger);
    EXPECT_TRUE(pump->IsReturning());
    EXPECT_NEAR(pump->_particleSystem->main.startSize.constant, 0, 1e-6f);
    Wait(2);
    EXPECT_NEAR(LocalAngle(pump->transform()), 0, 1e-3f);
    // One event for each of the two drags, the upward one included although it turned nothing.
    EXPECT_EQ(Events().size(), 2u);
}

} // namespace
