#include <gtest/gtest.h>

#include <map>

#include "RyxBase/GameTemplates/TapToGather/Scripts/TapToGatherGameHandler.h"
#include "Tinyvale/Games/GestureTemplates/TapToGatherTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace RyxBase::GameTemplates::TapToGather;
using namespace RyxBase::GameTemplates::TapToGather::Scripts;

struct TapToGatherTest : frameworktest::FrameworkFixture {
    TapToGatherGameHandler* game = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        RegisterTapToGather();
        game = engine::Instantiate(kTapToGatherGame)->GetComponent<TapToGatherGameHandler>();
        ASSERT_NE(game, nullptr);
        Run(3.5f); // a few fish in view
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    int Food() { return static_cast<int>(game->GetComponentsInChildren<TapToGatherCollectible>().size()); }
    int Fetching() {
        int n = 0;
        for (auto* f : game->GetComponentsInChildren<TapToGatherMovingObject>())
            if (f->isFetching()) ++n;
        return n;
    }
};

// A tap locks taps for half a second: a second tap 0.3 s later drops nothing, one 0.6 s later sends a
// second fish; every piece of food is eaten.
TEST_F(TapToGatherTest, TapsHalfASecondApartSendDifferentFishAndNoFoodIsLeft) {
    ASSERT_GE(game->visible().size(), 2u);
    const size_t free = game->visible().size();
    game->TapAt({0, 0, 0});
    EXPECT_EQ(Food(), 1);
    EXPECT_EQ(game->visible().size(), free - 1) << "the fetching fish is taken off the free list";
    Run(0.3f);
    game->TapAt({1, 1, 0});
    EXPECT_EQ(Food(), 1);
    Run(0.3f);
    game->TapAt({-1, -1, 0});
    EXPECT_EQ(Food(), 2);
    EXPECT_EQ(Fetching(), 2);
    Run(1.2f);
    EXPECT_EQ(Food(), 0);
    EXPECT_EQ(Fetching(), 0);
}

// Taps outside the tap area (past the sides or the top and bottom) drop nothing and lock nothing.
TEST_F(TapToGatherTest, TapsOutsideTheAreaAreIgnored) {
    const float w = game->safeHalfWidth(), h = game->safeHalfHeight();
    for (engine::Vec3 p : {engine::Vec3{w + 0.1f, 0, 0}, {-w - 0.1f, 0, 0}, {0, h + 0.1f, 0}, {0, -h - 0.1f, 0}}) game->TapAt(p);
    EXPECT_EQ(Food(), 0);
    game->TapAt({w - 0.1f, h - 0.1f, 0});
    EXPECT_EQ(Food(), 1);
}

// With the screen top at 5.76 the heights are the whole numbers -4 to 4; 0 takes twice the share of
// the others (both sides truncate to it) and 4 only 0.76 of one.
TEST_F(TapToGatherTest, SpawnHeightsAreWholeNumbersWithZeroDoubled) {
    std::map<int, int> seen;
    const int n = 200000;
    for (int i = 0; i < n; ++i) ++seen[TapToGatherGameHandler::DrawSpawnHeight(5.76f)];
    EXPECT_EQ(seen.begin()->first, -4);
    EXPECT_EQ(seen.rbegin()->first, 4);
    const double unit = n / 9.52;
    EXPECT_NEAR(seen[0], 2 * unit, unit * 0.06);
    for (int y : {-3, -2, -1, 1, 2, 3}) EXPECT_NEAR(seen[y], unit, unit * 0.06) << y;
    EXPECT_NEAR(seen[4], 0.76 * unit, unit * 0.06);
}

// A fish that goes out of view while it fetches is held until it has eaten: the food never stays
// behind, and the fish goes back into the pool once.
TEST_F(TapToGatherTest, AFishLeavingViewWhileFetchingEatsFirstAndIsPooledOnce) {
    // Food just past the edge the first fish swims toward.
    ASSERT_FALSE(game->visible().empty());
    TapToGatherMovingObject* fish = game->visible().front().get();
    const float edge = game->safeHalfWidth();
    const engine::Vec3 at{fish->movingDirection().x * (fish->currentSide() > 0 ? 1.f : -1.f) < 0 ? -edge + 0.05f : edge - 0.05f,
                          fish->transform()->position().y, 0};
    game->TapAt(at);
    Run(3.f);
    EXPECT_EQ(Food(), 0);
    Run(6.f);
    size_t copies = 0;
    for (auto* f : game->GetComponentsInChildren<TapToGatherMovingObject>(true))
        if (!f->gameObject()->activeSelf()) ++copies;
    EXPECT_EQ(game->pooled(), copies) << "every inactive fish is in the pool exactly once";
}

} // namespace
