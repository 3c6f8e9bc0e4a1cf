/*
 * Checks that the registered feedback templates work when spawned: victory stars, a pooled tap
 * particle, a hint hand and two animated tutorial hands. Templates are looked up by name, so the
 * fixture registers them before each test body. Each test then spawns one, directly or through the
 * component that uses it, and watches its lifetime, art or animator state.
 */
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
    // Counts afresh on each call. Spawned copies carry the template's name with "(Clone)" added,
    // which tells them from everything else under the same tag.
    auto count = [] {
        int n = 0;
        for (auto* g : engine::GameObject::FindGameObjectsWithTag("Untagged"))
            if (g->name == std::string(RyxBase::Samples::kVictoryStar) + "(Clone)") ++n;
        return n;
    };
    // All 20 stars exist as soon as the call returns, are still there half a second later and have
    // removed themselves by 1.5 s.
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
    // The pool of 50 is ready after the first frame.
    Frames(1);
    auto* pool = go->GetComponent<RyxBase::GameUtils::Scripts::Basic::ParticleEffectsHelper>();
    ASSERT_EQ(pool->pooledCount(), 50);
    auto* at = engine::GameObject::Create("At")->transform();
    pool->PlayParticleOnMultipleLocations(at);
    EXPECT_EQ(pool->pooledCount(), 49);
    // Nothing here hands the particle back. It has to finish by itself within two seconds; a burst
    // that kept playing would leave the pool one short after every tap.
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

#include "RyxBase/Core/Hand_Tutorial/Scripts/FingerTapScript.h"
#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "engine/anim/Animator.h"

namespace {

TEST_F(FeedbackTemplatesTest, TheHintStepHandAnswersItsTriggersAndTheTapHandPlaysItsStates) {
    using RyxBase::Core::Hand_Tutorial::Scripts::HandAnimation;
    using RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler;
    using RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialType;
    auto* go = engine::Instantiate(RyxBase::Samples::kHandTutorialHand);
    ASSERT_NE(go, nullptr);
    auto* handler = go->GetComponent<HandTutorialHandler>();
    ASSERT_NE(handler->animatedHand(), nullptr);
    auto* target = engine::GameObject::Create("Target")->transform();
    // Placed away from the origin, so that the position check below shows the hand really went to
    // its target.
    target->SetPosition({2, 1, 0});
    handler->PlayTutorial({HandTutorialType::Tap, target, nullptr, 1});
    // The animator needs frames to act on the trigger before its current state can be read.
    Frames(3);
    auto* anim = handler->animatedHand()->GetComponent<engine::Animator>();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName(FingerTapScript::kTapState));
    EXPECT_NEAR(go->transform()->position().x, 2.f, 1e-4f);

    auto* tapHand = engine::Instantiate(RyxBase::Samples::kTapHand);
    auto* finger = tapHand->GetComponent<FingerTapScript>();
    // Set before the hand is shown, because it decides which state plays: rubbing here, where the
    // step above had a tap.
    finger->isRub = true;
    finger->SetTargetPosition({-1, -1, 0});
    finger->ShowTutoMethod();
    Frames(2);
    EXPECT_TRUE(tapHand->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(FingerTapScript::kRubState));
}

} // namespace
