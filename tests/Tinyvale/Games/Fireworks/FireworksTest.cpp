/*
 * Runs the firework games and toys as whole templates in a stepped engine, apart from the colour
 * picker, which is tried on a bare handler, and the drawing manager, which is built by hand. Input
 * comes as injected touches, as pointer events passed to a handler, or as direct calls. Two rules
 * come back in several tests: an action repeated while it is still running has no second effect,
 * and colours are taken in list order and start over at the end. Counters such as resets(),
 * bursts() and placed() tell one effect from several.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RyxBase/GameTemplates/Coloring/Scripts/StickerColoring.h"
#include "Tinyvale/Games/Fireworks/FireworkDrawing/FireworksManager.h"
#include "Tinyvale/Games/Fireworks/FireworkNinja/NinjaGameHandler.h"
#include "Tinyvale/Games/Fireworks/FireworksGames.h"
#include "Tinyvale/Games/Fireworks/FountainGame/FountainHandler.h"
#include "Tinyvale/Games/Fireworks/Toys/FireworkToyHandlers.h"
#include "Tinyvale/Games/Fireworks/Toys/FireworkToys.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/tween/WaypointPath.h"
#include "engine/ui/RectTransform.h"
#include "shell/GameScreen/GameLoader.h"
#include "support/FrameworkFixture.h"

using namespace Tinyvale::Fireworks;

namespace {

struct FireworksTest : frameworktest::FrameworkFixture {
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        RegisterFireworksGames();
        // Statics outlive the objects of a test, so both flags are set to a known value before
        // each one.
        GameLoader::IsGameSceneRevealed = true;
        FountainGame::FountainHandler::IsGameActive = false;
    }
    void TearDown() override {
        // Undone before the base fixture goes: the revealed flag, multi-touch and the resolution
        // are global and would reach the next test.
        GameLoader::IsGameSceneRevealed = false;
        engine::Input::SetMultiTouchEnabled(false);
        engine::Screen::SetResolution(1280, 720);
        FrameworkFixture::TearDown();
    }
    void Seconds(float s) { engine->RunFor(s, apptest::kFrame); }
    // A finger's screen point over a UI launcher.
    engine::Vec2 Over(engine::ui::RectTransform* rt) {
        // Corners 0 and 2 lie opposite each other, so their mean is the centre. World corners
        // serve as screen points, which holds for UI whose world units are pixels.
        engine::Vec3 c[4];
        rt->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
};

TEST_F(FireworksTest, LaunchersFireTheirFountainOnceUntilItEndsAndTwoFingersFireTwo) {
    engine::Input::SetMultiTouchEnabled(true);
    auto* root = engine::Instantiate(kFountainGame);
    auto* game = root->GetComponent<FountainGame::FountainHandler>();
    Seconds(0.1f);
    ASSERT_EQ(game->fountainsParent()->childCount(), 5);
    auto* a = game->_fountainLaunchers[0].get();
    auto* b = game->_fountainLaunchers[3].get();
    auto* fa = a->gameObject()->GetComponent<FountainGame::FountainTouchHandler>()->particleSystem();
    auto* fb = b->gameObject()->GetComponent<FountainGame::FountainTouchHandler>()->particleSystem();
    engine::Input::InjectPointer(0, engine::TouchPhase::Began, Over(a));
    engine->Step(apptest::kFrame);
    EXPECT_FALSE(fa->isPlaying()) << "inert until the game is started";
    // The finger is lifted so that the next Began on pointer 0 is a fresh touch, not one already
    // held down.
    engine::Input::InjectPointer(0, engine::TouchPhase::Ended, Over(a));
    engine->Step(apptest::kFrame);
    game->StartGame();
    engine::Input::InjectPointer(0, engine::TouchPhase::Began, Over(a));
    engine::Input::InjectPointer(1, engine::TouchPhase::Began, Over(b));
    engine->Step(apptest::kFrame);
    EXPECT_TRUE(fa->isPlaying());
    EXPECT_TRUE(fb->isPlaying());
    // Fountains rise from the bottom, below their launcher.
    EXPECT_NEAR(fa->transform()->position().y, FountainGame::FountainHandler::PARTICLE_EFFECT_Y_POS, 1e-4f);
    EXPECT_LT(fa->transform()->position().x, fb->transform()->position().x);
    engine::Input::InjectPointer(0, engine::TouchPhase::Ended, Over(a));
    engine::Input::InjectPointer(1, engine::TouchPhase::Ended, Over(b));
    engine->Step(apptest::kFrame);
    // Touched again while playing: nothing restarts it.
    float t = fa->time();
    engine::Input::InjectPointer(0, engine::TouchPhase::Began, Over(a));
    engine->Step(apptest::kFrame);
    EXPECT_GT(fa->time(), t) << "the running fountain goes on, not from its start";
    engine::Input::InjectPointer(0, engine::TouchPhase::Ended, Over(a));
    Seconds(4.f);
    EXPECT_FALSE(fa->isPlaying());
}

TEST_F(FireworksTest, MismatchedLauncherColoursBuildNoFountains) {
    std::vector<std::string> errors;
    // The sink holds a reference to errors, so it has to be removed before that vector goes; it is
    // taken off ahead of the ASSERT, which can leave the function early.
    int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    auto* root = engine::Instantiate(kFountainGame);
    auto* game = root->GetComponent<FountainGame::FountainHandler>();
    // Drops one colour before any frame has run, as the counts are compared during the frames that
    // follow.
    game->_fountainColors.pop_back();
    Seconds(0.1f);
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(game->fountainsParent()->childCount(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Fountain launcher is not equal to fountain colors count!"), std::string::npos);
}

TEST_F(FireworksTest, ARocketIsResetOncePerFallWithOneImpulse) {
    auto* root = engine::Instantiate(kNinjaGame);
    auto* rocket = root->GetComponentInChildren<FireworkNinja::NinjaFireworkHandler>();
    auto* body = rocket->GetComponent<engine::Rigidbody2D>();
    for (int i = 0; i < 200 && rocket->resets() == 0; ++i) engine->Step(apptest::kFrame);
    ASSERT_EQ(rocket->resets(), 1);
    EXPECT_LE(rocket->transform()->position().y, -6.9f);
    // The rocket is still at the bottom one frame after the throw, so height alone must not
    // trigger another reset.
    engine->Step(apptest::kFrame);
    EXPECT_EQ(rocket->resets(), 1) << "a just-thrown rocket still low is not thrown again";
    EXPECT_LE(body->velocity().y, 12.5f);
    // Up and back down: one more throw for the whole fall, never a stack of them.
    int before = rocket->resets();
    for (int i = 0; i < 60 * 5 && rocket->resets() == before; ++i) engine->Step(apptest::kFrame);
    EXPECT_EQ(rocket->resets(), before + 1);
    for (int i = 0; i < 4; ++i) engine->Step(apptest::kFrame);
    EXPECT_EQ(rocket->resets(), before + 1);
    // Checked a few frames after the throw. Fall speed left in would drag the result below 8, and
    // several impulses would lift it above 12.5.
    EXPECT_GT(body->velocity().y, 8.f);
    EXPECT_LT(body->velocity().y, 12.5f) << "velocity zeroed before the impulse";
    float x = rocket->transform()->position().x;
    EXPECT_GT(std::fabs(x), 1.9f);
    EXPECT_LT(body->velocity().x * x, 0) << "thrown towards the middle";
}

TEST_F(FireworksTest, AHitRocketBurstsOnceAndTintsTheFingersSparkles) {
    auto* root = engine::Instantiate(kNinjaGame);
    auto* game = root->GetComponent<FireworkNinja::NinjaGameHandler>();
    auto* rocket = root->GetComponentInChildren<FireworkNinja::NinjaFireworkHandler>();
    for (int i = 0; i < 200 && rocket->resets() == 0; ++i) engine->Step(apptest::kFrame);
    Seconds(0.5f);
    ASSERT_TRUE(rocket->flying());
    engine::ui::PointerEventData e;
    rocket->OnPointerEnter(e);
    rocket->OnPointerEnter(e);
    EXPECT_EQ(game->bursts(), 1);
    EXPECT_FALSE(rocket->flying()) << "it stops where it was hit";
    auto* sparkle = root->GetComponentInChildren<FireworkNinja::NinjaSwipeHandler>();
    auto c = sparkle->GetComponent<engine::ParticleSystem>()->main.startColor.color;
    EXPECT_EQ(c.r, rocket->currentColor().r);
    EXPECT_EQ(c.g, rocket->currentColor().g);
    Seconds(2.1f);
    EXPECT_TRUE(rocket->flying()) << "and flies again";
}

TEST(NinjaColours, ColoursComeInTurn) {
    // No engine is needed, as the picker works from the colour list alone. Despite its name it
    // goes round in order: seven calls give 0, 1, 2, 0, 1, 2, 0.
    FireworkNinja::NinjaGameHandler h;
    h._fireworkColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(h.GetRandomFireworkColor(), h._fireworkColors[i % 3]);
}

TEST_F(FireworksTest, DrawingPlacesAFireworkEveryTwoUnitsInTurnOfColoursFromAFilledPool) {
    auto* go = Build([](engine::GameObject& g) {
        auto* m = g.AddComponent<FireworkDrawing::FireworksManager>();
        m->_fireworkTemplate = kDrawingFirework;
        m->_fireworkColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    });
    auto* m = go->GetComponent<FireworkDrawing::FireworksManager>();
    // The last position starts at infinity, which puts the first real touch further than 2 units
    // from it whatever its place. A failed placing must not overwrite it, or that first touch
    // could be refused.
    m->PlaceFirework({0, 0}, true);
    EXPECT_EQ(m->placed(), 0) << "nothing in the pool yet";
    EXPECT_TRUE(std::isinf(m->lastFireworkPos().x)) << "an empty pool leaves the last position alone";
    Seconds(1.f);
    ASSERT_EQ(m->queued(), static_cast<size_t>(FireworkDrawing::FireworksManager::MAX_COUNT));
    // Touches at 0, 0, 1.9, 2, 3.9, 4 and 6 leave four fireworks, at 0, 2, 4 and 6. A gap of
    // exactly 2 is enough, while 3.9 is refused as it lies 1.9 from the one at 2.
    struct Case {
        float x;
        int placed;
    };
    // The first touch always places one; then only 2 units from the last one placed.
    for (Case c : {Case{0, 1}, Case{0, 1}, Case{1.9f, 1}, Case{2.f, 2}, Case{3.9f, 2}, Case{4.f, 3}, Case{6.f, 4}}) {
        m->PlaceFirework({c.x, 0}, true);
        EXPECT_EQ(m->placed(), c.placed) << c.x;
    }
    // Colours in turn: the fireworks out of the pool, in placing order.
    std::vector<engine::Color> seen;
    auto* pool = go->transform()->GetChild(0);
    // Looking up each x in turn gives placing order whatever the order in the pool. The one at 0
    // is skipped, so seen starts with the second colour; the fourth firework, at 6, is back at the
    // first. The refused touch at 3.9 used up no colour, or blue would not follow green.
    for (float x : {0.f, 2.f, 4.f, 6.f})
        for (int i = 0; i < pool->childCount(); ++i)
            if (std::fabs(pool->GetChild(i)->position().x - x) < 1e-4f && pool->GetChild(i)->position().y == 0 && x != 0)
                seen.push_back(pool->GetChild(i)->gameObject()->GetComponent<engine::ParticleSystem>()->main.startColor.color);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(seen[1], (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(seen[2], (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(m->queued(), static_cast<size_t>(FireworkDrawing::FireworksManager::MAX_COUNT - 4));
    Seconds(3.f);
    EXPECT_EQ(m->queued(), static_cast<size_t>(FireworkDrawing::FireworksManager::MAX_COUNT)) << "played ones go back";
}

TEST_F(FireworksTest, RocketExplosionsAreColouredInTurnAndGoWhenDone) {
    auto* root = engine::Instantiate(Toys::kRocketFireworks);
    auto* game = root->GetComponent<RocketGameHandler>();
    engine->Step(apptest::kFrame);
    game->_explosionColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 4; ++i) game->GenerateExplosionEffect({static_cast<float>(i), 0});
    ASSERT_EQ(game->effects()->childCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(game->effects()->GetChild(i)->gameObject()->GetComponent<engine::ParticleSystem>()->main.startColor.color,
                  game->_explosionColors[i % 3]);
    Seconds(3.5f);
    EXPECT_EQ(game->effects()->childCount(), 0) << "explosions remove themselves";
}

TEST_F(FireworksTest, ATappedRocketBurstsAndFliesItsPathAgainFromTheStart) {
    auto* root = engine::Instantiate(Toys::kRocketFireworks);
    auto* game = root->GetComponent<RocketGameHandler>();
    auto* rocket = root->GetComponentInChildren<RocketHandler>();
    auto* path = rocket->GetComponent<engine::WaypointPath>();
    Seconds(2.f);
    engine::Vec3 at = rocket->transform()->position();
    // The rocket must have left the low part of its path, or the two-unit drop checked later would
    // prove nothing.
    ASSERT_GT(at.y, -5.f);
    Press(at);
    EXPECT_EQ(game->explosions(), 1);
    Seconds(0.5f);
    EXPECT_LT(rocket->transform()->position().y, at.y - 2) << "back near the start of its flight";
    EXPECT_TRUE(path->IsPlaying());
}

TEST_F(FireworksTest, TheSurpriseBoxSetsOffTheFireworkAsTheViewPullsBack) {
    auto* root = engine::Instantiate(Toys::kSurpriseBox);
    auto* show = root->GetComponent<SurpriseFireworkHandler>();
    engine->Step(apptest::kFrame);
    show->Explode();
    EXPECT_TRUE(show->_fireworkTemplate.front()->activeSelf());
    Seconds(2.1f);
    EXPECT_NEAR(camera->orthographicSize, 40, 0.01f);
    EXPECT_NEAR(camera->transform()->position().y, 30, 0.01f);
}

TEST_F(FireworksTest, ACaughtStarCountsOnceAndComesBackElsewhere) {
    auto* root = engine::Instantiate(Toys::kStarTrail);
    auto* star = root->GetComponentInChildren<TrailCollectableHandler>();
    Seconds(0.5f);
    EXPECT_FALSE(star->waiting()) << "hidden for its first second";
    Seconds(0.6f);
    ASSERT_TRUE(star->waiting());
    engine::Vec3 was = star->transform()->position();
    engine::ui::PointerEventData e;
    star->OnPointerEnter(e);
    star->OnPointerEnter(e);
    EXPECT_EQ(star->collected(), 1);
    Seconds(1.1f);
    EXPECT_TRUE(star->waiting());
    EXPECT_NE(star->transform()->position(), was);
    EXPECT_LE(std::fabs(star->transform()->position().y), 4.76f);
}

TEST_F(FireworksTest, StickersAreStampedInTurnApartInSpaceAndTimeAndGoAtEightSeconds) {
    using RyxBase::GameTemplates::Coloring::Scripts::StickerColoring;
    auto* root = engine::Instantiate(Toys::kStickerTrail);
    auto* stickers = root->GetComponentInChildren<StickerColoring>();
    Seconds(0.1f);
    // A slow drag from the origin: nothing until 1.5 units away, then one every 1.5 units.
    Press({0, 0, 0});
    // 65 moves of 0.1 end at 6.5, short of 7.5 where a fifth sticker would be due. Fifteen moves
    // of 0.02 seconds lie between stamps, 0.3 seconds, so the time limit plays no part.
    for (int i = 1; i <= 65; ++i) MoveTo({0.1f * i, 0, 0}, 0.02f);
    EXPECT_EQ(stickers->stamped(), 4) << "near 1.5, 3, 4.5 and 6";
    EXPECT_EQ(stickers->nextIndex(), 4);
    Release({6.5f, 0, 0});
    // A fast drag: no more than one a 0.05 seconds.
    int before = stickers->stamped();
    Press({-8, -3, 0});
    // Each move covers about 6.2 units (1.6 across, 6 up or down), so distance never holds a stamp
    // back. The ten moves last 0.1 seconds; with a gap of 0.05 that leaves room for stamps at 0,
    // 0.05 and 0.1, three at most.
    for (int i = 1; i <= 10; ++i) MoveTo({-8.f + 1.6f * i, i % 2 ? 3.f : -3.f, 0}, 0.01f);
    Release({8, -3, 0});
    EXPECT_LE(stickers->stamped() - before, 3);
    EXPECT_GE(stickers->stamped() - before, 1);
    auto* board = stickers->transform();
    int count = board->childCount();
    ASSERT_GT(count, 0);
    engine::Ref<engine::GameObject> first(board->GetChild(0)->gameObject());
    // The first sticker came about 0.3 seconds into the slow drag. The rest of that drag adds 1.0,
    // the fast one 0.1 and this wait 6.6: about 7.7 seconds, still under 8. The next 0.6 takes it
    // past.
    Seconds(6.6f);
    EXPECT_TRUE(first);
    Seconds(0.6f);
    EXPECT_FALSE(first) << "gone 8 seconds after its stamp";
}
} // namespace
