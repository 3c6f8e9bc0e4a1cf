/*
 * Plays the sample games from start to finish the way a player would, with drags and taps at world
 * positions. The fixture registers the samples, and each test spawns one, finds its pieces by name
 * or through its handler, and waits after each action for the animations to end. Success is read
 * from the games' own events and from where the pieces finish.
 */
#include <gtest/gtest.h>

#include "RyxBase/Core/Scripts/MiniGame.h"
#include "RyxBase/GameTemplates/ConnectTheDots/Scripts/CTDHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "RyxBase/Samples/FrameworkSamples.h"
#include "support/FrameworkFixture.h"

namespace {

using RyxBase::GameUtils::Scripts::Basic::Draggable;
using engine::Vec3;

struct FrameworkSamplesTest : frameworktest::FrameworkFixture {
    void SetUp() override {
        FrameworkFixture::SetUp();
        RyxBase::Samples::RegisterFrameworkSamples();
    }
    // Looks the object up on each call, so the position is the current one. The name must exist in
    // the scene, since the result is used unchecked.
    Vec3 At(const std::string& path) { return engine::GameObject::Find(path)->transform()->position(); }
};

TEST_F(FrameworkSamplesTest, TheSorterTakesEachShapeOnlyInItsOwnBox) {
    auto* game = engine::Instantiate(RyxBase::Samples::kSorterSample);
    ASSERT_NE(game, nullptr);
    int completed = 0;
    game->GetComponent<RyxBase::Core::Scripts::MiniGame>()->onGameComplete.AddListener([&] { ++completed; });
    Frames(2);
    // Kept from before the drag, because the refused shape has to return to exactly this place.
    Vec3 circleStart = At("Shape circle");
    DragAndSettle(circleStart, At("Box star")); // the wrong box
    Seconds(2);
    EXPECT_NEAR((At("Shape circle") - circleStart).Length(), 0, 1e-3f);
    for (const char* key : {"circle", "square", "star"}) {
        SCOPED_TRACE(key);
        std::string shape = std::string("Shape ") + key, box = std::string("Box ") + key;
        DragAndSettle(At(shape), At(box));
        Seconds(1);
        auto* go = engine::GameObject::Find(shape);
        // An accepted shape becomes a child of its box and can't be dragged out again.
        EXPECT_EQ(go->transform()->parent(), engine::GameObject::Find(box)->transform());
        EXPECT_FALSE(go->GetComponent<Draggable>()->IsDraggable());
    }
    // The game completes once, after the third shape, and neither the refused drop nor the earlier
    // shapes set it off.
    EXPECT_EQ(completed, 1);
}

TEST_F(FrameworkSamplesTest, ThePictureIsRevealedByTappingTheDotsInOrder) {
    auto* game = engine::Instantiate(RyxBase::Samples::kConnectTheDotsSample);
    ASSERT_NE(game, nullptr);
    auto* handler = game->GetComponent<RyxBase::GameTemplates::ConnectTheDots::Scripts::CTDHandler>();
    int revealed = 0;
    handler->onAllDotsConnected.AddListener([&] { ++revealed; });
    Seconds(2.5f);
    // Counting starts at 1 because the first dot needs no tap: n dots are joined by n - 1 taps.
    for (int i = 1; i < handler->dotsCount(); ++i) {
        Vec3 p = handler->DotTransform(i)->position();
        Press(p);
        Release(p);
        // Gives each join time to finish before the next dot is tapped.
        Seconds(0.6f);
    }
    Seconds(1);
    EXPECT_EQ(revealed, 1);
}

TEST_F(FrameworkSamplesTest, AQuickDragFromDotToDotJoinsThem) {
    auto* game = engine::Instantiate(RyxBase::Samples::kConnectTheDotsSample);
    ASSERT_NE(game, nullptr);
    auto* handler = game->GetComponent<RyxBase::GameTemplates::ConnectTheDots::Scripts::CTDHandler>();
    Seconds(2.5f);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int before = handler->currentDotIndex();
        // A child's swipe: a fifth of a second from the last dot joined to the next, let go at once.
        Drag(At("Pen"), handler->DotTransform(i)->position(), 12);
        // The pen has to arrive before the next round, as its position is where the next drag
        // begins.
        Seconds(0.6f);
        EXPECT_EQ(handler->currentDotIndex(), before + 1);
    }
}

} // namespace
