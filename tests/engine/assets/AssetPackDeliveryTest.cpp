/*
 * Checks simulated asset pack delivery, which advances as the engine steps frames. RetrievePack
 * returns a shared status object that the delivery keeps updating, so the tests hold on to it,
 * step and watch its state and progress change. Known packs, download length and scripted failures
 * are static state, which is why Reset brackets each test.
 */
#include "engine/assets/AssetPackDelivery.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class AssetPackDeliveryTest : public ::testing::Test {
protected:
    // Reset comes first because it would also drop the pack list set below, which the shipped
    // folder test relies on.
    void SetUp() override {
        AssetPackDelivery::Reset();
        AssetPackDelivery::SetDownloadFrames(10);
        AssetPackDelivery::SetKnownPacks({"Space", "Audios"});
    }
    void TearDown() override { AssetPackDelivery::Reset(); }
    Engine engine;
};

TEST_F(AssetPackDeliveryTest, DeliveryRunsThroughItsStatesWithRisingProgress) {
    auto space = AssetPackDelivery::RetrievePack("Space");
    EXPECT_EQ(space->state, AssetPackState::Pending);
    std::vector<AssetPackState> seen{space->state};
    float last = 0;
    bool monotonic = true;
    // The cap of 20 frames, twice the download length, ends the loop if the delivery gets stuck.
    // States are sampled once per frame, so each one has to last until a step ends to be seen.
    for (int i = 0; i < 20 && !space->done(); ++i) {
        engine.Step(1.f / 60);
        if (space->state != seen.back()) seen.push_back(space->state);
        monotonic = monotonic && space->progress >= last;
        last = space->progress;
    }
    EXPECT_EQ(seen, (std::vector<AssetPackState>{AssetPackState::Pending, AssetPackState::Downloading,
                                                  AssetPackState::Transferring, AssetPackState::Completed}));
    EXPECT_TRUE(monotonic);
    EXPECT_FLOAT_EQ(space->progress, 1.f);
    EXPECT_TRUE(AssetPackDelivery::IsPresent("Space"));
    // Present packs answer at once; a removed one is delivered again.
    EXPECT_EQ(AssetPackDelivery::RetrievePack("Space")->state, AssetPackState::Completed);
    AssetPackDelivery::RemovePack("Space");
    EXPECT_EQ(AssetPackDelivery::Status("Space")->state, AssetPackState::NotRequested);
    EXPECT_EQ(AssetPackDelivery::RetrievePack("Space")->state, AssetPackState::Pending);
}

TEST_F(AssetPackDeliveryTest, ScriptedFailureFailsOnceThenARetryArrives) {
    // Has to be set before the request, and is used up by it, so the retry goes through.
    AssetPackDelivery::FailNext("Audios");
    LogCapture log;
    auto first = AssetPackDelivery::RetrievePack("Audios");
    engine.RunFrames(20);
    EXPECT_EQ(first->state, AssetPackState::Failed);
    EXPECT_GT(first->progress, 0.f);
    EXPECT_LT(first->progress, 1.f);
    EXPECT_TRUE(log.Contains("Asset pack Audios failed"));

    auto retry = AssetPackDelivery::RetrievePack("Audios");
    // A retry gets a status of its own, so holders of the first one are not confused by it.
    EXPECT_NE(retry, first);
    engine.RunFrames(20);
    EXPECT_EQ(retry->state, AssetPackState::Completed);
}

TEST_F(AssetPackDeliveryTest, UnknownOrUnsafePackNamesFailAtOnce) {
    LogCapture log;
    for (const char* name : {"Dinosaurs", "../Space", "", "Space/x"}) {
        auto s = AssetPackDelivery::RetrievePack(name);
        // No frame is stepped: a bad name is answered inside the call itself.
        EXPECT_EQ(s->state, AssetPackState::Failed) << name;
    }
    EXPECT_EQ(log.Count("does not exist"), 4);
}

TEST_F(AssetPackDeliveryTest, ShippedPackFoldersAreFound) {
    // Drops the list from SetUp so that names are checked against the real pack folders.
    AssetPackDelivery::Reset();
    for (const char* name : {"GamePrefabs", "GlowColoring", "FarmGames", "SpriteAtlas", "MusicalGames", "Space", "Audios", "DinoGames"})
        EXPECT_NE(AssetPackDelivery::RetrievePack(name)->state, AssetPackState::Failed) << name;
}

} // namespace

namespace {

// Stands outside the fixture, which owns an engine for the whole test, because here one engine
// must be gone before the next is made.
TEST(AssetPackDeliveryRestartTest, ADeliveryGoesOnUnderTheNextEngine) {
    AssetPackDelivery::Reset();
    AssetPackDelivery::SetDownloadFrames(10);
    AssetPackDelivery::SetKnownPacks({"Space"});
    std::shared_ptr<const AssetPackStatus> space;
    {
        Engine first;
        space = AssetPackDelivery::RetrievePack("Space");
        first.RunFrames(3);
    }
    Engine second;
    // The same pointer means the second request joined the delivery under way instead of starting
    // another.
    EXPECT_EQ(AssetPackDelivery::RetrievePack("Space"), space);
    second.RunFrames(20);
    EXPECT_EQ(space->state, AssetPackState::Completed);
    // There is no TearDown here, so the static state is cleared by hand.
    AssetPackDelivery::Reset();
}

} // namespace
