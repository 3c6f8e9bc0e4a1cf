/*
 * Covers the drag-and-bounce game: how many friends are placed, how they react to hits and taps,
 * and how a drag throws them. The count is worked out from the screen shape and then limited by
 * the templates and positions available. The fixture sets the screen, instantiates the whole game
 * and steps two frames, so its tests start with the friends already placed. Hits and taps are fed
 * to a friend directly, and the game's events and the friend's animator show the outcome.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/GestureTemplates/DragAndBounceTemplate.h"
#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/DragAndBounceGameHandler.h"
#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/DragTarget.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "support/FrameworkFixture.h"
#include "utils/Extensions/AnimatorExtensions.h"

namespace {

using namespace RyxBase::GameTemplates::DragAndBounceGame;
using namespace RyxBase::GameTemplates::DragAndBounceGame::Scripts;

// The count is 5 plus the rounded product of 2 and width / height. At 5:4 the product 2.5 rounds
// to 2, giving 7; at 7:4 the product 3.5 rounds to 4, giving 9. Rounding halves up would give 8 at
// 5:4.
TEST(DragAndBounceCount, FollowsTheScreenShapeRoundingHalvesToEvenAndNeverPassesWhatThereIs) {
    struct Case {
        float w, h;
        int expected;
    };
    // 2:1 -> 5 + 4; 16:9 -> 5 + 3.56 -> 9; 4:3 -> 5 + 2.67 -> 8; products of exactly 2.5 and 3.5.
    const Case cases[] = {{2, 1, 9}, {1280, 720, 9}, {1024, 768, 8}, {5, 4, 7}, {7, 4, 9}, {21, 9, 10}};
    for (const Case& c : cases) EXPECT_EQ(DragAndBounceGameHandler::CharacterCount(c.w, c.h, 5, 2), c.expected) << c.w << ":" << c.h;
    // A height of zero has no usable ratio, so the base count of 5 stands alone.
    EXPECT_EQ(DragAndBounceGameHandler::CharacterCount(1, 0, 5, 2), 5);
    // 21:9 asks ten; with nine positions nine are placed, with three templates three.
    EXPECT_EQ(DragAndBounceGameHandler::PlacedCount(10, 12, 9), 9);
    // The arguments are the count asked for, the templates and the positions, and the smallest
    // wins. With no templates nothing is placed.
    EXPECT_EQ(DragAndBounceGameHandler::PlacedCount(10, 3, 15), 3);
    EXPECT_EQ(DragAndBounceGameHandler::PlacedCount(9, 12, 15), 9);
    EXPECT_EQ(DragAndBounceGameHandler::PlacedCount(9, 0, 15), 0);
}

struct DragAndBounceTest : frameworktest::FrameworkFixture {
    DragAndBounceGameHandler* game = nullptr;
    engine::Vec3 firstSpot{};
    void SetUp() override {
        FrameworkFixture::SetUp();
        // 320 by 180 is 16:9, which asks for nine friends. It is set before the game is created
        // because the count depends on it.
        engine::Screen::SetResolution(320, 180);
        RegisterDragAndBounce();
        game = engine::Instantiate(kDragAndBounceGame)->GetComponent<DragAndBounceGameHandler>();
        ASSERT_NE(game, nullptr);
        // Read before the first frame, so it holds the front position as it was before the friends
        // were placed.
        firstSpot = game->spawnPositions.front()->position();
        engine->Step(apptest::kFrame); // placed on the game's first frame
        engine->Step(apptest::kFrame); // the friends' own first frame
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
};

TEST_F(DragAndBounceTest, NineFriendsOnAWideScreenAndTheFirstSpotAlwaysHasOne) {
    ASSERT_EQ(game->placed().size(), 9u);
    bool onFirst = false;
    for (auto& t : game->placed()) {
        ASSERT_TRUE(t);
        EXPECT_EQ(t->parent(), game->transform());
        // Searches all the friends, because which of them lands on the first spot is not fixed by
        // the test.
        if (engine::Vec3::Distance(t->position(), firstSpot) < 1e-3f) onFirst = true;
    }
    EXPECT_TRUE(onFirst);
}

// A contact counts as a hard hit from 10 units a second; a tap during a move plays no second move
// but still says it was tapped.
TEST_F(DragAndBounceTest, HitsFromTenUnitsASecondAndTapsDuringAMoveOnlyReport) {
    auto* friendly = game->placed().front()->GetComponent<DragAndBounce_Object>();
    ASSERT_NE(friendly, nullptr);
    auto* animator = friendly->GetComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    int hits = 0, taps = 0;
    game->onHitEvent.AddListener([&] { ++hits; });
    game->onTapEvent.AddListener([&] { ++taps; });
    friendly->SetVelocityBeforeImpact({9.9f, 0});
    friendly->OnHit();
    EXPECT_EQ(hits, 0);
    // The length of (6, 8) is exactly 10 though neither part reaches it, so the hit is judged by
    // overall speed and the limit itself counts.
    friendly->SetVelocityBeforeImpact({6, 8});
    friendly->OnHit();
    EXPECT_EQ(hits, 1);
    // The animator needs a frame to enter the state it was told to play.
    engine->Step(apptest::kFrame);
    EXPECT_TRUE(DragAndBounceGameHandler::IsPlayingTheAnimationInGroup(game->hitAnimations, animator));
    // Leaves time for the hit animation to end, so that the tap can start a move.
    Run(1.f);
    friendly->OnTap();
    engine->Step(apptest::kFrame);
    ASSERT_TRUE(DragAndBounceGameHandler::IsPlayingTheAnimationInGroup(game->moveAnimations, animator));
    const auto before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    engine->Step(apptest::kFrame);
    friendly->OnTap();
    engine->Step(apptest::kFrame);
    // A restarted move would drop back towards zero, so progress beyond the earlier value means
    // the second tap left it running.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before) << "not restarted";
    EXPECT_EQ(taps, 2);
}

// A press hooks the friend under the finger on a spring, a drag pulls it, and a quick release leaves
// it flying; a press on the bare floor hooks nothing.
TEST_F(DragAndBounceTest, ADragPullsAFriendAndTheReleaseFlingsIt) {
    auto* drag = game->GetComponent<DragTarget>();
    ASSERT_NE(drag, nullptr);
    engine::Transform* t = game->placed().front().get();
    auto* body = t->GetComponent<engine::Rigidbody2D>();
    const engine::Vec2 from = t->position().xy();
    drag->PressAt(from);
    ASSERT_TRUE(drag->dragging());
    EXPECT_EQ(drag->grabbed(), body);
    for (int i = 1; i <= 6; ++i) {
        // Pulls the target down by 0.6 a frame, 3.6 units in all. The friend trails on its spring,
        // so the check below asks for just over half a unit.
        drag->DragTo(from + engine::Vec2{0, -0.6f * float(i)});
        engine->Step(apptest::kFrame);
    }
    EXPECT_LT(t->position().y, from.y - 0.5f);
    drag->Release();
    EXPECT_FALSE(drag->dragging());
    // The speed must outlast the release: letting go drops the hold without stopping the body.
    EXPECT_GT(body->velocity().Length(), 3.f);
    drag->PressAt({100, 100});
    EXPECT_FALSE(drag->dragging());
}

} // namespace
