/*
 * Plays the bubble-and-flask game in a running engine: bubbles leave a pool and drift left, a
 * popped one lets a drop fall, and a drop through a flask's mouth raises and tints its liquid
 * until the flask is replaced. Tests open the game, usually wait for the flasks to settle, then
 * spawn, place and tap bubbles by hand and let simulated time pass before looking at the result.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/PopToFill/HSBColor.h"
#include "Tinyvale/Games/PopToFill/PopToFillGame.h"
#include "Tinyvale/Games/PopToFill/PopToFillGameHandler.h"
#include "Tinyvale/Games/PopToFill/WaterManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

using namespace PopToFill::Scripts;

namespace {

struct PopToFillTest : frameworktest::FrameworkFixture {
    engine::GameObject* root = nullptr;
    PopToFillGameHandler* game = nullptr;

    // The base fixture comes first, and the game's template must be registered before Open can
    // instantiate it.
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        PopToFill::RegisterPopToFill();
    }
    void TearDown() override {
        // The resolution is static state that outlives the fixture, so it is set again here for
        // whichever test runs next in the process.
        engine::Screen::SetResolution(1280, 720);
        FrameworkFixture::TearDown();
    }
    // The delay is set before the first step. At the default of 1000 seconds no timed bubble
    // interferes, so apart from the one that comes at once, tests decide when bubbles appear.
    void Open(float spawnDelay = 1000) {
        root = engine::Instantiate(PopToFill::kTemplate);
        game = root->GetComponent<PopToFillGameHandler>();
        game->spawnDelay = spawnDelay;
        engine->Step(apptest::kFrame);
    }
    // Returns a borrowed pointer. Once a flask has been filled its slot holds a new object, so ask
    // again instead of keeping the old pointer.
    PopToFillContainer* Flask(int i) { return game->liveContainers()[i].get(); }
    // Waits until every flask has risen into place.
    void Settle() { Seconds(1.2f); }
    // The next pooled bubble, moved to `at` and popped there.
    PopToFillObject* PopAt(engine::Vec3 at) {
        // An empty pool gives null, which callers must expect if they have used up the bubbles.
        if (!game->SpawnOne()) return nullptr;
        auto* bubble = game->lastSpawned();
        // The move comes before the tap so that the drop starts falling from the chosen place.
        // OnTap is called directly, without going through touch input.
        bubble->transform()->SetPosition(at);
        bubble->OnTap();
        return bubble;
    }
    engine::Vec3 AboveMouth(int flask) { return Flask(flask)->transform()->position() + engine::Vec3{0, 3, 0}; }
};

TEST(PopToFillLayout, HoldersSpreadFlasksEvenlyAcrossTheView) {
    // Two holders lie at equal distances either side of the centre, an odd count puts the middle
    // one at zero, and the height is the third argument negated.
    auto two = PopToFillGameHandler::HolderPositions(2, 5, 3);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two[0].x, -1.8333f, 1e-3f);
    EXPECT_NEAR(two[1].x, 1.8333f, 1e-3f);
    EXPECT_FLOAT_EQ(two[0].y, -3.f);
    auto three = PopToFillGameHandler::HolderPositions(3, 5, 1);
    EXPECT_NEAR(three[1].x, 0, 1e-5f);
    EXPECT_TRUE(PopToFillGameHandler::HolderPositions(0, 5, 1).empty());
}

TEST_F(PopToFillTest, FlasksRiseToTheirHoldersAndBubblesWaitInThePool) {
    Open();
    ASSERT_EQ(game->liveContainers().size(), 2u);
    EXPECT_EQ(game->pooled(), 9u); // the first bubble came at once
    Settle();
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(Flask(i)->transform()->position().y, -game->offsetInY, 1e-4f);
        EXPECT_NEAR(Flask(i)->transform()->position().x, game->containerHolderPositions[i].x, 1e-4f);
        EXPECT_FALSE(Flask(i)->canFill);
        ASSERT_NE(Flask(i)->_currentLiquid.get(), nullptr);
    }
    // Each flask's liquid has a material of its own, shared by all its segments.
    auto* a = Flask(0)->_currentLiquid.get();
    auto* b = Flask(1)->_currentLiquid.get();
    EXPECT_NE(Flask(0)->waterMaterial, Flask(1)->waterMaterial);
    for (auto& seg : a->meshobjects) EXPECT_EQ(seg->GetComponent<engine::MeshRenderer>()->material, Flask(0)->waterMaterial);
    EXPECT_EQ(b->meshobjects[0]->GetComponent<engine::MeshRenderer>()->material, Flask(1)->waterMaterial);
}

TEST_F(PopToFillTest, BubblesTakeTheLooksInTurnAndMoveLeft) {
    Open();
    // The looks are replaced after the first bubble has already used index 0, and the turn counter
    // carries on from there: green, blue, red, green.
    game->poppingObjects = {{nullptr, {1, 0, 0, 1}}, {nullptr, {0, 1, 0, 1}}, {nullptr, {0, 0, 1, 1}}};
    std::vector<float> greens;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(game->SpawnOne());
        engine::Color c = game->lastSpawned()->dropColor();
        greens.push_back(c.g);
    }
    // The first bubble took look 0 when the game began; then 1, 2, 0, 1.
    EXPECT_EQ(greens, (std::vector<float>{1, 0, 0, 1}));
    auto* bubble = game->lastSpawned();
    float x = bubble->transform()->position().x;
    Seconds(1);
    EXPECT_NEAR(bubble->transform()->position().x, x - 2.7f, 0.1f);
}

TEST_F(PopToFillTest, WithEveryBubbleOutASpawnIsSkippedAndTheGameGoesOn) {
    Open();
    // The pool holds ten bubbles and one is already out, so nine more calls empty it.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(game->SpawnOne());
    EXPECT_EQ(game->pooled(), 0u);
    EXPECT_FALSE(game->SpawnOne());
    // They drift out of view and come back to the pool through their checks.
    Seconds(12);
    EXPECT_GT(game->pooled(), 0u);
    EXPECT_TRUE(game->SpawnOne());
}

TEST_F(PopToFillTest, ADropThroughTheMouthFillsAndFourFillTheFlask) {
    Open();
    Settle();
    auto* flask = Flask(0);
    // The reference reads null once its target is destroyed, which is how the end of the old flask
    // is detected. The raw pointer beside it is read only while k is below 4, as the fourth drop
    // gets the flask destroyed.
    engine::Ref<PopToFillContainer> first(flask);
    // Taken after settling, since the liquid's world height rises along with its flask. Each drop
    // then adds 0.5, so the third leaves it 1.5 above this level.
    float level = flask->_currentLiquid->transform()->position().y;
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        auto* bubble = PopAt(AboveMouth(0));
        ASSERT_NE(bubble, nullptr);
        Seconds(2.5f);
        if (k < 4) {
            EXPECT_EQ(flask->fills(), k);
            EXPECT_NEAR(flask->_currentLiquid->transform()->position().y, level + 0.5f * k, 1e-3f);
            EXPECT_FALSE(flask->canFill);
        }
    }
    // Full at the mark: it sank away and a new flask rose at the same holder.
    Seconds(1.5f);
    EXPECT_EQ(game->filledFlasks(), 1);
    EXPECT_EQ(first.get(), nullptr);
    ASSERT_NE(Flask(0), nullptr);
    EXPECT_EQ(Flask(0)->fills(), 0);
    EXPECT_NEAR(Flask(0)->transform()->position().x, game->containerHolderPositions[0].x, 1e-4f);
}

TEST_F(PopToFillTest, ADropThatMissesTheMouthMakesWavesButNoFill) {
    Open();
    Settle();
    auto* flask = Flask(0);
    // Starting 0.3 above the flask's origin instead of 3, the drop reaches the water without
    // passing through the mouth.
    auto* bubble = PopAt(flask->transform()->position() + engine::Vec3{0.2f, 0.3f, 0});
    auto* liquid = flask->_currentLiquid.get();
    bool waved = false;
    // Looks after every frame and stops at the first movement. Comparing with exactly zero works
    // because undisturbed water keeps velocities of exactly zero.
    for (int f = 0; f < 60 && !waved; ++f) {
        Frames(1);
        for (float v : liquid->velocities) waved |= v != 0.f;
    }
    EXPECT_TRUE(waved);
    Seconds(2);
    EXPECT_EQ(flask->fills(), 0);
    EXPECT_FALSE(bubble->canTrigger());
    // Unarmed, it does not fade; it falls out of view and is pooled by its check.
    Seconds(5);
    EXPECT_FALSE(bubble->gameObject()->activeSelf());
    EXPECT_FALSE(bubble->tapped());
}

TEST_F(PopToFillTest, TheSplashingDropsColourIsMixedNotTheLastTapped) {
    Open();
    Settle();
    game->poppingObjects = {{nullptr, {1, 0, 0, 1}}, {nullptr, {0, 0, 1, 1}}};
    game->SpawnOne(); // takes look 1; the next is red
    PopAt(AboveMouth(0));                 // red, into flask 0
    PopAt(engine::Vec3{0, 4.5f, 0});      // blue, tapped while red is still falling, lands nowhere
    // The game's shared colour is already blue while red is still in the air, so a fill that read
    // it on landing would tint the flask wrongly.
    EXPECT_FLOAT_EQ(game->_dropsColor.b, 1.f);
    Seconds(2.5f);
    ASSERT_EQ(Flask(0)->fills(), 1);
    engine::Color liquid = Flask(0)->_currentLiquidColor;
    // An empty liquid mixed halfway with red gives 0.5 red; any blue here would mean the later tap
    // had leaked in.
    EXPECT_NEAR(liquid.r, 0.5f, 1e-3f);
    EXPECT_NEAR(liquid.b, 0.f, 1e-3f);
}

TEST_F(PopToFillTest, APooledBubbleComesBackStillAndWhole) {
    Open();
    auto* bubble = PopAt({-8, 3, 0});
    Seconds(0.4f);
    auto* rb = bubble->GetComponent<engine::Rigidbody2D>();
    EXPECT_LT(rb->velocity().y, -1.f);
    // Reset directly in mid-fall, so leftover speed, gravity, the tapped flag, the hidden bubble
    // picture or a faded drop would show up at once.
    bubble->ResetTheObject();
    EXPECT_EQ(rb->velocity().y, 0.f);
    EXPECT_EQ(rb->gravityScale(), 0.f);
    EXPECT_FALSE(bubble->tapped());
    EXPECT_TRUE(bubble->popObject->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bubble->fillObject->color.a, 1.f);
}

TEST_F(PopToFillTest, ATouchOnABubblePopsIt) {
    Open();
    auto* bubble = game->lastSpawned();
    bubble->transform()->SetPosition({-2, 2, 0});
    Frames(1);
    // The position is read afresh because the bubble has drifted during the frame. Unlike PopAt,
    // this goes through real touch input.
    Press(bubble->transform()->position());
    EXPECT_TRUE(bubble->tapped());
    EXPECT_FALSE(bubble->popObject->gameObject()->activeSelf());
}

TEST_F(PopToFillTest, LeavingWhileAFlaskFillsIsClean) {
    // The short delay keeps timed spawning active too, so the root is destroyed with both a spawn
    // and a fill under way.
    Open(0.5f);
    Settle();
    PopAt(AboveMouth(0));
    Seconds(1.2f); // the drop is in and the liquid rising
    engine::Destroy(root);
    // A few more frames give anything left running the chance to touch destroyed objects.
    Frames(3);
    EXPECT_EQ(PopToFillGameHandler::Instance(), nullptr);
}

} // namespace
