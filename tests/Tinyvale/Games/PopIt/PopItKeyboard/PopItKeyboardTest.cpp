/*
 * Checks the keyboard of popping keys: the pause between accepted taps, the reset after the last
 * key and the timing of the object a key brings up. Tests tap keys at their world positions and
 * then run the engine for chosen spans that fall just before or just after a deadline. A change to
 * the game's delays therefore means changing these spans as well.
 */
#include <gtest/gtest.h>

#include "RyxBase/GameUtils/Scripts/Basic/Tappable.h"
#include "Tinyvale/Games/PopIt/PopItKeyboard/PopItKeyboardGame.h"
#include "Tinyvale/Games/PopIt/PopItKeyboard/PopItSoundGameHandler.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "support/FrameworkFixture.h"

namespace {

using RyxBase::GameUtils::Scripts::Tappable;

struct PopItKeyboardTest : frameworktest::FrameworkFixture {
    PopItSoundGameHandler* game = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterPopItKeyboard();
        auto* root = engine::Instantiate(kPopItKeyboardTemplate);
        ASSERT_NE(root, nullptr);
        game = root->GetComponent<PopItSoundGameHandler>();
        ASSERT_NE(game, nullptr);
        Run(0.1f);
    }
    void Run(float s, float step = apptest::kFrame) { engine->RunFor(s, step); }
    void Tap(int i) {
        engine::Vec3 p = game->keys[static_cast<size_t>(i)]->transform()->position();
        Press(p);
        Release(p);
    }
    // A key counts as up only if it can be tapped and also shows its unpopped sprite, so a
    // half-finished reset is noticed.
    bool Up(int i) {
        auto& key = game->keys[static_cast<size_t>(i)];
        return key->GetComponent<Tappable>()->isTappable && key->sprite == game->popObjects[static_cast<size_t>(i)].popButtonSprite;
    }
    std::string StateOf(engine::GameObject* shown) {
        auto* a = shown->GetComponentInChildren<engine::Animator>();
        return a ? a->GetCurrentAnimatorStateInfo().name : "";
    }
};

TEST_F(PopItKeyboardTest, ASecondKeyInsideOneAndAQuarterSecondsIsIgnored) {
    Tap(0);
    EXPECT_FALSE(Up(0));
    EXPECT_FALSE(game->acceptingTaps());
    Run(0.5f);
    Tap(1);
    EXPECT_TRUE(Up(1));
    EXPECT_EQ(game->popCount(), 1);
    // Together with the 0.5 seconds above this makes 1.3, just past the 1.25 second pause.
    Run(0.8f);
    EXPECT_TRUE(game->acceptingTaps());
    Tap(0); // a popped key stays down until the reset
    EXPECT_EQ(game->popCount(), 1);
    Tap(1);
    EXPECT_FALSE(Up(1));
    EXPECT_EQ(game->popCount(), 2);
}

TEST_F(PopItKeyboardTest, TheLastKeyResetsEveryKeyAfterTheSqueeze) {
    const int n = static_cast<int>(game->keys.size());
    ASSERT_EQ(n, 8);
    for (int i = 0; i < n; ++i) {
        Tap(i);
        // Each wait outlasts the pause, so the next tap is accepted. After the eighth key the same
        // wait has to cover the squeeze and the reset.
        Run(1.3f, 0.05f);
    }
    for (int i = 0; i < n; ++i) EXPECT_TRUE(Up(i)) << i;
    EXPECT_EQ(game->popCount(), 0);
    EXPECT_NEAR(game->keyBoardPanel->localScale().x, 1, 1e-3f);
}

TEST_F(PopItKeyboardTest, TheShownObjectSoundsAndPlaysOnArrivalThenIdlesAndAgainEverySixSeconds) {
    Tap(2);
    Run(1.2f);
    ASSERT_NE(game->shownObject(), nullptr);
    EXPECT_EQ(game->loopsPlayed(), 0);
    // The first play falls between 1.2 and 1.3 seconds after the tap, so the second is due between
    // 7.2 and 7.3. The later runs stop at 2.35, 7.05 and 7.35 seconds, which puts the last two on
    // either side of it.
    Run(0.1f);
    EXPECT_EQ(game->loopsPlayed(), 1);
    EXPECT_EQ(StateOf(game->shownObject()), PopItSoundGameHandler::AnimStateHash);
    Run(1.05f);
    EXPECT_EQ(StateOf(game->shownObject()), PopItSoundGameHandler::IdleStateHash);
    Run(4.7f, 0.05f);
    EXPECT_EQ(game->loopsPlayed(), 1);
    Run(0.3f, 0.05f); // six seconds after the first
    EXPECT_EQ(game->loopsPlayed(), 2);
    EXPECT_EQ(StateOf(game->shownObject()), PopItSoundGameHandler::AnimStateHash);
}

} // namespace
