/*
 * Drives the planting toy straight through PlaceThePlantAt and reads the result back from its
 * pool. The pool works as a ring: a placed plant is found at the back, so the front is the one
 * that has waited longest. Time is moved on by stepping the engine, because a two-second rest and
 * a five-second showing decide what a tap does.
 */
#include <gtest/gtest.h>

#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/FarmThemeGames/_PlantingFun/PlantingGame.h"
#include "Tinyvale/Games/FarmThemeGames/_PlantingFun/TapToGrowGameHandler.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace PlantingFun;

struct PlantingTest : frameworktest::FrameworkFixture {
    TapToGrowGameHandler* toy = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        RyxBase::Samples::RegisterFeedbackTemplates();
        RegisterPlanting();
        toy = engine::Instantiate(kTemplate)->GetComponent<TapToGrowGameHandler>();
        ASSERT_NE(toy, nullptr);
        engine->Step(apptest::kFrame);
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    int Showing() {
        int n = 0;
        for (auto& p : toy->pool())
            if (p && p->gameObject()->activeSelf()) ++n;
        return n;
    }
};

TEST_F(PlantingTest, APlantGrowsOnTheSoilThenTapsRestForTwoSeconds) {
    ASSERT_EQ(toy->pool().size(), static_cast<size_t>(TapToGrowGameHandler::MaxCount));
    EXPECT_EQ(Showing(), 0);
    toy->PlaceThePlantAt({-6, -2.35f, 0});
    EXPECT_EQ(Showing(), 1);
    TapToGrowObject* first = toy->pool().back().get();
    EXPECT_EQ(first->transform()->position(), (engine::Vec3{-6, -2.35f, 0}));
    // Both orders fit 500 - 10 * y with the fraction dropped: y = -2.35 gives 523.5, so 523, and y
    // = 1 gives 490.
    EXPECT_EQ(first->sortingGroup->sortingOrder, 523) << "lower plants are drawn in front";
    EXPECT_EQ(TapToGrowGameHandler::SortingOrderAt(1.f), 490);
    Run(1.9f);
    toy->PlaceThePlantAt({4, -3, 0});
    EXPECT_EQ(Showing(), 1) << "inside the two-second rest: ignored";
    Run(0.2f);
    toy->PlaceThePlantAt({4, -3, 0});
    EXPECT_EQ(Showing(), 2);
    // The clock stands at 2.1 + 3 = 5.1 seconds after this: past the first plant's five, while the
    // second is 3 seconds old.
    Run(3.f);
    EXPECT_EQ(Showing(), 1) << "the first one is gone after five seconds";
}

TEST_F(PlantingTest, TapsOffTheSoilOrNearAShowingPlantPlantNothing) {
    toy->PlaceThePlantAt({0, -3, 0});
    // Waits out the rest, yet the first plant still shows, so distance alone can refuse the next
    // tap.
    Run(2.1f);
    toy->PlaceThePlantAt({1.5f, -3, 0}); // within two units of the first
    EXPECT_EQ(Showing(), 1);
    EXPECT_TRUE(toy->canTap()) << "a refusal does not start the rest";
    toy->PlaceThePlantAt({0, 3, 0}); // the sky
    EXPECT_EQ(Showing(), 1);
    toy->PlaceThePlantAt({5, -3, 0});
    EXPECT_EQ(Showing(), 2);
}

TEST_F(PlantingTest, TheFiftyFirstPlantIsTheFirstOneAgain) {
    TapToGrowObject* first = toy->pool().front().get();
    for (int i = 0; i < 51; ++i) {
        if (i > 0) engine->RunFor(6.f, 0.25f); // past the rest and the showing, in long strides
        // x switches between -8 and 4; i = 50 is the 51st planting.
        toy->PlaceThePlantAt({-8.f + static_cast<float>(i % 2) * 12.f, -3, 0});
        if (i == 0) EXPECT_EQ(toy->pool().back().get(), first);
    }
    EXPECT_EQ(toy->pool().back().get(), first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(Showing(), 1);
}

} // namespace
