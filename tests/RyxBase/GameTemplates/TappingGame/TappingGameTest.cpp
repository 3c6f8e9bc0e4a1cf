/*
 * Runs the tapping game from its registered template and follows its creatures from spawning,
 * through the change of look at each tap, to leaving by a pop or at the end of a spline. The
 * fixture steps two frames after instantiating, and tests rely on a creature existing by then
 * because they take Creatures().front() unchecked. Creatures() searches the game's children afresh
 * on each call, so pointers from an earlier call must not be used once their creature has gone.
 */
#include <gtest/gtest.h>

#include "RyxBase/GameTemplates/TappingGame/Scripts/TappingGameHandler.h"
#include "Tinyvale/Games/GestureTemplates/TapAlongTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/path/SplineFollower.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace RyxBase::GameTemplates::TappingGame;
using namespace RyxBase::GameTemplates::TappingGame::Scripts;

struct TappingGameTest : frameworktest::FrameworkFixture {
    TappingGameHandler* game = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        RegisterTapAlong();
        game = engine::Instantiate(kTapAlongGame)->GetComponent<TappingGameHandler>();
        ASSERT_NE(game, nullptr);
        engine->Step(apptest::kFrame);
        engine->Step(apptest::kFrame);
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    std::vector<TappingGamePathFollower*> Creatures() { return game->GetComponentsInChildren<TappingGamePathFollower>(); }
};

// One creature every 2 seconds, however often the game is started.
TEST_F(TappingGameTest, OneSpawnerHoweverTheGameIsStarted) {
    game->StopTutorialAndStartGame();
    game->StartGame();
    game->StopTutorialAndStartGame();
    EXPECT_EQ(game->spawnRoutines(), 1);
    EXPECT_EQ(Creatures().size(), 1u);
    // Spawns due at about 2 and 4 seconds bring the single creature to three at most; the lower
    // bound of two leaves room for timing or for one that has already left.
    Run(4.1f);
    EXPECT_LE(Creatures().size(), 3u);
    EXPECT_GE(Creatures().size(), 2u);
}

// A creature that pops on its third tap shows two light bursts first, and its look moves on a sprite
// set at every tap, the popping one too; the last set leads back to the first.
TEST_F(TappingGameTest, ThirdTapPopsAndEveryTapMovesTheLookToTheNextSet) {
    TappingGamePathFollower* creature = Creatures().front();
    creature->SetMaxTaps(3);
    engine::SpriteRenderer* look = creature->spriteRenderer.get();
    ASSERT_NE(look, nullptr);
    int taps = 0;
    game->onTapOnTheFollower.AddListener([&] { ++taps; });
    const int sets = static_cast<int>(game->spriteSets.size());
    // Starting in the last set makes the first tap cross the wrap: the look lands in set 0, so
    // NextSetIndex answers 1.
    look->sprite = game->spriteSets.back().sprites.front();
    creature->OnTap(look);
    EXPECT_EQ(game->NextSetIndex(look->sprite), 1) << "after the last set comes set 0";
    EXPECT_TRUE(game->lightTapParticle->isPlaying());
    creature->OnTap(look);
    EXPECT_EQ(game->NextSetIndex(look->sprite), 2 % sets);
    // Taken before the popping tap; afterwards it is only compared as an address, not
    // dereferenced.
    engine::GameObject* go = creature->gameObject();
    EXPECT_FALSE(game->destroyParticle->isPlaying());
    creature->OnTap(look);
    EXPECT_TRUE(game->destroyParticle->isPlaying());
    EXPECT_EQ(taps, 3);
    engine->Step(apptest::kFrame);
    for (auto* c : Creatures()) EXPECT_NE(c->gameObject(), go) << "popped";
    EXPECT_EQ(game->NextSetIndex(nullptr), 0) << "a look in no set goes to set 0";
}

// A creature that reaches the end of its spline goes.
TEST_F(TappingGameTest, ACreatureAtTheEndOfItsSplineGoes) {
    TappingGamePathFollower* creature = Creatures().front();
    // The Ref tests false once its object is destroyed, so it can still be asked after the
    // creature has gone, unlike the raw pointers below.
    engine::Ref<engine::GameObject> go(creature->gameObject());
    auto* follower = creature->spline.get();
    ASSERT_NE(follower, nullptr);
    ASSERT_NE(follower->path(), nullptr);
    EXPECT_GE(follower->speed, TappingGamePathFollower::kMinSpeed);
    EXPECT_LE(follower->speed, TappingGamePathFollower::kMaxSpeed);
    // Travel time is length over speed: a path 10 long at speed 2 would be run for 5.1 seconds,
    // the extra tenth covering the final frames.
    Run(follower->path()->length() / follower->speed + 0.1f);
    EXPECT_FALSE(go);
}

} // namespace
