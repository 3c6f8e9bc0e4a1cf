/*
 * These tests check the splash characters from their templates up: how the hit trigger leads back
 * to the root, how masks are made, how a hit picks and plays a reaction, and how walkers turn at
 * the screen's edge. Characters are instantiated by template name and stepped once where the
 * behaviour needs a first frame. Hits are simulated by calling PlayExpressionAnim directly, after
 * which the chosen index, the animator state and the mixer's voice count are read. The walking
 * limits depend on the 320 by 180 screen set in the fixture, so a change of aspect changes the
 * expected numbers.
 */
#include <gtest/gtest.h>

#include <set>

#include "Tinyvale/Games/Balloons/SplashCharacters/SplashCharacterScripts.h"
#include "Tinyvale/Games/Balloons/SplashCharacters/SplashCharacterTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterKit.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

namespace {

struct SplashCharactersTest : frameworktest::FrameworkFixture {
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180); // 16:9: half width 10.24
        SplashCharacters::RegisterSplashCharacters();
    }
    std::string State(engine::Animator* a) { return a->GetCurrentAnimatorStateInfo().name; }
};

TEST_F(SplashCharactersTest, EveryCharacterHasAPlayerTriggerNamingItsRootAndReactions) {
    auto names = SplashCharacters::TemplateNames();
    // A minimum rather than an exact count, so characters can be added without touching the test,
    // while an empty list cannot pass the loop unnoticed.
    ASSERT_GE(names.size(), 3u);
    int walkers = 0;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        // No frame is stepped in this test, so everything checked here has to hold straight after
        // instantiation.
        auto* go = engine::Instantiate(name);
        ASSERT_NE(go, nullptr);
        auto* hit = go->transform()->Find("HitBox");
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject()->tag, "Player");
        // The collider sits on a child, so whatever it touches relies on this link to reach the
        // whole character.
        EXPECT_EQ(hit->gameObject()->GetComponent<MainTransformScript>()->GetMainTransform(), go->transform());
        auto* expressions = go->GetComponent<CharacterExpressionScript>();
        ASSERT_NE(expressions, nullptr);
        EXPECT_GE(expressions->characterExpressionDataArray.size(), 2u);
        EXPECT_FALSE(expressions->myAnimator->enabled()); // holds its first pose until hit
        EXPECT_NE(go->GetComponent<CharacterHandlerScript>()->GetHeadTransformForSplashParent(), nullptr);
        walkers += go->GetComponent<CharacterMover>() != nullptr;
    }
    EXPECT_GE(walkers, 2);
}

TEST_F(SplashCharactersTest, EveryActiveSpriteGetsAMaskOfItsOwnShapeOnTheFirstFrame) {
    auto* go = engine::Instantiate("SplashCharacter_Bear");
    // The masks are looked for only after this step, since they are made on the first frame.
    engine->Step(apptest::kFrame);
    int renderers = 0;
    for (auto* r : go->GetComponentsInChildren<engine::SpriteRenderer>()) {
        ++renderers;
        auto* mask = r->GetComponent<engine::SpriteMask>();
        ASSERT_NE(mask, nullptr) << r->gameObject()->name;
        // The mask has to carry the same sprite as its renderer, or its outline would not match
        // what is drawn.
        EXPECT_EQ(mask->sprite, r->sprite);
    }
    // Guards against a loop that found few or no renderers and so proved little.
    EXPECT_GE(renderers, 10);
}

TEST_F(SplashCharactersTest, AReactionPlaysAtOnceAndItsSoundAFifthOfASecondLater) {
    auto* go = engine::Instantiate("SplashCharacter_Bear");
    engine->Step(apptest::kFrame);
    auto* expressions = go->GetComponent<CharacterExpressionScript>();
    // The reaction is picked at random, so every entry gets the same clip and whichever is chosen
    // must make a sound.
    for (auto& e : expressions->characterExpressionDataArray) e.audioClip = engine::SoundSynth::Get("boing");
    // Taken before the hit, so the later checks count only the voice this reaction adds.
    int before = audio->mixer().ActiveVoices();
    expressions->PlayExpressionAnim();
    engine->Step(apptest::kFrame);
    EXPECT_TRUE(expressions->myAnimator->enabled());
    EXPECT_EQ(State(expressions->myAnimator.get()),
              expressions->characterExpressionDataArray[expressions->randomCharacterExpressionIndex].animationName);
    // One frame in, about 0.017 s, the animation is already running but the sound must still be
    // waiting.
    EXPECT_EQ(audio->mixer().ActiveVoices(), before);
    // Together with the frame above this makes about 0.217 s, just past the delay of 0.2 s.
    Seconds(0.2f);
    EXPECT_EQ(audio->mixer().ActiveVoices(), before + 1);
}

TEST_F(SplashCharactersTest, QuickHitsNeverRepeatAReactionWhileOthersRemainAndALoneOneKeepsPlaying) {
    // A fixed seed keeps the sequence of picks the same on every run.
    engine::Random::InitState(11);
    auto* go = engine::Instantiate("SplashCharacter_Chick");
    engine->Step(apptest::kFrame);
    auto* expressions = go->GetComponent<CharacterExpressionScript>();
    int n = static_cast<int>(expressions->characterExpressionDataArray.size());
    for (int round = 0; round < 20; ++round) {
        // Each round is two hits with a fresh set, so a repeat within the pair fails the insert.
        std::set<int> seen;
        int last = expressions->randomCharacterExpressionIndex;
        for (int i = 0; i < 2; ++i) {
            expressions->PlayExpressionAnim();
            EXPECT_TRUE(seen.insert(expressions->randomCharacterExpressionIndex).second);
            // Compares the first hit of a round with the last of the round before, which covers
            // the moment the used set starts over. Round 0 has no earlier hit to compare with.
            if (round > 0 && i == 0) EXPECT_NE(expressions->randomCharacterExpressionIndex, last);
        }
        ASSERT_LE(static_cast<int>(seen.size()), n);
    }

    // A character with one reaction answers every hit with it (the third hit once found nothing to pick).
    expressions->characterExpressionDataArray.resize(1);
    // The set may still hold indices of reactions just removed, so it is emptied along with the
    // shrinking of the array.
    expressions->usedCharacterExpressionListSet.clear();
    for (int hit = 0; hit < 4; ++hit) {
        expressions->PlayExpressionAnim();
        EXPECT_EQ(expressions->randomCharacterExpressionIndex, 0);
        engine->Step(apptest::kFrame);
        EXPECT_EQ(State(expressions->myAnimator.get()), expressions->characterExpressionDataArray[0].animationName);
    }
}

TEST_F(SplashCharactersTest, WalkersTurnAtTheEdgeLessTheMarginAndPlayTheEndStateAMetreBefore) {
    auto* go = engine::Instantiate("SplashCharacter_Bunny");
    auto* mover = go->GetComponent<CharacterMoverWithAnimator>();
    ASSERT_NE(mover, nullptr);
    engine->Step(apptest::kFrame);
    // Half the width less the margin: 10.24 - 1.5 = 8.74. The end state begins one unit earlier,
    // at 7.74.
    EXPECT_NEAR(mover->_initialXRange, 8.74f, 1e-3f);
    auto* anim = mover->myAnimator.get();
    // The starting direction may be either, so it is recorded and every later expectation is
    // mirrored from it.
    bool left = mover->isMovingLeft;
    EXPECT_EQ(State(anim), left ? "MoveLeft" : "MoveRight");

    // Walk to the far side: the end state starts once the tracked point passes ±7.74, the turn at ±8.74.
    float sign = left ? -1.f : 1.f;
    // Zero means "not seen yet", which works because both points lie far from the middle.
    float endAt = 0, turnAt = 0;
    // Capped at twelve seconds, so a walker that never turns fails the checks below instead of
    // hanging.
    for (int i = 0; i < 60 * 12 && turnAt == 0; ++i) {
        // Read before the step, so the turn is recorded where the walker stood when it changed
        // direction, while the end state is recorded after its frame.
        float x = go->transform()->position().x;
        engine->Step(apptest::kFrame);
        if (endAt == 0 && mover->isAnimationChanged) endAt = go->transform()->position().x;
        if (mover->isMovingLeft != left) turnAt = x;
    }
    EXPECT_NEAR(endAt, sign * 7.74f, 0.05f);
    EXPECT_NEAR(turnAt, sign * 8.74f, 0.05f);
    // The turn must clear the flag, or the end state could not start again at the other side.
    EXPECT_FALSE(mover->isAnimationChanged);
    // The end state leads into the walk the other way by itself.
    Seconds(1);
    EXPECT_EQ(State(anim), left ? "MoveRight" : "MoveLeft");

    // The plain mover turns at the same place; without a tracked point a character stands still.
    auto* pig = engine::Instantiate("SplashCharacter_Pig");
    auto* plain = pig->GetComponent<CharacterMover>();
    // Emptying the reference must leave the mover idle rather than make it fail.
    plain->toTrackTransform = {};
    engine->Step(apptest::kFrame);
    engine::Vec3 at = pig->transform()->position();
    Seconds(1);
    // Exact equality is intended: even a tiny drift would mean it still walks.
    EXPECT_EQ(pig->transform()->position().x, at.x);
}

} // namespace
