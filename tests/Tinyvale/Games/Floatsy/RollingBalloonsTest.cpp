/*
 * Follows a rolling balloon from the press that makes it to its end. A balloon is created when the
 * press lies within the allowed half sizes, appears under balloonParent a little later, and goes
 * in one of three ways: on the character, on the ground, or by age. What it hit is read from the
 * children added to that parent, a splash and a stain, whose scale differs by target. Frames have
 * to be stepped after a call before its result can be seen.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/Balloons/SplashCharacters/SplashCharacterScripts.h"
#include "Tinyvale/Games/Floatsy/Games/RollingBalloons/RollingBalloonManager.h"
#include "Tinyvale/Games/Floatsy/Games/RollingBalloons/RollingBalloonSplatHandler.h"
#include "Tinyvale/Games/Floatsy/Games/RollingBalloons/RollingBalloonsGame.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

namespace {

namespace RB = Tinyvale::Games::Floatsy::Games::RollingBalloons;
using RB::Scripts::RollingBalloonManager;

struct RollingBalloonsTest : frameworktest::FrameworkFixture {
    RollingBalloonManager* manager = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        RB::RegisterRollingBalloons();
        manager = engine::Instantiate(RB::kTemplate)->GetComponent<RollingBalloonManager>();
        engine->Step(apptest::kFrame);
    }
    int Balloons() { return manager->balloonParent->childCount(); }
};

TEST_F(RollingBalloonsTest, OnlyPressesInsideTheBannerSafeAreaMakeABalloonBorderIncluded) {
    EXPECT_NEAR(manager->_safeHalfWidth, 8.74f, 1e-3f);
    EXPECT_NEAR(manager->_safeHalfHeight, 5.26f, 1e-3f);
    // Taken from the manager rather than typed in, so the border cases without a banner use the
    // very floats it compares with and show that the edge counts as inside.
    const float w = manager->_safeHalfWidth, h = manager->_safeHalfHeight; // the border itself, exactly
    struct Case {
        float banner, x, y;
        bool made;
    };
    for (const Case& c : {Case{0, 0, 0, true}, Case{0, w, h, true}, Case{0, -w, 0, true}, Case{0, 8.8f, 0, false},
                          Case{0, 0, 5.3f, false}, Case{1, 0, h - 1, true}, Case{1, 0, 4.3f, false}, Case{1, 0, -4.3f, false}}) {
        SCOPED_TRACE(testing::Message() << "banner " << c.banner << " at " << c.x << "," << c.y);
        manager->bannerOffset = c.banner;
        // Worked out by hand because setting bannerOffset alone does not change the stored height.
        // A banner of 1 gives 5.76 - 1 - 0.5 = 4.26, so h - 1 still counts and 4.3, above or
        // below, does not.
        manager->_safeHalfHeight = 5.76f - c.banner - 0.5f;
        int before = Balloons();
        manager->GenerateBalloon({c.x, c.y});
        engine->Step(apptest::kFrame); // made a frame later, before anything it falls on can end it
        engine->Step(apptest::kFrame);
        EXPECT_EQ(Balloons() - before, c.made ? 1 : 0);
        // Destroyed objects have to stay children until the frame ends. If they left at once, the
        // count would shrink as i grows and every other balloon would be passed over.
        for (int i = 0; i < Balloons(); ++i) engine::Destroy(manager->balloonParent->GetChild(i)->gameObject());
        engine->Step(apptest::kFrame);
    }
}

TEST_F(RollingBalloonsTest, APressOnTheSurfaceMakesOneBalloonThereAndTapsDoNotPopIt) {
    Press({2, 3, 0});
    Release({2, 3, 0});
    Seconds(0.05f);
    ASSERT_EQ(Balloons(), 1);
    auto* b = manager->balloonParent->GetChild(0);
    EXPECT_NEAR(b->position().x, 2, 0.1f);
    EXPECT_NE(b->GetComponent<engine::Rigidbody2D>(), nullptr);
    engine::Ref<engine::GameObject> ref(b->gameObject());
    Press(b->position()); // a press on the balloon makes a second one, and pops nothing
    Release(b->position());
    Seconds(0.05f);
    EXPECT_TRUE(ref);
    EXPECT_EQ(Balloons(), 2);
}

TEST_F(RollingBalloonsTest, ABalloonLeftAloneBurstsSilentlyBetweenFifteenAndTwentyFiveSeconds) {
    // A fixed seed makes the random lifetimes the same on each run.
    engine::Random::InitState(5);
    for (int i = 0; i < 4; ++i) manager->GenerateBalloon({-6.f + 4 * static_cast<float>(i), 0});
    Seconds(0.05f);
    // Held still mid-air, so neither the ground nor the character ends them.
    std::vector<engine::Ref<engine::GameObject>> balloons;
    for (int i = 0; i < Balloons(); ++i) {
        auto* go = manager->balloonParent->GetChild(i)->gameObject();
        go->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        balloons.emplace_back(go);
    }
    ASSERT_EQ(balloons.size(), 4u);
    // With the 0.05 above this reaches 14.95 seconds, just before the earliest burst at 15; the
    // later 10.2 bring it to 25.15, past the last at 25.
    Seconds(14.9f);
    for (auto& b : balloons) EXPECT_TRUE(b);
    // Counted just before the bursts may begin. It is an upper limit, as sounds already playing
    // may end in the meantime.
    int voices = audio->mixer().ActiveVoices();
    Seconds(10.2f);
    for (auto& b : balloons) EXPECT_FALSE(b);
    EXPECT_LE(audio->mixer().ActiveVoices(), voices); // no pop or splash sound
}

TEST_F(RollingBalloonsTest, OnTheCharacterAStainAndSplashAndAReactionOnTheGroundASmallOneWithItsOwnAlpha) {
    auto* character = manager->character();
    ASSERT_NE(character, nullptr);
    for (auto* m : character->GetComponents<CharacterMover>()) m->toTrackTransform = {};
    character->transform()->SetPosition({0, RB::kGroundTop - 0.25f, 0});
    auto* parent = character->GetComponent<CharacterHandlerScript>()->GetHeadTransformForSplashParent();
    int before = parent->childCount();
    manager->GenerateBalloon({0, 2});
    for (int i = 0; i < 240 && parent->childCount() == before; ++i) engine->Step(apptest::kFrame);
    ASSERT_EQ(parent->childCount(), before + 2);
    EXPECT_TRUE(character->GetComponent<CharacterExpressionScript>()->myAnimator->enabled());
    Seconds(0.3f);
    // Children below index before were there already; the two new ones are told apart by the
    // SpriteRenderer, which the stain has and the splash has not.
    for (int i = before; i < parent->childCount(); ++i) {
        auto* go = parent->GetChild(i)->gameObject();
        bool stain = go->GetComponent<engine::SpriteRenderer>() != nullptr;
        EXPECT_NEAR(go->transform()->localScale().x, stain ? 2.f : 1.f, 1e-3f);
        if (stain) {
            EXPECT_EQ(go->GetComponent<engine::SpriteRenderer>()->maskInteraction, engine::SpriteMaskInteraction::VisibleInsideMask);
        }
    }

    character->transform()->SetPosition({30, 0, 0}); // away: the next one lands on the grass
    auto* ground = engine::GameObject::Find("Ground")->transform();
    int onGround = ground->childCount();
    manager->GenerateBalloon({-6, 0});
    for (int i = 0; i < 300 && ground->childCount() == onGround; ++i) engine->Step(apptest::kFrame);
    ASSERT_EQ(ground->childCount(), onGround + 2);
    Seconds(0.3f);
    for (int i = onGround; i < ground->childCount(); ++i) {
        auto* go = ground->GetChild(i)->gameObject();
        // On the ground stain and splash share one scale, 0.45, against 2 and 1 on the character.
        EXPECT_NEAR(go->transform()->localScale().x, 0.45f, 1e-3f);
        if (auto* r = go->GetComponent<engine::SpriteRenderer>()) {
            EXPECT_FLOAT_EQ(r->color.a, 1); // the template's own
        }
    }
}

} // namespace
