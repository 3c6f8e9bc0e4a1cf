#include <gtest/gtest.h>

#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/ParticleEffectsHelper.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "engine/core/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

namespace {

using Tinyvale::Games::Common::Scripts::VictoryAnimationHandler;

struct FeedbackTemplatesTest : frameworktest::FrameworkFixture {
    void SetUp() override {
        FrameworkFixture::SetUp();
        RyxBase::Samples::RegisterFeedbackTemplates();
    }
};

TEST_F(FeedbackTemplatesTest, VictoryStarsPopUpAndRemoveThemselves) {
    auto* go = Build([](engine::GameObject& g) { g.AddComponent<VictoryAnimationHandler>()->starTemplate = RyxBase::Samples::kVictoryStar; });
    Frames(1);
    go->GetComponent<VictoryAnimationHandler>()->VictoryAnim();
    auto count = [] {
        int n = 0;
        for (auto* g : engine::GameObject::FindGameObjectsWithTag("Untagged"))
            if (g->name == std::string(RyxBase::Samples::kVictoryStar) + "(Clone)") ++n;
        return n;
    };
    EXPECT_EQ(count(), 20);
    Seconds(0.5f);
    EXPECT_EQ(count(), 20);
    Seconds(1.f);
    EXPECT_EQ(count(), 0);
}

TEST_F(FeedbackTemplatesTest, TheTapParticleBurstsAndStopsSoThePoolGetsItBack) {
    auto* go = Build([](engine::GameObject& g) {
        g.AddComponent<RyxBase::GameUtils::Scripts::Basic::ParticleEffectsHelper>()->tapParticle = RyxBase::Samples::kTapParticle;
    });
    Frames(1);
    auto* pool = go->GetComponent<RyxBase::GameUtils::Scripts::Basic::ParticleEffectsHelper>();
    ASSERT_EQ(pool->pooledCount(), 50);
    auto* at = engine::GameObject::Create("At")->transform();
    pool->PlayParticleOnMultipleLocations(at);
    EXPECT_EQ(pool->pooledCount(), 49);
    Seconds(2.f);
    EXPECT_EQ(pool->pooledCount(), 50);
}

TEST_F(FeedbackTemplatesTest, TheHintHandHasItsArt) {
    auto* hand = engine::Instantiate(RyxBase::Samples::kHintHand);
    ASSERT_NE(hand, nullptr);
    auto* r = hand->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r->sprite, nullptr);
}

} // namespace
