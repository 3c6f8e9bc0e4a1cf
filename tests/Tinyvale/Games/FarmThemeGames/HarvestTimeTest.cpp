/*
 * Picks crops by tap and by drag and follows each from plant to basket and back. A pick shrinks
 * the crop, sends a copy to the next drop point and queues the crop for regrowth, which a
 * repeating two-second turn serves one at a time. A drag that misses the basket takes another
 * path: the copy returns, the crop shows again without the queue, and the copy is kept as a spare.
 * The fixture gathers the crops from the spawn points after one step, and tests advance simulated
 * time between actions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/HarvestTimeGame.h"
#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/Scripts/CollectingGameHandler.h"
#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/Scripts/CollectingObject.h"
#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/Scripts/HarvestTimeContainer.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace HarvestTimeGame::Scripts;

struct HarvestTimeTest : frameworktest::FrameworkFixture {
    CollectingGameHandler* game = nullptr;
    std::vector<CollectingObject*> crops;

    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(1280, 720);
        RyxBase::Samples::RegisterFeedbackTemplates();
        HarvestTimeGame::RegisterHarvestTime();
        game = engine::Instantiate(HarvestTimeGame::kTemplate)->GetComponent<CollectingGameHandler>();
        ASSERT_NE(game, nullptr);
        engine->Step(apptest::kFrame);
        // Crops are listed group by group in spawn order, and the tests pick them by index, so
        // they depend on at least five being there.
        for (auto& group : game->collectibleGroups)
            for (auto& spot : group.spawnTransforms) crops.push_back(spot->GetComponent<CollectingObject>());
        ASSERT_GE(crops.size(), 5u);
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    engine::Vec3 At(CollectingObject* c) const { return c->transform()->position(); }
    void Tap(CollectingObject* c) {
        Press(At(c));
        Release(At(c));
    }
    float ScaleOf(CollectingObject* c) const { return c->transform()->localScale().x; }
    // Measured against the crop's own InitialScale, since full size need not be 1.
    bool Full(CollectingObject* c) const { return std::abs(ScaleOf(c) - c->InitialScale.x) < 1e-4f; }
    engine::Vec3 BasketCentre() const { return game->container->transform()->position(); }
};

TEST_F(HarvestTimeTest, TappedCropsShrinkTogetherAndRegrowInTheirOrderTwoSecondsApart) {
    // Line the taps up just after a regrowth turn (one at the start, then every two seconds).
    Run(2.05f);
    // Picked out of list order, so regrowing by position in the scene instead of by time of
    // picking would fail.
    CollectingObject* picked[] = {crops[4], crops[0], crops[2]};
    for (auto* c : picked) Tap(c);
    EXPECT_EQ(game->reAddQueue().size(), 3u);
    EXPECT_EQ(game->pickedObjects().size(), 3u);
    Run(0.6f);
    for (auto* c : picked) EXPECT_NEAR(ScaleOf(c), 0, 1e-4f) << "all three shrink at once";

    // Each turn regrows the oldest pick; the others wait for their own turn.
    std::vector<CollectingObject*> order;
    // Polls in steps of 0.05 s and notes when the queue gets shorter. A turn is thus seen up to
    // one step late, hence the tolerance of 0.06 on the gaps. The limit of ten seconds ends the
    // loop if regrowth stalls.
    float t = 0;
    std::vector<float> turns;
    while (order.size() < 3 && t < 10) {
        size_t before = game->reAddQueue().size();
        Run(0.05f);
        t += 0.05f;
        if (game->reAddQueue().size() < before) {
            // A crop that has left the queue is no longer picked; the search in order keeps those
            // found on earlier turns from being added twice.
            for (auto* c : picked)
                if (!c->IsPicked() && std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
            turns.push_back(t);
        }
    }
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], picked[0]);
    EXPECT_EQ(order[1], picked[1]);
    EXPECT_EQ(order[2], picked[2]);
    EXPECT_NEAR(turns[1] - turns[0], 2.f, 0.06f);
    EXPECT_NEAR(turns[2] - turns[1], 2.f, 0.06f);
    Run(0.6f);
    for (auto* c : picked) EXPECT_TRUE(Full(c)) << "back at full size";
}

TEST_F(HarvestTimeTest, TheFifthCropReplacesTheFirstOnTheFirstDropPointDrawnAboveTheOthers) {
    ASSERT_EQ(game->dropTransforms.size(), 4u);
    // Held as Refs so that the removal of the first copy can be seen; a raw pointer would dangle.
    std::vector<engine::Ref<engine::GameObject>> copies;
    for (int i = 0; i < 5; ++i) {
        Tap(crops[static_cast<size_t>(i)]);
        copies.emplace_back(crops[static_cast<size_t>(i)]->instantiatedObject());
        ASSERT_NE(copies.back(), nullptr);
        if (i < 4) EXPECT_EQ(copies.back()->transform()->parent(), game->dropTransforms[static_cast<size_t>(i)].get());
    }
    Run(0.1f);
    EXPECT_EQ(game->pickedObjects().size(), 4u);
    EXPECT_FALSE(copies[0]) << "the oldest copy leaves a full basket";
    // With four drop points the fifth copy starts over at the first one. It must be drawn above
    // the three that remain, or it would slip in behind them.
    EXPECT_EQ(copies[4]->transform()->parent(), game->dropTransforms[0].get());
    auto order = [](const engine::Ref<engine::GameObject>& g) { return g->GetComponent<HarvestingCollectible>()->spriteRenderer->sortingOrder; };
    for (int i = 1; i < 4; ++i) EXPECT_GT(order(copies[4]), order(copies[static_cast<size_t>(i)]));
    // The index keeps counting instead of returning to 0: after five picks it is 5, although the
    // last copy went to point 0.
    EXPECT_EQ(game->currentDropIndex(), 5);
}

TEST_F(HarvestTimeTest, ACropTappedAgainWhileItShrinksSendsOneCopy) {
    CollectingObject* c = crops[1];
    Tap(c);
    Run(0.1f);
    Tap(c); // still shrinking
    Run(0.6f);
    Tap(c); // gone from the plant
    // Three taps, one pick: neither the shrinking crop nor the empty plant may send a second copy
    // or take a second place in the queue.
    EXPECT_EQ(game->pickedObjects().size(), 1u);
    EXPECT_EQ(game->reAddQueue().size(), 1u) << "queued for regrowth once";
}

TEST_F(HarvestTimeTest, ADragIntoTheBasketIsTakenAndOneElsewhereGoesBack) {
    CollectingObject* c = crops[0];
    DragAndSettle(At(c), BasketCentre());
    EXPECT_TRUE(c->IsPicked());
    EXPECT_EQ(game->pickedObjects().size(), 1u);
    EXPECT_EQ(game->reAddQueue().size(), 1u);
    engine::GameObject* copy = c->instantiatedObject();
    ASSERT_NE(copy, nullptr);
    // The copy is accepted at the release but still has to travel; 1.2 s brings it to its drop
    // point.
    Run(1.2f);
    EXPECT_EQ(copy->transform()->parent(), game->dropTransforms[0].get()) << "settled on the first drop point";
    EXPECT_LT((copy->transform()->position() - game->dropTransforms[0]->position()).Length(), 1e-3f);

    CollectingObject* d = crops[3];
    engine::Vec3 home = At(d);
    // This point lies outside the basket, so the release counts as a miss.
    DragAndSettle(home, {0, 4, 0});
    EXPECT_NEAR(ScaleOf(d), 0, 1e-4f) << "off its plant while the copy wobbles back";
    engine::GameObject* back = d->instantiatedObject();
    ASSERT_NE(back, nullptr);
    Run(1.2f);
    EXPECT_TRUE(Full(d)) << "shown again at once, without waiting for the regrowth turn";
    EXPECT_FALSE(d->IsPicked());
    EXPECT_FALSE(back->activeSelf()) << "the copy is put away as a spare";
    // Still the one crop from the first drag: the miss added nothing to the basket.
    EXPECT_EQ(game->pickedObjects().size(), 1u);

    // The spare is used for the next pick of that kind.
    Tap(d);
    // Comparing pointers proves reuse; a newly made copy would have another address.
    EXPECT_EQ(d->instantiatedObject(), back);
    EXPECT_TRUE(back->activeSelf());
}

TEST_F(HarvestTimeTest, ABasketWithAnotherTagRefusesEveryCrop) {
    // The basket accepts by tag, so changing it makes a drop at the right place fail. The crop
    // must then return as it does after a miss.
    game->container->tagToCompare = "Stones";
    CollectingObject* c = crops[0];
    DragAndSettle(At(c), BasketCentre());
    EXPECT_TRUE(game->pickedObjects().empty());
    Run(1.2f);
    EXPECT_TRUE(Full(c));
}

} // namespace
