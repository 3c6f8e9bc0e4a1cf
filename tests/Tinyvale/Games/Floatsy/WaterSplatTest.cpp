/*
 * Opens the water balloon game with a chosen number of ropes and follows balloons from rope to
 * burst. Each point under the spawner's parent has its rope as first child and swings by its own
 * Animator; a press detaches the balloon, hides that rope and lets the balloon fall until it meets
 * the character or the ground. The burst shows up as new children on what was hit, so children are
 * counted before and after. The rope is refilled after a delay, so a pointer from BalloonOn holds
 * for one balloon, not for the rope.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/Balloons/Common/BalloonDataSetter.h"
#include "Tinyvale/Games/Balloons/Common/BalloonMainMovement.h"
#include "Tinyvale/Games/Balloons/SplashCharacters/SplashCharacterScripts.h"
#include "Tinyvale/Games/Floatsy/Games/BalloonWaterSplat/BalloonSplatHandler.h"
#include "Tinyvale/Games/Floatsy/Games/BalloonWaterSplat/BalloonWaterSplatSpawnner.h"
#include "Tinyvale/Games/Floatsy/Games/BalloonWaterSplat/WaterSplatGame.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

namespace {

namespace WS = Tinyvale::Games::Floatsy::Games::BalloonWaterSplat;
using WS::Scripts::BalloonWaterSplatSpawnner;

struct WaterSplatTest : frameworktest::FrameworkFixture {
    engine::GameObject* root = nullptr;
    BalloonWaterSplatSpawnner* spawner = nullptr;

    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        WS::RegisterWaterSplat();
    }
    // Wraps the game in a template of its own so that the rope count is set while the object is
    // being built, before any frame can act on it. One test calls this three times with different
    // counts, so registering the name again has to replace the earlier builder.
    void Open(int points = 3) {
        engine::Templates::Register("WaterSplatTestGame", [points](engine::GameObject& g) {
            engine::Templates::Has(WS::kTemplate);
            // The game's own template with the number of ropes this test wants.
            engine::GameObject* game = engine::Instantiate(WS::kTemplate, g.transform());
            game->GetComponent<BalloonWaterSplatSpawnner>()->numberOfBalloonsSpawnner = points;
        });
        root = engine::Instantiate("WaterSplatTestGame");
        spawner = root->GetComponentInChildren<BalloonWaterSplatSpawnner>();
        ASSERT_NE(spawner, nullptr);
    }
    engine::Transform* Points() { return spawner->balloonSpawnTransformsParent.get(); }
    // Returns null while the rope has no holder or hangs empty, as it does between a drop and the
    // refill.
    BalloonSplatHandler* BalloonOn(int point) {
        auto* holder = BalloonWaterSplatSpawnner::BalloonHolder(Points()->GetChild(point));
        if (!holder || holder->childCount() == 0) return nullptr;
        return holder->GetChild(0)->gameObject()->GetComponent<BalloonSplatHandler>();
    }
    engine::Vec3 BalloonCentre(BalloonSplatHandler* b) { return b->transform()->position(); }
};

TEST_F(WaterSplatTest, TheRowOfRopesSpreadsAcrossTheTopByTheScreensShape) {
    // 320x180 is 1.78 wide to 1 high and 320x240 is 1.33, three quarters of that, so the factor
    // falls from 0.96 to 0.72. The height stays 7.26 for both. A single rope has no gap to share
    // out and goes to the centre.
    struct Case {
        int w, h, points;
        float factor, halfWidth;
        std::vector<float> xs;
    };
    for (const Case& c : {Case{320, 180, 3, 0.96f, 8.78f, {-8.78f, 0, 8.78f}}, Case{320, 240, 3, 0.72f, 6.46f, {-6.46f, 0, 6.46f}},
                          Case{320, 180, 1, 0.96f, 8.78f, {0}}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " with " + std::to_string(c.points));
        // Set before the game opens, so that its first frame already sees this screen shape.
        engine::Screen::SetResolution(c.w, c.h);
        Open(c.points);
        engine->Step(apptest::kFrame);
        EXPECT_NEAR(spawner->screenFactor, c.factor, 0.01f);
        EXPECT_NEAR(spawner->_initialXRange, c.halfWidth, 0.01f);
        EXPECT_NEAR(spawner->_initialYRange, 7.26f, 1e-3f);
        ASSERT_EQ(Points()->childCount(), c.points);
        for (int i = 0; i < c.points; ++i) {
            auto* p = Points()->GetChild(i);
            EXPECT_EQ(p->gameObject()->name, "BalloonSpawnTransform_" + std::to_string(i));
            EXPECT_NEAR(p->position().x, c.xs[static_cast<size_t>(i)], 0.01f);
            EXPECT_NEAR(p->position().y, 7.26f, 1e-3f);
            EXPECT_NEAR(p->GetChild(0)->localPosition().y, -c.factor, 1e-3f); // the rope, lowered
        }
        // The old game must be gone before the next case, or its ropes and spawner would be in the
        // scene along with the new ones.
        engine::Destroy(root);
        engine->Step(apptest::kFrame);
    }
}

TEST_F(WaterSplatTest, EachRopeGetsABalloonAndSwingsShortlyAfter) {
    Open();
    // Two frames are enough for the ropes to be laid out and filled, yet too short for the swing,
    // which is seen 0.55 seconds later.
    engine->Step(apptest::kFrame);
    engine->Step(apptest::kFrame);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(BalloonOn(i), nullptr) << i;
        EXPECT_TRUE(Points()->GetChild(i)->GetChild(0)->gameObject()->activeSelf());
    }
    auto* anim = Points()->GetChild(0)->GetComponent<engine::Animator>();
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, BalloonWaterSplatSpawnner::ropeIdle);
    Seconds(0.55f);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().name, BalloonWaterSplatSpawnner::ropeSwing);
    EXPECT_NE(spawner->character(), nullptr);
}

TEST_F(WaterSplatTest, APressDropsTheBalloonOnceAndItsRopeRestsAndRefills) {
    Open();
    Seconds(0.6f);
    auto* balloon = BalloonOn(1);
    ASSERT_NE(balloon, nullptr);
    engine::Ref<engine::GameObject> ref(balloon->gameObject());
    int voices = audio->mixer().ActiveVoices();
    Press(BalloonCentre(balloon));
    EXPECT_TRUE(balloon->isDetached);
    EXPECT_EQ(balloon->transform()->parent(), nullptr);
    EXPECT_EQ(audio->mixer().ActiveVoices(), voices + 1); // one fall sound
    engine->Step(apptest::kFrame);
    EXPECT_EQ(audio->mixer().ActiveVoices(), voices + 1); // and no second one a frame later
    EXPECT_FALSE(Points()->GetChild(1)->GetChild(0)->gameObject()->activeSelf());
    EXPECT_EQ(Points()->GetChild(1)->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name,
              BalloonWaterSplatSpawnner::ropeIdle);
    Release(BalloonCentre(balloon));
    float y = balloon->transform()->position().y;
    Press(BalloonCentre(balloon)); // a second press on the falling balloon does nothing
    Release(BalloonCentre(balloon));
    Seconds(0.25f);
    // At 4 units a second the 0.25 seconds make 1 unit; the two extra frames are the ones stepped
    // by the second press and its release.
    EXPECT_NEAR(balloon->transform()->position().y, y - 4 * (0.25f + 2 * apptest::kFrame), 0.15f);
    // It ends on the ground; the rope has a new balloon after the delay.
    Seconds(3);
    EXPECT_FALSE(ref);
    // Waiting the whole delay again after the old balloon has gone allows for either starting
    // point of the count, the drop or the burst.
    Seconds(spawner->_balloonSpawnDelay + 0.2f);
    EXPECT_NE(BalloonOn(1), nullptr);
}

TEST_F(WaterSplatTest, ACharacterHitSplashesAndStainsItAndItReactsTheGroundOnlyGetsASplash) {
    Open();
    Seconds(0.6f);
    auto* character = spawner->character();
    ASSERT_NE(character, nullptr);
    for (auto* m : character->GetComponents<CharacterMover>()) m->toTrackTransform = {}; // stand still
    character->transform()->SetPosition({Points()->GetChild(1)->position().x, WS::kGroundTop - 0.25f, 0});
    auto* expressions = character->GetComponent<CharacterExpressionScript>();
    auto* splashParent = character->GetComponent<CharacterHandlerScript>()->GetHeadTransformForSplashParent();
    int childrenBefore = splashParent->childCount();

    auto* balloon = BalloonOn(1);
    // Copied now, as the balloon that carries it is gone after the burst, while the stain is
    // compared with it later.
    engine::Color colour = balloon->GetComponent<BalloonDataSetter>()->balloonPopEffectColor;
    Press(BalloonCentre(balloon));
    Release(BalloonCentre(balloon));
    int voices = audio->mixer().ActiveVoices();
    bool hit = false;
    for (int i = 0; i < 200 && !hit; ++i) {
        engine->Step(apptest::kFrame);
        hit = splashParent->childCount() > childrenBefore;
    }
    ASSERT_TRUE(hit);
    EXPECT_TRUE(expressions->myAnimator->enabled()); // a reaction
    EXPECT_EQ(audio->mixer().ActiveVoices(), 1); // one splash sound (the fall sound has ended)
    (void)voices;
    // A particle splash of scale 1 and a stain growing to 2, both on the splash parent; the stain is clipped.
    engine::GameObject* splash = nullptr;
    engine::GameObject* stain = nullptr;
    // Starting at childrenBefore leaves out what the parent already held. A SpriteRenderer marks
    // the stain; the splash carries its ParticleSystem on a child.
    for (int i = childrenBefore; i < splashParent->childCount(); ++i) {
        auto* go = splashParent->GetChild(i)->gameObject();
        (go->GetComponent<engine::SpriteRenderer>() ? stain : splash) = go;
    }
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(stain, nullptr);
    EXPECT_NEAR(splash->transform()->localScale().x, 1, 1e-4f);
    auto* drops = splash->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(drops->GetRenderer()->sortingLayerName(), "Midground");
    Seconds(0.3f);
    EXPECT_NEAR(stain->transform()->localScale().x, 2, 1e-3f);
    auto* r = stain->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(r->maskInteraction, engine::SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_FLOAT_EQ(r->color.r, colour.r);
    engine::Ref<engine::GameObject> stainRef(stain);
    Seconds(1.5f);
    EXPECT_FALSE(stainRef); // faded and gone

    // A balloon off the character bursts on the ground: a small splash and stain behind the scenery, no reaction.
    expressions->myAnimator->SetEnabled(false);
    character->transform()->SetPosition({Points()->GetChild(1)->position().x, WS::kGroundTop - 0.25f, 0});
    // Rope 0 hangs 8.78 units to the left of rope 1, so this balloon misses the character.
    auto* far = BalloonOn(0);
    Press(BalloonCentre(far));
    Release(BalloonCentre(far));
    engine::Transform* ground = root->transform()->Find(std::string(WS::kTemplate) + "(Clone)/Ground");
    // The path depends on how instantiated objects are named; if it finds nothing, the ground is
    // looked up by name in the whole scene.
    if (!ground) ground = engine::GameObject::Find("Ground")->transform();
    int groundChildren = ground->childCount();
    for (int i = 0; i < 200 && ground->childCount() == groundChildren; ++i) engine->Step(apptest::kFrame);
    ASSERT_GT(ground->childCount(), groundChildren);
    Seconds(0.3f);
    for (int i = groundChildren; i < ground->childCount(); ++i) {
        auto* go = ground->GetChild(i)->gameObject();
        // Stain and splash are both 0.5 on the ground, against 2 and 1 on the character.
        EXPECT_NEAR(go->transform()->localScale().x, 0.5f, 1e-3f);
        if (auto* sr = go->GetComponent<engine::SpriteRenderer>()) {
            EXPECT_EQ(sr->sortingLayerName(), "Background");
            EXPECT_EQ(sr->sortingOrder, 1);
            EXPECT_EQ(sr->maskInteraction, engine::SpriteMaskInteraction::None);
        }
    }
    EXPECT_FALSE(expressions->myAnimator->enabled());
}

} // namespace
