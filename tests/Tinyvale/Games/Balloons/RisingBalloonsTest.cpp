/*
 * Plays the rising balloons game from its template and checks where and when balloons appear, how
 * long they live, how a speed-up affects them and what a tap leaves behind. Open builds the game
 * and lets a test change the spawner before the first frame; speed-ups are put out of reach unless
 * a test starts one. New spawns are found by comparing the children of the balloon parent with
 * those already seen. Most timing checks stand just before and just after the moment something is
 * due.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Tinyvale/Games/Balloons/Common/BalloonDataSetter.h"
#include "Tinyvale/Games/Balloons/Common/BalloonMainMovement.h"
#include "Tinyvale/Games/Balloons/Common/BalloonTapHandler.h"
#include "Tinyvale/Games/Balloons/RisingBalloons/BalloonFrequencyController.h"
#include "Tinyvale/Games/Balloons/RisingBalloons/BalloonSpawnner.h"
#include "Tinyvale/Games/Balloons/RisingBalloons/RisingBalloonsGame.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "support/FrameworkFixture.h"
#include "core/ScreenBoundsManager.h"

namespace {


struct RisingBalloonsTest : frameworktest::FrameworkFixture {
    BalloonSpawnner* spawner = nullptr;
    engine::Transform* balloons = nullptr;
    BalloonFrequencyController* freq = nullptr;

    void SetUp() override {
        FrameworkFixture::SetUp();
        RisingBalloons::RegisterRisingBalloons();
    }
    // The game as its template makes it; `adjust` changes the spawner before its first frame.
    void Open(const std::function<void(BalloonSpawnner&)>& adjust = {}) {
        auto* root = engine::Instantiate(RisingBalloons::kTemplate);
        ASSERT_NE(root, nullptr);
        spawner = root->GetComponent<BalloonSpawnner>();
        ASSERT_NE(spawner, nullptr);
        // Speed-ups only where a test asks for one.
        freq = root->GetComponent<BalloonFrequencyController>();
        freq->randomMinTime = freq->randomMaxTime = 1000;
        // The change has to come before any frame runs, as intervals and flags set here are meant
        // to hold from the first spawn on. Without an argument the function is empty and is
        // skipped.
        if (adjust) adjust(*spawner);
        balloons = spawner->balloonParent.get();
    }
    void Seconds(float s) { engine->RunFor(s, apptest::kFrame); }
    // Balloons on screen that `seen` does not hold yet; they are added to it.
    std::vector<engine::GameObject*> NewBalloons(std::vector<engine::Ref<engine::GameObject>>& seen) {
        // Entries stay in seen after their balloon is gone. They are Refs and not raw pointers, so
        // that a later balloon at a reused address is not taken for an old one.
        std::vector<engine::GameObject*> fresh;
        for (int i = 0; i < balloons->childCount(); ++i) {
            engine::GameObject* b = balloons->GetChild(i)->gameObject();
            bool known = false;
            for (auto& r : seen) known |= r.get() == b;
            if (known) continue;
            seen.emplace_back(b);
            fresh.push_back(b);
        }
        return fresh;
    }
};

TEST_F(RisingBalloonsTest, BalloonsRiseFromBelowAndCrossTheWholeScreen) {
    Open();
    Seconds(0.2f);
    ASSERT_EQ(balloons->childCount(), 1);
    engine::Ref<engine::GameObject> first(balloons->GetChild(0)->gameObject());
    float H = ScreenBoundsManager::GetScreenHalfHeight();
    EXPECT_LT(first->transform()->position().y, -H - 0.5f) << "spawned out of sight below the screen";
    float highest = -100;
    // Thirty seconds is only the limit; the loop ends as soon as the balloon is destroyed. The
    // height is read before the step, while the balloon is known to exist.
    for (int i = 0; i < 60 * 30 && first; ++i) {
        highest = std::max(highest, first->transform()->position().y);
        engine->Step(apptest::kFrame);
    }
    EXPECT_GT(highest, H + 0.5f) << "gone only once out of sight above the screen";
    EXPECT_FALSE(first) << "removed after its lifetime";
}

TEST_F(RisingBalloonsTest, AnUntappedBalloonGoesAfterItsLifetime) {
    Open([](BalloonSpawnner& s) { s.balloonDestroyTime = 3; });
    Seconds(0.02f);
    ASSERT_EQ(balloons->childCount(), 1);
    engine::Ref<engine::GameObject> first(balloons->GetChild(0)->gameObject());
    // The balloon appears within the first 0.02 s and lives 3 s, so it is still there at 2.92 s
    // and gone at 3.12 s.
    Seconds(2.9f);
    EXPECT_TRUE(first);
    Seconds(0.2f);
    EXPECT_FALSE(first);
}

TEST_F(RisingBalloonsTest, ConsecutiveRandomSpawnsKeepTheirDistance) {
    // With no spawns of its own the spawner keeps the previous position as the test's own calls
    // leave it.
    Open([](BalloonSpawnner& s) { s.spawnOnStart = false; });
    Seconds(0.1f);
    float R = spawner->initialXRange();
    for (int seed = 0; seed < 4; ++seed) {
        engine::Random::InitState(seed);
        float prev = spawner->prevSpawnPos().x;
        for (int i = 0; i < 300; ++i) {
            float x = spawner->RandomSpawnPosition().x;
            EXPECT_LE(std::fabs(x), R);
            // Near an edge the push may cross it and the spawn is mirrored to the other side.
            bool nearEdge = std::fabs(prev) > R - spawner->MINIMUM_DISTANCE_OFFSET;
            // The small slack is for rounding, since a spawn may be pushed to exactly the minimum
            // distance.
            if (!nearEdge) EXPECT_GE(std::fabs(x - prev) + 1e-4f, spawner->MINIMUM_DISTANCE_OFFSET) << i;
            prev = x;
        }
    }
}

TEST_F(RisingBalloonsTest, FewBalloonsOnScreenBringMiddleSpawnsAfterTheThirdRegularOne) {
    // A life of 1 s is shorter than the 1.5 s between spawns, so the screen stays nearly empty,
    // which is what calls for middle spawns.
    Open([](BalloonSpawnner& s) { s.balloonDestroyTime = 1.0f; s.balloonSpawnInterval = 1.5f; });
    int middle = 0, regular = 0;
    float H = ScreenBoundsManager::GetScreenHalfHeight();
    std::vector<engine::Ref<engine::GameObject>> seen;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        engine->Step(apptest::kFrame);
        // A balloon is judged in the first frame it is seen: above the bottom edge it is a middle
        // spawn, below it a regular one.
        for (engine::GameObject* b : NewBalloons(seen)) (b->transform()->position().y > -H ? middle : regular)++;
    }
    // One regular spawn each 1.5 s and, from the end of the third interval on, a middle one with
    // each, as at most two balloons live at once.
    EXPECT_EQ(regular, 8);
    // In 12 s regular spawns come at 0, 1.5, 3 and so on up to 10.5 s, eight in all. Middle ones
    // join from 4.5 s, which leaves out the first three and gives five.
    EXPECT_EQ(middle, regular - 3);
}

TEST_F(RisingBalloonsTest, NoMiddleSpawnsDuringASpeedUpAndThreeSecondsAfter) {
    Open([](BalloonSpawnner& s) { s.balloonDestroyTime = 1.0f; s.balloonSpawnInterval = 1.0f; });
    // By 3.5 s the third interval is over, so middle spawns would be due and only the ban can hold
    // them back.
    Seconds(3.5f);
    std::vector<engine::Ref<engine::GameObject>> seen;
    // Balloons already up are recorded first, so that a middle one from before the speed-up is not
    // counted against the ban.
    for (int i = 0; i < balloons->childCount(); ++i) seen.emplace_back(balloons->GetChild(i)->gameObject());
    size_t before = seen.size();
    freq->IncreaseBalloonFrequency(); // 5 s fast, then the ban holds 3 s more
    EXPECT_TRUE(spawner->freqChangeMiddleSpawnBan);
    float H = ScreenBoundsManager::GetScreenHalfHeight();
    int middle = 0;
    // 7.8 s ends just short of the 5 s speed-up plus the 3 s after it, while the ban still holds.
    for (int frame = 0; frame < 60 * 7.8f; ++frame) {
        engine->Step(apptest::kFrame);
        for (engine::GameObject* b : NewBalloons(seen))
            if (b->transform()->position().y > -H) {
                ++middle;
                ADD_FAILURE() << "middle balloon at frame " << frame << " y " << b->transform()->position().y;
            }
    }
    EXPECT_EQ(middle, 0);
    // Makes sure that balloons did keep coming; without spawns the zero above would prove nothing.
    EXPECT_GT(seen.size() - before, 8u);
    Seconds(0.5f);
    EXPECT_FALSE(spawner->freqChangeMiddleSpawnBan);
}

TEST_F(RisingBalloonsTest, BalloonsOnScreenStayFastAfterASpeedUpWhileNewOnesRiseAtTheirOwnSpeed) {
    Open([](BalloonSpawnner& s) { s.balloonSpawnInterval = 0.5f; });
    Seconds(0.3f);
    ASSERT_GE(balloons->childCount(), 1);
    engine::Ref<engine::GameObject> old(balloons->GetChild(0)->gameObject());
    float own = old->GetComponent<BalloonMainMovement>()->balloonSpeed;
    freq->IncreaseBalloonFrequency();
    // The fast speed is twice the spawner's default, not twice the balloon's own speed.
    EXPECT_NEAR(old->GetComponent<BalloonMainMovement>()->balloonSpeed, 2 * spawner->defaultMoveSpeed, 1e-4f);
    // The interval shrinks to three quarters, 0.5 x 0.75 = 0.375, and has to be back at 0.5 when
    // the 5 s are over.
    EXPECT_NEAR(spawner->balloonSpawnInterval, 0.375f, 1e-4f);
    (void)own;
    Seconds(5.1f);
    EXPECT_FALSE(spawner->speedChangeInProgress);
    EXPECT_NEAR(spawner->balloonSpawnInterval, 0.5f, 1e-4f);
    ASSERT_TRUE(old);
    EXPECT_GT(old->GetComponent<BalloonMainMovement>()->balloonSpeed, 3.f);
    // Longer than one interval of 0.5 s, so at least one balloon has appeared since the speed-up
    // ended, and the newest is the last child.
    Seconds(0.6f);
    auto* newest = balloons->GetChild(balloons->childCount() - 1)->gameObject()->GetComponent<BalloonMainMovement>();
    EXPECT_LT(newest->balloonSpeed, 3.f);
}

TEST_F(RisingBalloonsTest, OrderedModeCyclesTheEntriesWithoutMiddleSpawns) {
    Open([](BalloonSpawnner& s) {
        s.isContinousBalloonData = true;
        s.balloonSpawnInterval = 0.5f;
        s.balloonDataSO->balloonData.resize(3);
    });
    std::vector<int> indices;
    for (int i = 0; i < 7; ++i) {
        // The index is read before each wait of one interval, so the list shows the entry due next
        // and wraps to 0 after 2.
        indices.push_back(spawner->currentBalloonDataIndex());
        Seconds(0.5f);
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    // The counter staying at 0 shows that this mode does not work towards middle spawns.
    EXPECT_EQ(spawner->generatedCounter(), 0);
}

TEST_F(RisingBalloonsTest, ATapPopsABalloonOnceWithItsColourAndTheStringFallsAway) {
    Open([](BalloonSpawnner& s) { s.spawnOnStart = false; s.isFixedSpawnPoint = true; });
    Seconds(0.05f);
    // Spawning at start is off, so this call brings the one balloon the test works with, at the
    // fixed point.
    spawner->RestartSpawn();
    Seconds(0.4f);
    ASSERT_EQ(balloons->childCount(), 1);
    engine::GameObject* b = balloons->GetChild(0)->gameObject();
    engine::Ref<engine::GameObject> balloon(b);
    // The balloon is stopped so that the press lands on it and the effect's place can be compared
    // with where it stood.
    b->GetComponent<BalloonMainMovement>()->canMove = false;
    auto* tap = b->GetComponent<BalloonTapHandler>();
    // The string and the colour are fetched before the tap, because the balloon that leads to them
    // is gone afterwards.
    engine::Ref<engine::GameObject> string(tap->attachmentObject.get());
    engine::Color colour = b->GetComponent<BalloonDataSetter>()->GetBalloonPopEffectColor();
    engine::Vec3 at = b->transform()->position();
    Press(at);
    Release(at);
    EXPECT_FALSE(balloon);
    ASSERT_TRUE(string);
    auto* effect = engine::GameObject::Find("BalloonPopEffect(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR((effect->transform()->position() - at).Length(), 0, 1e-3f);
    engine::Color tint = effect->GetComponent<engine::ParticleSystem>()->main.startColor.color;
    EXPECT_NEAR(tint.r, colour.r, 1e-4f);
    EXPECT_NEAR(tint.g, colour.g, 1e-4f);
    EXPECT_NEAR(tint.b, colour.b, 1e-4f);
    float y = string->transform()->position().y;
    Seconds(0.5f);
    // The string has left the balloon and falls on its own: at least 0.3 lower after half a
    // second.
    EXPECT_LT(string->transform()->position().y, y - 0.3f);
    // Out of sight below the screen, it goes.
    Seconds(5.f);
    EXPECT_FALSE(string);
}

TEST_F(RisingBalloonsTest, AMinuteOfPoppingLeavesNoFallenStringsAndCountsOnlyLiveBalloons) {
    Open();
    int popped = 0;
    // Each pass runs 0.1 s, which is six frames, so the loop covers one minute in 600 passes.
    for (int frame = 0; frame < 60 * 60; frame += 6) {
        Seconds(0.1f);
        // Pop every balloon that is up on the screen, as a busy child would.
        for (int i = 0; i < balloons->childCount(); ++i) {
            auto* tap = balloons->GetChild(i)->gameObject()->GetComponent<BalloonTapHandler>();
            // Fallen strings share the parent but have no tap handler, and a balloon that takes no
            // more clicks has been popped already.
            if (!tap || !tap->canClick) continue;
            engine::Vec3 at = tap->transform()->position();
            // Only balloons well inside the screen are tapped, between -3 and 3.
            if (at.y < -3 || at.y > 3) continue;
            Press(at);
            Release(at);
            ++popped;
            // One pop a pass: the tap changes the children being walked, so the walk stops here.
            break;
        }
        int live = 0;
        for (int i = 0; i < balloons->childCount(); ++i)
            if (auto* tap = balloons->GetChild(i)->gameObject()->GetComponent<BalloonTapHandler>()) live += tap->canClick ? 1 : 0;
        // The spawner's own count is compared on each pass with one made from the children, so a
        // count that drifts shows at once.
        ASSERT_EQ(spawner->balloonsOnScreen(), live);
    }
    EXPECT_GT(popped, 30);
    // Only strings still falling in sight remain beside the balloons.
    int strings = balloons->childCount() - spawner->balloonsOnScreen();
    // What is left after taking away the live balloons are strings. Were they never removed, there
    // would be one for each pop, more than 30.
    EXPECT_LE(strings, 4);
}

} // namespace
