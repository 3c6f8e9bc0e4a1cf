#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tinyvale/Games/DolphinJump/DolphinJumpGame.h"
#include "Tinyvale/Games/DolphinJump/TapToJumpGameHandler.h"
#include "Tinyvale/Games/DolphinJump/TapToJumpObject.h"
#include "Tinyvale/Games/PopToFill/WaterManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace DolphinJump;

struct DolphinJumpTest : frameworktest::FrameworkFixture {
    TapToJumpGameHandler* game = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(1280, 720);
        camera->orthographicSize = 5.76f;
        RegisterDolphinJump();
        game = engine::Instantiate(kTemplate)->GetComponent<TapToJumpGameHandler>();
        ASSERT_NE(game, nullptr);
        game->spawnInterval = 1000; // the tests place their own swimmers
        Frames(2);
        // Everyone back in the pool, so each test starts with the sea empty.
        for (auto* s : All())
            if (s->gameObject()->activeSelf()) game->ReAddToQueue(s);
    }
    std::vector<TapToJumpObject*> All() {
        std::vector<TapToJumpObject*> out;
        for (int i = 0; i < game->transform()->childCount(); ++i)
            if (auto* s = game->transform()->GetChild(i)->gameObject()->GetComponent<TapToJumpObject>()) out.push_back(s);
        return out;
    }
    template <class T> T* Place(engine::Vec3 at, bool leftwards) {
        for (auto* s : All())
            if (auto* t = dynamic_cast<T*>(s); t && !s->gameObject()->activeSelf()) {
                s->gameObject()->SetActive(true);
                s->transform()->SetPosition(at);
                s->body()->SetPosition({at.x, at.y});
                s->ResetFlip();
                if (leftwards) s->FlipTheObject();
                return t;
            }
        return nullptr;
    }
};

TEST_F(DolphinJumpTest, TheWaterSpansTheScreenAndTenSwimmersAreMadeFromTheTemplatesInTurn) {
    ASSERT_NE(game->currentLiquid(), nullptr);
    EXPECT_NEAR(game->currentLiquid()->Width, 2 * 10.24f, 0.05f);
    EXPECT_NEAR(game->currentLiquid()->LeftPosition, -10.24f, 0.05f);
    EXPECT_EQ(All().size(), 10u);
    EXPECT_EQ(game->pooled(), 10);
}

TEST_F(DolphinJumpTest, ASpawnWithAnEmptyPoolIsSkippedAndASwimmerOnTheRightSwimsLeftMirrored) {
    int spawned = 0;
    while (game->SpawnOne()) ++spawned;
    EXPECT_EQ(spawned, 10);
    EXPECT_FALSE(game->SpawnOne()) << "nothing to take from an empty pool";
    for (auto* s : All()) {
        float x = s->transform()->position().x;
        EXPECT_NEAR(std::abs(x), 10.24f, 0.05f);
        EXPECT_EQ(s->toFlip(), x > 0);
        EXPECT_EQ(s->transform()->localScale().x < 0, x > 0) << "mirrored when it swims left";
        EXPECT_EQ(s->startDirection().x < 0, x > 0);
        float y = s->transform()->position().y;
        EXPECT_LE(y, -1.f + 1e-4f);
        EXPECT_GE(y, -4.76f - 1e-4f);
    }
}

TEST_F(DolphinJumpTest, RegionTapsInsideASecondAreIgnoredAndAFarSideTapNeedsASwimmerHeadingThere) {
    // Only a swimmer on the right half heading left: a tap on the right half is for right-swimmers.
    auto* d = Place<TapToJump_Dolphin>({5, -3, 0}, true);
    ASSERT_NE(d, nullptr);
    Frames(1);
    game->tapRegion->Tap({3, -3});
    EXPECT_FALSE(d->isJumping()) << "it heads left, away from the tapped half";
    Seconds(1.1f);
    // Within half a unit of it, it leaps regardless.
    engine::Vec2 near = d->body()->position();
    game->tapRegion->Tap({near.x + 0.2f, -3});
    EXPECT_TRUE(d->isJumping());
    Seconds(2.f);
    ASSERT_FALSE(d->isJumping());
    // A tap on the left half picks it (it heads left); a second tap inside a second is ignored.
    game->tapRegion->Tap({-4, -3});
    EXPECT_TRUE(d->isJumping());
    EXPECT_FALSE(game->tapRegion->canTap());
    Seconds(2.f);
    ASSERT_FALSE(d->isJumping());
    game->tapRegion->Tap({-4, -3});
    Seconds(0.5f);
    ASSERT_TRUE(d->isJumping());
}

TEST_F(DolphinJumpTest, ALeapingDolphinIgnoresTapsWhileASpinnerReLeapsCleanly) {
    auto* d = Place<TapToJump_Dolphin>({-5, -3, 0}, false);
    auto* t = Place<TapToJumpObject_WithRotation>({5, -3, 0}, true);
    ASSERT_TRUE(d && t);
    int starts = 0;
    game->onJumpStartEvent.AddListener([&] { ++starts; });
    Frames(1);
    d->Jump();
    EXPECT_TRUE(d->isJumping());
    EXPECT_FALSE(d->collider()->enabled()) << "not tappable in the air";
    d->Jump();
    EXPECT_EQ(starts, 1);
    Seconds(1.4f);
    EXPECT_FALSE(d->isJumping());
    Frames(2);
    EXPECT_TRUE(d->collider()->enabled());

    // The spinner: a second leap halfway through the first.
    t->Jump();
    EXPECT_EQ(starts, 2);
    auto* rb = t->body();
    float g = 9.81f * 2;
    float flight = TapToJumpObject_WithRotation::LeapFor(t->jumpHeight, g).y;
    EXPECT_NEAR(flight, 2 * std::sqrt(2 * t->jumpHeight * g) / g, 1e-4f);
    Seconds(flight * 0.5f);
    engine::Vec2 second = rb->position();
    t->Jump();
    EXPECT_EQ(starts, 3) << "a further leap in the air raises its own start";
    float rightBound = t->rightBound();
    // Past the first leap's end: the first routine is gone, so nothing snaps it back or turns gravity off.
    Seconds(flight * 0.6f);
    EXPECT_TRUE(t->isJumping());
    EXPECT_FLOAT_EQ(rb->gravityScale(), 2.f);
    Seconds(flight * 0.5f);
    EXPECT_FALSE(t->isJumping());
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.f);
    // Landed on the second leap's target and swam on for the last tenth of a flight since.
    EXPECT_NEAR(rb->position().x, second.x - rightBound * 0.5f - t->speed * flight * 0.1f, 0.08f);
    EXPECT_NEAR(rb->position().y, second.y, 0.05f);
}

} // namespace
