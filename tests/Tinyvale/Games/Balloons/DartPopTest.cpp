/*
 * Plays the dart game from its template, covering the balloon grid with its refill and the dart
 * with its drag, throw and landing sound. The fixture registers and builds the game and lets it
 * run for a second, so every test starts with a full grid. Tests reach the grid through its place
 * transforms, where a place with a child holds a balloon.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/Balloons/DartPop/DartPopGame.h"
#include "Tinyvale/Games/Balloons/DartPop/DartPopScripts.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Screen.h"
#include "support/FrameworkFixture.h"

namespace {

struct DartPopTest : frameworktest::FrameworkFixture {
    DartBalloonSpawnner* grid = nullptr;
    DartController* dart = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        DartPop::RegisterDartPop();
        auto* root = engine::Instantiate(DartPop::kTemplate);
        grid = root->GetComponent<DartBalloonSpawnner>();
        dart = root->GetComponentInChildren<DartController>();
        Seconds(1);
    }
    engine::Transform* Places() { return grid->balloonParent.get(); }
    // Clears the places from index keep onwards, leaving the places themselves. The closing step
    // lets the destruction take effect, as filledPlaces would otherwise be read too early.
    void Empty(int keep) {
        for (int i = keep; i < Places()->childCount(); ++i)
            if (Places()->GetChild(i)->childCount() > 0) engine::Destroy(Places()->GetChild(i)->GetChild(0)->gameObject());
        engine->Step(apptest::kFrame);
    }
};

TEST_F(DartPopTest, TheGridStandsBetweenItsCornersAndFillsEveryPlace) {
    ASSERT_EQ(Places()->childCount(), 9);
    // Places are numbered row by row from the top, three to a row, so index 5 is row 1, column 2
    // (1 x 3 + 2). That is the right-hand column, one row of 1.9 below the top at 4.2.
    EXPECT_EQ(Places()->GetChild(5)->gameObject()->name, "BalloonParent_1_2");
    EXPECT_NEAR(Places()->GetChild(5)->position().x, 5.5f, 1e-4f);
    EXPECT_NEAR(Places()->GetChild(5)->position().y, 4.2f - 1.9f, 1e-4f);
    EXPECT_EQ(grid->filledPlaces(), 9);
}

TEST_F(DartPopTest, RefillsBelowHalfPlaceByPlaceATwentiethApart) {
    Empty(5);
    grid->RespawnBalloons();
    Seconds(0.5f);
    EXPECT_EQ(grid->filledPlaces(), 5); // 56 %: kept
    // Four of nine is 44 %, below half, so this time the refill starts.
    Empty(4);
    grid->RespawnBalloons();
    EXPECT_EQ(grid->filledPlaces(), 5); // the first at once
    // The second balloon is due a twentieth of a second after the first. The checks at 0.05 s and
    // 0.08 s stand around that moment, and the last three follow within the next 0.3 s.
    Seconds(0.05f);
    EXPECT_EQ(grid->filledPlaces(), 5);
    Seconds(0.03f);
    EXPECT_EQ(grid->filledPlaces(), 6);
    Seconds(0.3f);
    EXPECT_EQ(grid->filledPlaces(), 9);
}

TEST_F(DartPopTest, TappingABalloonNeverPopsIt) {
    engine::Transform* place = Places()->GetChild(4);
    engine::Ref<engine::GameObject> balloon(place->GetChild(0)->gameObject());
    Press(place->position());
    Release(place->position());
    Seconds(0.1f);
    EXPECT_TRUE(balloon);
}

TEST_F(DartPopTest, AReleaseWithoutADragRestsAtOnceAndAThrowFliesUpPoppingWhatItMeets) {
    engine::Vec3 at = dart->transform()->position();
    Press(at);
    EXPECT_TRUE(dart->isHolded);
    Release(at);
    EXPECT_FALSE(dart->isShooted); // no impulse: at rest in the same frame
    EXPECT_TRUE(dart->dartHitArea->activeSelf());

    // Straight up under the middle column: the impulse shows in the throw's own frame.
    Seconds(0.5f);
    // The position is read again because the dart may have moved since its first release; the
    // press has to land on it.
    at = dart->transform()->position();
    int before = grid->filledPlaces();
    Press(at);
    // Twenty moves of 0.15 drag the dart up by 3, the same point at which it is then released.
    for (int i = 1; i <= 20; ++i) MoveTo(at + engine::Vec3{0, 0.15f * static_cast<float>(i), 0});
    Release(at + engine::Vec3{0, 3, 0});
    EXPECT_TRUE(dart->isShooted);
    EXPECT_GT(dart->myBody->velocity().y, 5);
    // The highest point is kept only for the failure message, to show how far the throw got.
    float top = -100;
    for (int i = 0; i < 90; ++i) {
        engine->Step(apptest::kFrame);
        top = std::max(top, dart->transform()->position().y);
    }
    EXPECT_LT(grid->filledPlaces(), before) << "highest " << top << " x " << dart->transform()->position().x << " nail " << dart->nail->activeSelf();
}

TEST_F(DartPopTest, TheLandingSoundWaitsASecondAndAHalfBetweenBounces) {
    dart->canPlayDartFallAudio = true;
    engine::Collision2D hit;
    auto* ground = engine::GameObject::Find("Ground");
    hit.gameObject = ground;
    // The collision is handed over directly, so the sound's delay is tested without waiting for a
    // real fall.
    dart->OnCollisionEnter2D(hit);
    EXPECT_FALSE(dart->canPlayDartFallAudio);
    // The checks at 1.4 s and 1.55 s stand on either side of the 1.5 s wait.
    Seconds(1.4f);
    EXPECT_FALSE(dart->canPlayDartFallAudio);
    Seconds(0.15f);
    EXPECT_TRUE(dart->canPlayDartFallAudio);
}

} // namespace
