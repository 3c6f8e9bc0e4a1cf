/*
 * Plays the memory box game from its template: a character thinks of a balloon and the player taps
 * the box that holds it. The fixture starts the game, and the tests use UntilWaiting to reach the
 * point where taps count, then tap a box and follow what the manager does. Timing matters
 * throughout, since taps are taken only in that waiting phase.
 */
#include <gtest/gtest.h>

#include <set>

#include "Tinyvale/Games/Balloons/MemoryBoxPop/MemoryBoxPopGame.h"
#include "Tinyvale/Games/Balloons/MemoryBoxPop/MemoryBoxScripts.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "support/FrameworkFixture.h"

namespace {

struct MemoryBoxPopTest : frameworktest::FrameworkFixture {
    MemoryBoxPopManager* m = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        MemoryBoxPop::RegisterMemoryBoxPop();
        m = engine::Instantiate(MemoryBoxPop::kTemplate)->GetComponent<MemoryBoxPopManager>();
        engine->Step(apptest::kFrame);
        m->StartGame();
    }
    // Until the character thinks and the boxes take taps.
    void UntilWaiting() {
        // The limit of 600 frames, ten seconds, makes a stuck turn fail instead of looping for
        // ever.
        for (int i = 0; i < 600 && !m->waitingForTap(); ++i) engine->Step(apptest::kFrame);
        ASSERT_TRUE(m->waitingForTap());
    }
    BoxScript* Target() { return m->Boxes()[static_cast<size_t>(m->randomBoxIndex)]; }
    // The next box round, so 3 wraps to 0 and the result is never the target as long as there are
    // four boxes.
    BoxScript* Other() { return m->Boxes()[static_cast<size_t>((m->randomBoxIndex + 1) % 4)]; }
};

TEST_F(MemoryBoxPopTest, TapsBeforeTheCharacterThinksDoNothing) {
    Seconds(1);
    // One second in, the boxes are not open yet, so tapping all four, the right one included, must
    // change nothing.
    for (auto* b : m->Boxes()) b->Tap();
    Seconds(0.2f);
    for (auto* b : m->Boxes()) EXPECT_FALSE(b->GetCanClick());
    UntilWaiting();
    EXPECT_EQ(m->thoughtBalloonSR->sprite, Target()->GetInsideBalloon());
}

TEST_F(MemoryBoxPopTest, AWrongBoxShakesAndTheBoxesTakeTapsAgainASecondAndAHalfLater) {
    UntilWaiting();
    auto thought = m->thoughtBalloonSR->sprite;
    Other()->Tap();
    // A wrong tap closes the boxes at once. The checks at 1.45 s and 1.55 s stand around the 1.5 s
    // pause, and the unchanged thought shows that the turn goes on.
    EXPECT_FALSE(m->waitingForTap());
    Seconds(1.45f);
    EXPECT_FALSE(m->waitingForTap());
    Seconds(0.1f);
    EXPECT_TRUE(m->waitingForTap());
    EXPECT_EQ(m->thoughtBalloonSR->sprite, thought);
}

TEST_F(MemoryBoxPopTest, BoxesWithTheThoughtOfBalloonAreAllRightAndTheWinLeadsToANewTurn) {
    UntilWaiting();
    // Two boxes with the same balloon are both right.
    BoxScript* other = Other();
    other->SetInsideBallon(Target()->GetInsideBalloon());
    other->Tap();
    Seconds(1.5f);
    auto* character = m->Character();
    ASSERT_NE(character, nullptr);
    Seconds(1);
    // The character must be given the balloon of the box that was tapped, not that of the box
    // picked as target.
    EXPECT_EQ(character->balloonSR->sprite, other->GetSeparateBalloon());
    UntilWaiting(); // a new turn, with a new character
    EXPECT_NE(m->Character(), character);
}

TEST_F(MemoryBoxPopTest, NoBalloonRepeatsInATurnNorTheLastTwoOfTheTurnBefore) {
    std::vector<std::shared_ptr<engine::Sprite>> last;
    for (int turn = 0; turn < 3; ++turn) {
        UntilWaiting();
        std::set<engine::Sprite*> now;
        std::vector<std::shared_ptr<engine::Sprite>> order;
        for (auto* b : m->Boxes()) {
            EXPECT_TRUE(now.insert(b->GetInsideBalloon().get()).second);
            // In the first turn the list is still empty. Later each box is compared with all the
            // boxes of the turn before.
            for (auto& l : last) EXPECT_NE(l, b->GetInsideBalloon());
            order.push_back(b->GetInsideBalloon());
        }
        Target()->Tap();
        // Seven seconds let the win play out, so that UntilWaiting meets the next turn and not
        // this one.
        Seconds(7);
        last = order;
    }
}

} // namespace
