/*
 * Plays the game in which popping a bunch of balloons drops food to a frog, and checks the tilt
 * formula on its own. Open builds the game with one or more spawn points, Bunch finds a bunch
 * under a point, and PopAll taps it empty. From there the tests follow the falling food, the
 * frog's animator state and the spawner's refill. Refs are used for objects that are expected to
 * disappear.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/Balloons/PopToFeed/AttachmentScript.h"
#include "Tinyvale/Games/Balloons/PopToFeed/MultiBalloonInitializer.h"
#include "Tinyvale/Games/Balloons/PopToFeed/MultiBalloonSpawnner.h"
#include "Tinyvale/Games/Balloons/PopToFeed/PopToFeedGame.h"
#include "Tinyvale/Games/Balloons/PopToFeed/PopToFeedManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "support/FrameworkFixture.h"

namespace {

using T = MultiBalloonTapHandler::BalloonStringType;

TEST(PopToFeedTilt, TheBunchLeansTowardsTheBalloonsLeft) {
    struct Case {
        std::vector<std::pair<T, float>> left;
        float angle;
    };
    // The one-sided results fit the mean size of the angles over all balloons left, positive for
    // right and negative for left: (15 + 0) / 2 = 7.5, (10 + 20) / 2 = 15, (10 + 20 + 0) / 3 = 10.
    // With both sides present the left sum is taken from the right one. An angle of 350 counts as
    // 360 - 350 = 10.
    for (const Case& c : {
             Case{{{T::center, 0}, {T::right, -15}}, 7.5f},       // the left one popped
             Case{{{T::left, 15}, {T::center, 0}}, -7.5f},        // the right one popped
             Case{{{T::left, 15}, {T::right, -15}}, 0},           // the centre one popped: (15 - 15) / 4
             Case{{{T::right, -15}}, 15},                         // left and centre gone
             Case{{}, 0},                                         // the last one gone
             Case{{{T::right, 10}, {T::right, 20}}, 15},          // two right, no centre: the mean
             Case{{{T::right, 10}, {T::right, 20}, {T::center, 0}}, 10}, // with a centre: max / count
             Case{{{T::left, 10}, {T::left, 20}, {T::right, 4}, {T::right, 6}}, -5}, // (10 - 30) / 4
             Case{{{T::right, 350}}, 10},                         // angles past 180 count from the other side
         }) {
        SCOPED_TRACE(c.left.size());
        EXPECT_FLOAT_EQ(MultiBalloonTiltAngle(c.left), c.angle);
    }
}

struct PopToFeedTest : frameworktest::FrameworkFixture {
    MultiBalloonSpawnner* spawner = nullptr;
    engine::Transform* points = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        PopToFeed::RegisterPopToFeed();
    }
    void Open(int spawnPoints = 1) {
        auto* root = engine::Instantiate(PopToFeed::kTemplate);
        spawner = root->GetComponent<MultiBalloonSpawnner>();
        spawner->multiBalloonDataSO->isShowBalloonEffect = false; // hold the bunch still over the frog
        points = spawner->spawnTransformParent.get();
        // Counting starts at 1 because the template already brings the first point. The others are
        // added before time runs, each 6 units further right, so that the spawner finds them when
        // it fills its points.
        for (int i = 1; i < spawnPoints; ++i)
            engine::GameObject::Create("SpawnPoint_" + std::to_string(i), points)->transform()->SetLocalPosition({6.f * i, 1.4f, 0});
        Seconds(0.05f);
    }
    // Gives null when the point has no such child. The child index reaches a second bunch while an
    // emptied one is still beside it.
    MultiBalloonInitializer* Bunch(int point, int child = 0) {
        auto* p = points->GetChild(point);
        return child < p->childCount() ? p->GetChild(child)->GetComponent<MultiBalloonInitializer>() : nullptr;
    }
    // Taps the balloons left until the bunch lets its food go (they overlap: a tap pops the front one).
    void PopAll(MultiBalloonInitializer* bunch) {
        // Each try makes one tap and then looks at released again, as a tap may pop a different
        // balloon from the one aimed at. Twenty tries end the loop if taps stop working.
        for (int tries = 0; tries < 20 && !bunch->released(); ++tries)
            for (auto& b : bunch->multiBalloonsData) {
                // A popped balloon no longer has its visual, so it is passed over.
                if (!b.visualSR) continue;
                engine::Vec3 at = b.visualSR->transform()->position();
                Press(at);
                Release(at);
                break;
            }
        ASSERT_TRUE(bunch->released());
    }
    std::string FrogState() { return PopToFeedManager::Instance()->characterScript->animator->GetCurrentAnimatorStateInfo().name; }
};

TEST_F(PopToFeedTest, APopMakesTheFrogLookUpAndTheLastOneFeedsItWithABurstAtItsMouth) {
    Open();
    auto* bunch = Bunch(0);
    ASSERT_NE(bunch, nullptr);
    ASSERT_EQ(bunch->GetMultiBalloonDataLength(), 5);
    // Entry 2 is the middle one of the five balloons.
    engine::Vec3 at = bunch->multiBalloonsData[2].visualSR->transform()->position();
    Press(at);
    Release(at);
    EXPECT_EQ(FrogState(), "LookUp");
    EXPECT_EQ(bunch->attachmentCounter, 1);
    Seconds(0.2f);
    PopAll(bunch);
    ASSERT_TRUE(bunch->released());
    // The food is held by its own Ref, because it outlives its place in the bunch and has to be
    // asked about after it is eaten.
    engine::Ref<engine::GameObject> food(bunch->attachmentObject.get());
    ASSERT_NE(food->GetComponent<engine::Rigidbody2D>(), nullptr);
    bool ate = false;
    // The loop stops in the first frame that shows Eat, so the body is checked right as the frog
    // catches the food. The limit is three seconds.
    for (int i = 0; i < 180 && !ate; ++i) {
        engine->Step(apptest::kFrame);
        ate = FrogState() == "Eat";
    }
    ASSERT_TRUE(ate);
    EXPECT_EQ(food->GetComponent<engine::Rigidbody2D>(), nullptr); // it stops falling
    Seconds(0.55f);
    EXPECT_FALSE(food); // eaten within half a second
}

TEST_F(PopToFeedTest, AMissMakesTheFrogSadAndTheFoodSinks) {
    Open();
    auto* bunch = Bunch(0);
    // Only x changes; the bunch keeps its height, so the food falls as usual but away from the
    // frog's mouth.
    bunch->transform()->SetPosition({6, bunch->transform()->position().y, 0}); // well beside the frog
    PopAll(bunch);
    engine::Ref<engine::GameObject> food(bunch->attachmentObject.get());
    bool sad = false;
    for (int i = 0; i < 240 && !sad; ++i) {
        engine->Step(apptest::kFrame);
        sad = FrogState() == "Sad";
    }
    ASSERT_TRUE(sad);
    Seconds(1.2f);
    EXPECT_FALSE(food);
}

TEST_F(PopToFeedTest, AnEmptiedBunchRefillsItsOwnPointFromTheSpawnerAndTheHintSkipsIt) {
    Open(2);
    auto* bunch = Bunch(0);
    engine::Ref<engine::GameObject> emptied(bunch->gameObject());
    PopAll(bunch);
    // The hint in the moment after the last pop finds nothing there and does not fail.
    spawner->InitTutorial();
    // The refill is due 1.5 s after the last pop, and the checks at 1.45 s and 1.55 s stand around
    // it. For a moment both bunches hang under the point, hence the count of 2.
    Seconds(1.45f);
    EXPECT_EQ(points->GetChild(0)->childCount(), 1);
    Seconds(0.1f);
    EXPECT_EQ(points->GetChild(0)->childCount(), 2); // the new bunch beside the emptied one
    EXPECT_EQ(points->GetChild(1)->childCount(), 1); // the other point is left alone
    Seconds(0.1f);
    EXPECT_FALSE(emptied);
    EXPECT_EQ(points->GetChild(0)->childCount(), 1);
    // With the emptied bunch gone, child 0 is now the new one, which still holds its food.
    EXPECT_FALSE(Bunch(0)->released());
}

TEST_F(PopToFeedTest, AFoodWithoutAColourBurstsWhite) {
    Open();
    auto data = spawner->multiBalloonDataSO;
    // The colours are emptied before the refill, so the next bunch is made with none to choose
    // from and has to fall back to white.
    data->randomAttachmentColorArray.clear();
    engine::Destroy(Bunch(0)->gameObject());
    spawner->RefillSpawnPoint(points->GetChild(0), 0);
    Seconds(0.1f);
    // The newest bunch is the last child, whether or not the destroyed one is still listed before
    // it.
    auto* bunch = Bunch(0, points->GetChild(0)->childCount() - 1);
    engine::Color c = bunch->GetRandomAttachmentColor();
    EXPECT_EQ(c.r, 1);
    EXPECT_EQ(c.a, 1);
}

} // namespace
