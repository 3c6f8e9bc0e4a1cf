/*
 * Runs the number and letter pop-it games from their templates. The manager shows one shape at a
 * time from a list of names; popping its last bubble brings a character, and after a pause the
 * next shape replaces it, starting over at the end of the list. A separate tutorial hint points at
 * the earliest bubble still up. Taps go through touch input where counting matters, and directly
 * to the bubbles where only the sequence does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "Tinyvale/Games/Pop_Learn/Common/Scripts/CountPop.h"
#include "Tinyvale/Games/Pop_Learn/Common/Scripts/PopItShapeHandler.h"
#include "Tinyvale/Games/Pop_Learn/PopLearnGames.h"
#include "Tinyvale/Games/Squishle/Common/Scripts/PopChangeBehaviour.h"
#include "engine/core/Transform.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace Tinyvale::Games::Pop_Learn;
using Common::Scripts::CountPop;
using Common::Scripts::PopItShapeHandler;
using Tinyvale::Games::Squishle::Common::Scripts::PopChangeBehaviour;

struct PopLearnTest : frameworktest::FrameworkFixture {
    PopItShapeHandler* manager = nullptr;
    // A failed assertion leaves only this function, not the calling test. The closing run gives
    // the first shape time to appear.
    void Open(const char* game) {
        RegisterPopLearnGames();
        auto* root = engine::Instantiate(game);
        ASSERT_NE(root, nullptr);
        manager = root->GetComponent<PopItShapeHandler>();
        ASSERT_NE(manager, nullptr);
        Run(0.1f);
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    // Ask again after each change of shape, since the manager then points to a different object.
    CountPop* Shape() { return manager->countPop.get(); }
    void Pop(PopChangeBehaviour* b) {
        Press(b->transform()->position());
        Release(b->transform()->position());
    }
    engine::Vec3 Hint() {
        auto* hints = Tinyvale::Games::Common::Scripts::TutorialPrefsHandler::Instance();
        hints->Show(true);
        return hints->_tapTutorial->transform()->position();
    }
};

TEST_F(PopLearnTest, TheHintWalksToTheFirstBubbleStillUpAndAPoppedBubbleCountsOnce) {
    Open(kPopItNumbersTemplate);
    auto* shape = Shape();
    ASSERT_GE(shape->totalPop, 7);
    std::vector<PopChangeBehaviour*> b;
    for (auto& p : shape->pops) b.push_back(p.get());
    // Out of order: the hint always goes back to the earliest bubble still up.
    for (int i : {2, 0, 1, 4, 3, 6, 5}) {
        // The expected targets in turn are bubbles 0, 1, 3, 3, 5, 5 and 7: popping 1 skips
        // straight to 3 because 2 is already down.
        Pop(b[static_cast<size_t>(i)]);
        engine::Vec3 want = shape->FirstUnpopped()->transform()->position();
        engine::Vec3 got = Hint();
        EXPECT_NEAR(got.x, want.x, 1e-3f) << i;
        EXPECT_NEAR(got.y, want.y, 1e-3f) << i;
    }
    EXPECT_EQ(shape->FirstUnpopped(), b[7]);
    EXPECT_EQ(shape->currentPopCount, 7);
    // Sliding back over popped bubbles counts nothing.
    Drag(b[0]->transform()->position(), b[6]->transform()->position(), 20);
    Pop(b[3]);
    EXPECT_EQ(shape->currentPopCount, 7);
}

TEST_F(PopLearnTest, TheLastPopBringsTheCharacterForFourSecondsThenTheNextShapeAndTheListLoops) {
    Open(kPopItNumbersTemplate);
    // A list of two, so the loop comes round quickly.
    manager->originalPuzzleList.resize(2);
    for (int round = 0; round < 3; ++round) {
        auto* shape = Shape();
        ASSERT_NE(shape, nullptr) << round;
        // The names go 0, 1, 0; the third round proves the wrap.
        EXPECT_EQ(shape->gameObject()->name, "PopItNumber_" + std::to_string(round % 2) + "(Clone)");
        for (auto& p : shape->pops) p->Pop();
        Run(0.55f); // the end glide
        ASSERT_NE(manager->animatedCharacter.get(), nullptr);
        // About 4.45 seconds after the last pop the same shape must still be counted; larger steps
        // just make the wait cheaper.
        engine->RunFor(3.9f, 0.05f);
        EXPECT_EQ(manager->shapesShown(), round + 1);
        Run(0.35f); // four seconds, then the shrink
        EXPECT_EQ(manager->shapesShown(), round + 2);
        EXPECT_EQ(manager->animatedCharacter.get(), nullptr);
    }
}

TEST_F(PopLearnTest, TheLettersRunFromAToZ) {
    Open(kPopItLettersTemplate);
    EXPECT_EQ(Shape()->gameObject()->name, "PopItLetter_A(Clone)");
    EXPECT_GE(Shape()->totalPop, 7);
    EXPECT_EQ(manager->originalPuzzleList.size(), 26u);
    EXPECT_EQ(manager->originalPuzzleList.back(), "PopItLetter_Z");
}

} // namespace
