/*
 * These tests drag a hovering tool over an item that carries the same key and check what the
 * tool's hover action does to it. Pointer moves drive the tool, which follows with a lag, so the
 * helpers either wait for it to catch up or stop as soon as a timer starts. The timer tests check
 * when a dwell completes, restarts or repeats. The eraser tests check how passes or held time wear
 * an item's alpha down, and when the final event follows a release.
 */
#include <gtest/gtest.h>

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "RyxBase/GameUtils/Scripts/Basic/HoverActions/EraserHoverAction.h"
#include "RyxBase/GameUtils/Scripts/Basic/HoverActions/TimerHoverAction.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace RyxBase::GameUtils::Scripts;
using namespace RyxBase::GameUtils::Scripts::Basic::HoverActions;
using RyxBase::GameUtils::Scripts::Basic::Draggable;
using engine::Vec3;

struct HoverActionsTest : frameworktest::FrameworkFixture {
    // Makes a tool with a 1 by 1 box and the key that MakeItem also uses. The action type has to
    // be named by the caller, since it cannot be deduced from a lambda. The setup runs within
    // Build, after the action is added, and tests fetch the action back from the returned
    // Draggable.
    template <class Action>
    Draggable* MakeTool(const std::function<void(Action&)>& setup) {
        return Build([&](engine::GameObject& g) {
                   g.name = "Tool";
                   g.AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
                   auto* d = g.AddComponent<Draggable>();
                   d->isHover = true;
                   d->tagToCompare = "item";
                   setup(*g.AddComponent<Action>());
               })
            ->template GetComponent<Draggable>();
    }
    // The box is 2 by 2, so an item placed at x = 3 covers x from 2 to 4. The sprite starts fully
    // opaque, which is where the eraser tests count down from.
    Container* MakeItem(Vec3 at) {
        return Build([&](engine::GameObject& g) {
                   g.name = "Item";
                   g.transform()->SetPosition(at);
                   g.AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
                   g.AddComponent<engine::SpriteRenderer>()->color = {1, 0.5f, 0, 1};
                   g.AddComponent<Container>()->tagToCompare = "item";
               })
            ->GetComponent<Container>();
    }
    // Moves the held pointer in small steps, letting the follow catch up.
    void Glide(Vec3 from, Vec3 to, int steps = 8) {
        // The cast keeps the division from being done in integers, which would give 0 until the
        // last step. From x = 0 to 3 in 8 steps, each move is 0.375 and the last lands exactly on
        // the target.
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Seconds(0.35f);
    }
    // Moves towards `to` a frame at a time until the timer starts counting; false if it never does.
    bool GlideUntilTiming(TimerHoverAction* timer, Vec3 from, Vec3 to, int steps = 30) {
        // Returning early leaves the pointer where counting began, so a caller can measure its
        // waits from there. Over 3 units, 30 steps move it 0.1 at a time.
        for (int i = 1; i <= steps; ++i) {
            MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
            if (timer->IsTiming()) return true;
        }
        return false;
    }
};

TEST_F(HoverActionsTest, ADwellOfASecondOverTheMatchingItemFiresOnceWhenHeldStill) {
    auto* pen = MakeTool<TimerHoverAction>([](TimerHoverAction& t) { t.TimeInSeconds = 1; });
    auto* dot = MakeItem({3, 0, 0});
    auto* timer = pen->GetComponent<TimerHoverAction>();
    int fired = 0, interactions = 0;
    timer->OnTimerEnd.AddListener([&] { ++fired; });
    dot->OnHoverInteractionEvent.AddListener([&] { ++interactions; });
    Frames(1);
    Press({0, 0, 0});
    // Time is counted from this point: 0.9 s is short of the one-second dwell, and the further
    // 0.15 s makes 1.05 s and passes it.
    ASSERT_TRUE(GlideUntilTiming(timer, {0, 0, 0}, {3, 0, 0}));
    // Held still from here on: no more drag events.
    Seconds(0.9f);
    EXPECT_EQ(fired, 0);
    Seconds(0.15f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(interactions, 1);
    // Two more seconds would have room for further dwells, yet none fires while the pointer is
    // still. The moving finger test below shows the repeat.
    Seconds(2);
    EXPECT_EQ(fired, 1);
}

TEST_F(HoverActionsTest, LeavingTheItemRestartsTheCountFromZero) {
    auto* pen = MakeTool<TimerHoverAction>([](TimerHoverAction& t) { t.TimeInSeconds = 1; });
    MakeItem({3, 0, 0});
    auto* timer = pen->GetComponent<TimerHoverAction>();
    int fired = 0;
    timer->OnTimerEnd.AddListener([&] { ++fired; });
    Frames(1);
    Press({0, 0, 0});
    ASSERT_TRUE(GlideUntilTiming(timer, {0, 0, 0}, {3, 0, 0}));
    Seconds(0.8f);
    // This is well clear of the item, whose left edge is at x = 2.
    MoveTo({-2, 0, 0});
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(timer->timeElapsed(), 0);
    EXPECT_TRUE(timer->IsTiming()); // the dot stays recorded
    MoveTo({3, 0, 0});
    // IsTiming stays true after leaving, so it cannot tell when the tool is back over the item;
    // the elapsed time can. The limit of 60 frames ends the loop if counting never resumes.
    for (int i = 0; i < 60 && timer->timeElapsed() == 0; ++i) Frames(1);
    ASSERT_GT(timer->timeElapsed(), 0);
    // Had the first stay been kept, 0.8 + 0.8 would have passed one second here. Counted afresh,
    // it takes the next wait to reach 1.05 s.
    Seconds(0.8f);
    EXPECT_EQ(fired, 0); // the first 0.8 s do not count
    Seconds(0.25f);
    EXPECT_EQ(fired, 1);
}

TEST_F(HoverActionsTest, AFingerMovingOverTheItemFiresEveryDwell) {
    auto* pen = MakeTool<TimerHoverAction>([](TimerHoverAction& t) { t.TimeInSeconds = 1; });
    MakeItem({3, 0, 0});
    int fired = 0;
    pen->GetComponent<TimerHoverAction>()->OnTimerEnd.AddListener([&] { ++fired; });
    Frames(1);
    Press({0, 0, 0});
    Glide({0, 0, 0}, {3, 0, 0});
    // 2.5 s of small movement around the middle of the item.
    const int frames = static_cast<int>(2.5f / apptest::kFrame);
    // The pointer swings between x = 2.8 and 3.2, inside the item throughout. Two whole dwells fit
    // into 2.5 s and a third does not.
    for (int i = 0; i < frames; ++i) MoveTo({3 + 0.2f * std::sin(i * 0.1f), 0, 0});
    EXPECT_EQ(fired, 2);
}

TEST_F(HoverActionsTest, AutoResetSendsThePenBackOnRelease) {
    auto* pen = MakeTool<TimerHoverAction>([](TimerHoverAction& t) { t.AutoResetPosition = true; });
    auto* dot = MakeItem({3, 0, 0});
    dot->storageParent = nullptr;
    Frames(1);
    Press({0, 0, 0});
    Glide({0, 0, 0}, {3, 0, 0});
    Release({3, 0, 0});
    Seconds(0.6f);
    EXPECT_NEAR(pen->transform()->position().x, 0, 1e-3f);
}

// Five passes take alpha from 1 to a sliver under 0.00001, about 0.2 a pass. That sliver is still
// above zero and the item does not yet count as erased, hence the sixth pass.
TEST_F(HoverActionsTest, ATapModeEraserNeedsSixPassesAtTheDefaultStep) {
    // An empty template is enough: the test only looks for the clone by name under the item.
    engine::Templates::Register("Sparkles", [](engine::GameObject&) {});
    auto* eraser = MakeTool<EraserHoverAction>([](EraserHoverAction& e) {
        e.NumItemsToErase = 1;
        e.TemplateToInstantiate = "Sparkles";
    });
    auto* item = MakeItem({3, 0, 0});
    int entered = 0;
    item->OnHoverEnterEvent.AddListener([&] { ++entered; });
    auto* action = eraser->GetComponent<EraserHoverAction>();
    std::vector<engine::Transform*> erased;
    action->OnItemErase.AddListener([&](engine::Transform* t) { erased.push_back(t); });
    auto* renderer = item->GetComponent<engine::SpriteRenderer>();
    Frames(1);
    Press({0, 0, 0});
    for (int pass = 1; pass <= 5; ++pass) {
        Glide({0, 0, 0}, {3, 0, 0});
        MoveTo({3.05f, 0, 0}); // staying over it erases no further
        Glide({3.05f, 0, 0}, {0, 0, 0});
    }
    EXPECT_GT(renderer->color.a, 0.f);
    EXPECT_LT(renderer->color.a, 1e-5f);
    EXPECT_EQ(renderer->color.r, 1.f); // only the alpha goes
    EXPECT_TRUE(erased.empty());
    EXPECT_EQ(item->transform()->Find("Sparkles(Clone)"), nullptr);
    // The earlier passes raised this event as well, so only the difference made by the sixth is
    // compared.
    int enteredBefore = entered;
    Glide({0, 0, 0}, {3, 0, 0});
    ASSERT_EQ(erased.size(), 1u);
    EXPECT_NE(item->transform()->Find("Sparkles(Clone)"), nullptr);
    EXPECT_EQ(entered, enteredBefore + 2); // the hover itself, then the wipe-out
    EXPECT_EQ(erased[0], item->transform());
    EXPECT_EQ(action->itemsErased(), 1);
    EXPECT_FALSE(item->GetInteractionCollider()->enabled());
    // A wiped-out item is met no more.
    Glide({3, 0, 0}, {0, 0, 0});
    Glide({0, 0, 0}, {3, 0, 0});
    EXPECT_EQ(action->itemsErased(), 1);
}

TEST_F(HoverActionsTest, AHoldModeEraserWipesAnItemInAboutFiveSecondsOfPhysicsSteps) {
    auto* eraser = MakeTool<EraserHoverAction>([](EraserHoverAction& e) {
        e.HoldToErase = true;
        e.NumItemsToErase = 1;
    });
    auto* item = MakeItem({3, 0, 0});
    auto* action = eraser->GetComponent<EraserHoverAction>();
    Frames(1);
    Press({0, 0, 0});
    Glide({0, 0, 0}, {3, 0, 0});
    MoveTo({3.05f, 0, 0});
    // The stay over the item during Glide, with its closing wait of 0.35 s, comes on top of this
    // 4.2 s and the later 0.6 s.
    Seconds(4.2f);
    EXPECT_EQ(action->itemsErased(), 0);
    EXPECT_LT(item->GetComponent<engine::SpriteRenderer>()->color.a, 0.25f);
    Seconds(0.6f);
    EXPECT_EQ(action->itemsErased(), 1);
}

TEST_F(HoverActionsTest, AllErasedIsToldHalfASecondAfterEveryReleaseOnceTheCountIsReached) {
    auto* eraser = MakeTool<EraserHoverAction>([](EraserHoverAction& e) {
        // At this rate a single pass takes alpha from 1 to 0, so one glide reaches the required
        // count.
        e.AlphaChangePerSecond = 1;
        e.NumItemsToErase = 1;
    });
    MakeItem({3, 0, 0});
    int all = 0;
    eraser->GetComponent<EraserHoverAction>()->OnAllItemsErased.AddListener([&] { ++all; });
    Frames(1);
    Press({0, 0, 0});
    Glide({0, 0, 0}, {3, 0, 0});
    EXPECT_EQ(eraser->GetComponent<EraserHoverAction>()->itemsErased(), 1);
    Seconds(1);
    EXPECT_EQ(all, 0); // not when the item goes
    Release({3, 0, 0});
    Seconds(0.4f);
    EXPECT_EQ(all, 0);
    Seconds(0.2f);
    EXPECT_EQ(all, 1);
    Seconds(1); // the refused drop's shake and slide back
    // This press and release erase nothing; the count reached earlier is enough to raise the event
    // again. The position is read from the tool, so the press lands on it wherever it came to
    // rest.
    Press(eraser->transform()->position());
    Release(eraser->transform()->position());
    Seconds(0.6f);
    EXPECT_EQ(all, 2);
}

} // namespace
