/*
 * Covers two games steered by tilting the device: one where a painter leaves a trail and is
 * replaced once it is well out of view, and one where objects appear around a wandering character.
 * The picking and out-of-view rules are static functions, tested with plain numbers. The scene
 * tests need the fixture, which sets a screen size and a resting acceleration and registers the
 * templates before a game is instantiated. They then change public fields and run frames to see
 * the effect.
 */
#include <gtest/gtest.h>

#include "RyxBase/GameTemplates/DrawWithGyroScope/Scripts/DrawWithGyroHandler.h"
#include "RyxBase/GameTemplates/RoamWithGyroscope/Scripts/WanderGameHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/GyroInputHandler.h"
#include "Tinyvale/Games/GestureTemplates/TiltTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace RyxBase::GameTemplates;
using RoamWithGyroscope::Scripts::BackgroundParallaxEffect;
using RoamWithGyroscope::Scripts::SpaceWanderGameHandler;
using RoamWithGyroscope::Scripts::WanderGameHandler;
using RoamWithGyroscope::Scripts::Wanderer_Interactable;
using DrawWithGyroScope::Scripts::DrawWithGyroHandler;

TEST(WanderPick, WeightsOneOneTwoPickTheThirdAboutHalfTheTimeAndALoneOneAlways) {
    // Weights become running sums divided by their total: 1, 1 and 2 add up to 4, giving 1/4, 2/4
    // and 4/4. A draw of 0.6 is past the first two bounds and so picks index 2.
    auto cumulative = WanderGameHandler::CumulativeWeights({{"a", 1}, {"b", 1}, {"c", 2}});
    ASSERT_EQ(cumulative.size(), 3u);
    EXPECT_FLOAT_EQ(cumulative[0], 0.25f);
    EXPECT_FLOAT_EQ(cumulative[1], 0.5f);
    EXPECT_FLOAT_EQ(cumulative[2], 1.f);
    int counts[3] = {0, 0, 0};
    // The fixed seed makes the 20000 draws the same on each run, so the tolerance of 0.02 cannot
    // fail by chance now and then.
    engine::Random::InitState(5);
    for (int i = 0; i < 20000; ++i) ++counts[WanderGameHandler::SpawnIndexFor(cumulative, engine::Random::Range(0.f, 1.f))];
    EXPECT_NEAR(counts[2] / 20000.0, 0.5, 0.02);
    EXPECT_NEAR(counts[0] / 20000.0, 0.25, 0.02);
    EXPECT_EQ(WanderGameHandler::SpawnIndexFor(cumulative, 1.f), 2) << "the last entry can be picked";
    // Dividing by the total turns even a weight of 0.01 into a bound of 1, so a single entry is
    // picked for the whole range of draws, both ends included.
    auto lone = WanderGameHandler::CumulativeWeights({{"only", 0.01f}});
    for (float r : {0.f, 0.3f, 0.999f, 1.f}) EXPECT_EQ(WanderGameHandler::SpawnIndexFor(lone, r), 0);
}

TEST(DrawOutOfView, ThirtyPercentPastAnEdgeIsOut) {
    EXPECT_FALSE(DrawWithGyroHandler::IsOutOfScreen({1.2f, 0.5f, 0}));
    EXPECT_TRUE(DrawWithGyroHandler::IsOutOfScreen({1.31f, 0.5f, 0}));
    EXPECT_TRUE(DrawWithGyroHandler::IsOutOfScreen({0.5f, -0.31f, 0}));
    EXPECT_FALSE(DrawWithGyroHandler::IsOutOfScreen({-0.2f, 1.29f, 0}));
}

struct TiltGamesTest : frameworktest::FrameworkFixture {
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        engine::Input::SetAcceleration({0, 0, -1});
        RoamWithGyroscope::RegisterTiltGames();
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
};

// A painter 20 % past the right edge flies on; at 31 % it stops where it is, keeping its trail, and
// the next starts at the bottom, drawn over it.
TEST_F(TiltGamesTest, APainterWellOutOfViewStopsAndTheNextStartsAboveIt) {
    auto* game = engine::Instantiate(RoamWithGyroscope::kTiltAndDrawGame)->GetComponent<DrawWithGyroHandler>();
    ASSERT_NE(game, nullptr);
    engine->Step(apptest::kFrame);
    engine::GameObject* first = game->currentObject();
    ASSERT_NE(first, nullptr);
    EXPECT_LT(first->transform()->position().y, -4.f) << "starts at the bottom";
    const int firstOrder = first->GetComponent<engine::SortingGroup>()->sortingOrder;
    // Puts the painter at a viewport x at mid-height. The conversion uses a depth of 10, and z is
    // then set to 0 so that the painter stays in its own plane.
    auto place = [&](float viewportX) {
        engine::Vec3 w = camera->ViewportToWorldPoint({viewportX, 0.5f, 10});
        first->transform()->SetPosition({w.x, w.y, 0});
    };
    // With no speed of its own the painter stays where place() puts it, so the frame that follows
    // tests exactly that position.
    first->GetComponent<RyxBase::GameUtils::Scripts::Basic::GyroInputHandler>()->movementSpeed = 0;
    place(1.2f);
    engine->Step(apptest::kFrame);
    EXPECT_EQ(game->currentObject(), first);
    place(1.31f);
    engine->Step(apptest::kFrame);
    engine::GameObject* second = game->currentObject();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->activeSelf()) << "the finished painter stays with its trail";
    EXPECT_EQ(second->GetComponent<engine::SortingGroup>()->sortingOrder, firstOrder + 1);
}

// Without faces, objects come without one; a parallax speed of 0 follows without scrolling.
TEST_F(TiltGamesTest, NoFacesGiveNoFaceAndAZeroParallaxSpeedDoesNotScroll) {
    auto* roam = engine::Instantiate(RoamWithGyroscope::kTiltAndRoamGame);
    auto* game = roam->GetComponent<SpaceWanderGameHandler>();
    ASSERT_NE(game, nullptr);
    // The list is emptied before any frame runs, so even the first object to appear has no faces
    // to choose from.
    game->expressionGraphics.clear();
    game->spawnInterval = 0.2f;
    Run(1.5f);
    EXPECT_TRUE(game->started());
    int things = 0;
    for (auto* w : roam->GetComponentsInChildren<Wanderer_Interactable>()) {
        ++things;
        // An object may also have no childGraphic at all; both forms count as having no face.
        if (w->childGraphic) EXPECT_EQ(w->childGraphic->sprite, nullptr);
    }
    EXPECT_GT(things, 0);
    auto* sky = roam->GetComponentInChildren<BackgroundParallaxEffect>();
    ASSERT_NE(sky, nullptr);
    auto* quad = sky->GetComponent<engine::MeshRenderer>();
    Run(0.5f);
    // Scrolling has to be seen working first, otherwise the equal offsets after the speed is set
    // to 0 would prove nothing.
    EXPECT_NE(quad->materialInstance().GetTextureOffset("_MainTex"), (engine::Vec2{0, 0})) << "the rocket flew on";
    sky->parallaxSpeed = 0;
    const engine::Vec2 held = quad->materialInstance().GetTextureOffset("_MainTex");
    Run(0.5f);
    EXPECT_EQ(quad->materialInstance().GetTextureOffset("_MainTex"), held);
    // Following is separate from scrolling: with the offset held still, the sky's x must still
    // match the character's.
    EXPECT_NEAR(sky->transform()->position().x, game->characterTemplate->transform()->position().x, 1e-4f);
}

} // namespace
