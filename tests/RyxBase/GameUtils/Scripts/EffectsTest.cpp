/*
 * These tests register small templates and check the components that play, recolour or scatter
 * copies of them. The pool tests follow one number, pooledCount, as objects go out on a request
 * and return after a burst or a wait. The others check that a single effect is reused, that a
 * colour change can spare alpha, and that victory stars stay within the screen's bounds.
 */
#include <gtest/gtest.h>

#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/ParticleEffectOnShow.h"
#include "RyxBase/GameUtils/Scripts/Basic/ParticleEffectsHelper.h"
#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "support/FrameworkFixture.h"

namespace {

using RyxBase::GameUtils::Scripts::Basic::ParticleEffectOnShow;
using RyxBase::GameUtils::Scripts::Basic::ParticleEffectsHelper;
using Tinyvale::Games::Common::Scripts::VictoryAnimationHandler;
using engine::Vec3;

struct EffectsTest : frameworktest::FrameworkFixture {
    void SetUp() override {
        FrameworkFixture::SetUp();
        // A one-second burst that stops by itself.
        engine::Templates::Register("TestTapParticle", [](engine::GameObject& g) {
            auto* ps = g.AddComponent<engine::ParticleSystem>();
            ps->main.duration = 1;
            ps->main.loop = false;
            ps->main.startLifetime = 0.5f;
            // A copy waits for its play request, so filling a pool sets off no bursts.
            ps->main.playOnAwake = false;
        });
        // Having no particle system, this one gives the pool nothing that could report having
        // stopped.
        engine::Templates::Register("TestPlainMarker", [](engine::GameObject&) {});
        engine::Templates::Register("TestStar", [](engine::GameObject& g) { g.name = "Star"; });
    }
    ParticleEffectsHelper* MakePool(const std::string& particle) {
        auto* go = Build([particle](engine::GameObject& g) { g.AddComponent<ParticleEffectsHelper>()->tapParticle = particle; });
        // The pool is full only after this frame; the tests read its count straight away.
        Frames(1);
        return go->GetComponent<ParticleEffectsHelper>();
    }
};

TEST_F(EffectsTest, ThePoolHoldsFiftyAndDropsRequestsWhileAllAreInFlight) {
    auto* pool = MakePool("TestTapParticle");
    ASSERT_EQ(pool->pooledCount(), ParticleEffectsHelper::MAX_COUNT);
    auto* at = engine::GameObject::Create("Tap Point")->transform();
    at->SetPosition({1, 2, 0});
    // Fifty requests empty the pool, and the extra one must leave the count at 0 without making a
    // new object. A burst of 1 s with particles living 0.5 s is over within the 2 s waited below.
    for (int i = 0; i < 51; ++i) pool->PlayParticleOnMultipleLocations(at); // the 51st finds none
    EXPECT_EQ(pool->pooledCount(), 0);
    Seconds(2.f);
    EXPECT_EQ(pool->pooledCount(), ParticleEffectsHelper::MAX_COUNT); // all back once they stopped
}

TEST_F(EffectsTest, PooledObjectsComeBackAfterABarePositionPlayAndWithoutASystem) {
    auto* pool = MakePool("TestTapParticle");
    pool->PlayParticleOnMultipleLocations(Vec3{3, 0, 0});
    EXPECT_EQ(pool->pooledCount(), 49);
    engine::Time::SetTimeScale(0.f); // counted in real time
    // Game time stands still, yet the object is back by frame 186, so its wait cannot depend on
    // scaled time. The two counts bracket the return: still out at 174, home 12 frames later.
    Frames(174);
    EXPECT_EQ(pool->pooledCount(), 49);
    Frames(12);
    // The time scale is shared by the whole engine and has to be restored before the second pool
    // is tried.
    engine::Time::SetTimeScale(1.f);
    EXPECT_EQ(pool->pooledCount(), 50);

    auto* plain = MakePool("TestPlainMarker");
    auto* at = engine::GameObject::Create("Tap Point")->transform();
    plain->PlayParticleOnMultipleLocations(at);
    EXPECT_EQ(plain->pooledCount(), 49);
    Seconds(3.1f);
    EXPECT_EQ(plain->pooledCount(), 50);
}

TEST_F(EffectsTest, OneEffectIsMadeOnceAndMovedToEachRequest) {
    auto* go = Build([](engine::GameObject& g) { g.AddComponent<ParticleEffectOnShow>()->_particleEffectTemplate = "TestTapParticle"; });
    Frames(1);
    auto* shower = go->GetComponent<ParticleEffectOnShow>();
    auto* a = engine::GameObject::Create("A")->transform();
    auto* b = engine::GameObject::Create("B")->transform();
    a->SetPosition({1, 1, 0});
    b->SetPosition({-2, 3, 0});
    shower->PlayParticleEffect(a);
    engine::ParticleSystem* first = shower->_particleSystem.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isPlaying());
    shower->PlayParticleEffect(b);
    // The same pointer after the second request means the effect was moved, not made again; its x
    // is now B's -2.
    EXPECT_EQ(shower->_particleSystem.get(), first);
    EXPECT_NEAR(first->transform()->position().x, -2.f, 1e-4f);
}

TEST_F(EffectsTest, ColourWithAlphaKeepsEachSystemsOwnAlpha) {
    auto* go = engine::Instantiate("TestTapParticle");
    auto* ps = go->GetComponent<engine::ParticleSystem>();
    ps->main.startColor = engine::Color{1, 1, 1, 0.3f};
    auto* colours = go->AddComponent<ParticleColorHandler>();
    colours->_particleSystems.push_back(ps);
    // The colour passed in has alpha 1, but the system keeps its own 0.3 and takes only red, green
    // and blue. SetColor below writes the alpha too.
    colours->SetColorWithAlpha({0.2f, 0.4f, 0.6f, 1});
    EXPECT_FLOAT_EQ(ps->main.startColor.color.a, 0.3f);
    EXPECT_FLOAT_EQ(ps->main.startColor.color.g, 0.4f);
    colours->SetColor({0.2f, 0.4f, 0.6f, 1});
    EXPECT_FLOAT_EQ(ps->main.startColor.color.a, 1.f);
}

TEST_F(EffectsTest, TwentyVictoryStarsLandInsideTheVisibleScreenInFront) {
    auto* go = Build([](engine::GameObject& g) { g.AddComponent<VictoryAnimationHandler>()->starTemplate = "TestStar"; });
    Frames(1);
    auto* victory = go->GetComponent<VictoryAnimationHandler>();
    EXPECT_NEAR(victory->yMax(), 5.76f, 1e-3f);
    victory->VictoryAnim();
    // The z of 7 is given to show that it is not kept: like the others, this star must end up at
    // -2. It is the one that brings the count from 20 to 21.
    victory->SpawnStar({1, 2, 7});
    auto stars = engine::GameObject::FindGameObjectsWithTag("Untagged");
    int count = 0;
    for (auto* s : stars) {
        // The tag search also returns objects that are not stars, so the name picks them out, with
        // or without the clone suffix.
        if (s->name != "Star(Clone)" && s->name != "Star") continue;
        ++count;
        Vec3 p = s->transform()->position();
        EXPECT_GE(p.x, victory->xMin());
        EXPECT_LE(p.x, victory->xMax());
        EXPECT_GE(p.y, victory->yMin());
        EXPECT_LE(p.y, victory->yMax());
        EXPECT_FLOAT_EQ(p.z, -2.f);
    }
    EXPECT_EQ(count, 21);
}

} // namespace
