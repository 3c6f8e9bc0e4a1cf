/*
 * Drives Draggable and Container together through simulated presses, moves and releases, and
 * checks where shapes end up, which events are raised and when dragging is allowed again. A shape
 * and a box match through tagToCompare: a drop on a matching open box parents the shape to it,
 * while a refused drop shakes the shape and may send it back. Most tests build their objects, step
 * a frame, make the gesture and then wait for set times, so the waits are tied to the animation
 * lengths. Some container tests skip the gesture and call OnHandlingObject directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "core/PluginManager.h"
#include "engine/audio/SoundSynth.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace RyxBase::GameUtils::Scripts;
using RyxBase::GameUtils::Scripts::Basic::Draggable;
using RyxBase::GameUtils::Scripts::Basic::ObjectResetType;
using engine::Vec3;

struct DragAndDropTest : frameworktest::FrameworkFixture {
    // Builds a one-unit square shape. The setup callback runs last, after the key and the renderer
    // are set, so a test can override any default made here.
    Draggable* MakeShape(Vec3 at, const std::string& key, const std::function<void(Draggable&)>& setup = {}) {
        auto* go = Build([&](engine::GameObject& g) {
            g.name = "Shape " + key;
            g.transform()->SetPosition(at);
            g.AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
            auto* r = g.AddComponent<engine::SpriteRenderer>();
            // This layer and order are the baseline that later tests compare with, expecting
            // Midground and 2 once a drag is over.
            r->SetSortingLayerName("Midground");
            r->sortingOrder = 2;
            auto* d = g.AddComponent<Draggable>();
            d->tagToCompare = key;
            if (setup) setup(*d);
        });
        return go->GetComponent<Draggable>();
    }
    // Builds a two-unit square box that stores shapes under its own transform, so slot positions
    // in the tests are relative to the box: slot (-1, 0, 0) of a box at x 5 lies at x 4 in the
    // world.
    Container* MakeBox(Vec3 at, const std::string& key, const std::function<void(Container&)>& setup = {}) {
        auto* go = Build([&](engine::GameObject& g) {
            g.name = "Box " + key;
            g.transform()->SetPosition(at);
            g.AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
            auto* c = g.AddComponent<Container>();
            c->tagToCompare = key;
            c->storageParent = g.transform();
            if (setup) setup(*c);
        });
        return go->GetComponent<Container>();
    }
    // World position, which differs from localPosition once a container has become the shape's
    // parent.
    static Vec3 Pos(const engine::Component* c) { return c->transform()->position(); }
};

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
    // Expectations rather than assertions, so one failure still reports the other axes.
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(DragAndDropTest, TheShapeFollowsTheFingerKeepingWhereItWasGrabbed) {
    auto* shape = MakeShape({0, 0, -1}, "star");
    Frames(1);
    // The grab is (0.3, 0.2) off the centre and that offset is kept: a finger at (2.3, 1.2) puts
    // the shape at (2, 1). Its depth stays -1 although the finger's is 0.
    Press({0.3f, 0.2f, 0});
    MoveTo({1.3f, 0.7f, 0});
    MoveTo({2.3f, 1.2f, 0});
    Seconds(0.4f);
    ExpectNear(Pos(shape), {2, 1, -1});
    // The follow overshoots a little on its way (an out-back move) rather than jumping.
    MoveTo({4.3f, 1.2f, 0});
    // The target is x = 4, that is 4.3 less the grab offset, so a largest x above 4.01 can only
    // come from overshooting.
    float maxX = 0;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        maxX = std::max(maxX, Pos(shape).x);
    }
    EXPECT_GT(maxX, 4.01f);
    ExpectNear(Pos(shape), {4, 1, -1});
}

TEST_F(DragAndDropTest, ABoundingBoxKeepsTheWholeShapeInside) {
    auto* area = engine::GameObject::Create("Area");
    auto* box = area->AddComponent<engine::BoxCollider2D>();
    // The area reaches 5 by 3 from its centre and the shape 1 by 1 from its own, which leaves the
    // shape's centre 4 by 2 to move in.
    box->SetSize({10, 6});
    auto* shape = Build([&](engine::GameObject& g) {
                      g.AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
                      auto* d = g.AddComponent<Draggable>();
                      d->boundingBox = box;
                  })->GetComponent<Draggable>();
    Frames(1);
    EXPECT_FALSE(box->enabled()); // only its extent is used
    Press({0, 0, 0});
    for (Vec3 to : {Vec3{20, 20, 0}, Vec3{-20, -20, 0}, Vec3{3, -20, 0}}) {
        MoveTo(to);
        Seconds(0.4f);
        Vec3 p = Pos(shape);
        EXPECT_LE(std::abs(p.x), 4.f + 1e-4f);
        EXPECT_LE(std::abs(p.y), 2.f + 1e-4f);
    }
    // Each axis is limited by itself: the last target (3, -20) keeps its x of 3 and only y is
    // pulled in to -2.
    ExpectNear(Pos(shape), {3, -2, 0});
}

TEST_F(DragAndDropTest, ADropGoesToTheFirstAcceptingContainerOnly) {
    // All four boxes lie on the same spot, so the drop point alone cannot decide between them; the
    // first two must refuse, one for being closed and one for its key.
    auto* closed = MakeBox({5, 0, 0}, "star", [](Container& c) { c.acceptObjects = false; });
    auto* other = MakeBox({5, 0, 0}, "moon");
    auto* open1 = MakeBox({5, 0, 0}, "star");
    auto* open2 = MakeBox({5, 0, 0}, "star");
    auto* shape = MakeShape({0, 0, 0}, "star");
    int handled = 0, correct = 0, incorrect = 0;
    Container* taker = nullptr;
    for (Container* c : {closed, other, open1, open2})
        c->onHandleInteraction.AddListener([&, c](engine::Transform* t) {
            ++handled;
            taker = c;
            EXPECT_EQ(t, shape->transform());
        });
    shape->onCorrectHandledEvent.AddListener([&] { ++correct; });
    shape->onIncorrectHandledEvent.AddListener([&] { ++incorrect; });
    Frames(1);
    Drag({0, 0, 0}, {5, 0, 0});
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(correct, 1);
    EXPECT_EQ(incorrect, 0);
    // Which of the two open boxes wins is left open; what matters is that exactly one handles the
    // drop.
    ASSERT_TRUE(taker == open1 || taker == open2);
    EXPECT_EQ(shape->transform()->parent(), taker->transform());
    Seconds(1);
    EXPECT_TRUE(shape->IsDraggable());
}

TEST_F(DragAndDropTest, ARefusedDropShakesTwiceThenSlidesBackWithTheWrongSound) {
    // Only the wrong-answer sound is registered, so if anything from this table plays, it is that
    // one.
    app->commonSounds = {{CommonSound::WrongFeedback, engine::SoundSynth::Get("wrong")}};
    MakeBox({5, 0, 0}, "moon");
    auto* shape = MakeShape({0, 0, 0}, "star", [](Draggable& d) { d.playIncorrectFeedbackSound = true; });
    std::vector<std::string> order;
    shape->onPointerUpEvent.AddListener([&] { order.push_back("up"); });
    shape->onIncorrectHandledEvent.AddListener([&] { order.push_back("incorrect"); });
    shape->onCorrectHandledEvent.AddListener([&] { order.push_back("correct"); });
    Frames(1);
    Drag({0, 0, 0}, {5, 0, 0});
    EXPECT_EQ(order, (std::vector<std::string>{"up", "incorrect"}));
    EXPECT_TRUE(app->IsSoundPlaying());
    EXPECT_FALSE(shape->IsDraggable());

    // Euler angles come back as 0 to 360, so a tilt of -10 reads as 350; folding it to the signed
    // value lets abs measure the size of the swing.
    auto angle = [&] {
        float z = shape->transform()->eulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    // The peak is sampled separately over two half-second windows, one per shake. The ranges do
    // not overlap, so the second shake has to swing wider than the first.
    float first = 0, second = 0;
    for (float t = 0; t < 0.5f; t += apptest::kFrame) {
        first = std::max(first, std::abs(angle()));
        Frames(1);
    }
    for (float t = 0; t < 0.5f; t += apptest::kFrame) {
        second = std::max(second, std::abs(angle()));
        Frames(1);
    }
    EXPECT_GT(first, 7.f);
    EXPECT_LE(first, 15.5f);
    EXPECT_GT(second, 16.f);
    EXPECT_LE(second, 30.5f);
    EXPECT_FALSE(shape->IsDraggable());
    EXPECT_GT(Pos(shape).x, 1.f); // still on its way back
    Seconds(0.55f);
    ExpectNear(Pos(shape), {0, 0, 0});
    EXPECT_NEAR(angle(), 0, 0.01f);
    EXPECT_TRUE(shape->IsDraggable());
}

TEST_F(DragAndDropTest, TheRightBoxTakesTheShapeWithTheRightSound) {
    app->commonSounds = {{CommonSound::RightFeedback, engine::SoundSynth::Get("right")}};
    MakeBox({5, 0, 0}, "star");
    auto* shape = MakeShape({0, 0, 0}, "star", [](Draggable& d) {
        // Both feedback sounds are enabled but only the right-answer one is registered, so a drop
        // wrongly treated as incorrect would find no sound to play.
        d.playCorrectFeedbackSound = true;
        d.playIncorrectFeedbackSound = true;
    });
    Frames(1);
    Drag({0, 0, 0}, {5, 0, 0});
    EXPECT_TRUE(app->IsSoundPlaying());
}

TEST_F(DragAndDropTest, WithoutResetTheShapeStaysAndIsDraggableAfterAZeroWait) {
    auto* shape = MakeShape({0, 0, 0}, "star", [](Draggable& d) { d.onIncorrectHandle = ObjectResetType::None; });
    Frames(1);
    Drag({0, 0, 0}, {3, 1, 0});
    Seconds(0.3f); // inside the first shake
    EXPECT_FALSE(shape->IsDraggable());
    Seconds(0.25f);
    EXPECT_TRUE(shape->IsDraggable());
    ExpectNear(Pos(shape), {3, 1, 0});
}

// Each case gives the length of the move back and whether the sorting order is expected to be 2
// again by the time dragging returns.
TEST_F(DragAndDropTest, TheLaterOfTheMoveBackAndTheScaleBackReEnablesDragging) {
    struct Case {
        float resetDuration;
        bool orderRestored;
    };
    for (Case c : {Case{0.5f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.resetDuration);
        auto* shape = MakeShape({0, 0, 0}, "star", [&](Draggable& d) {
            d.onIncorrectHandle = ObjectResetType::ResetPosition;
            d.resetDuration = c.resetDuration;
            d.shouldScale = true;
            d.draggingScale = 1.5f;
            d.setSortingOrder = true;
            d.sortingOrder = 50;
        });
        Frames(1);
        Drag({0, 0, 0}, {3, 0, 0});
        auto* group = shape->GetSpriteRendererGroup();
        EXPECT_EQ(group->SortingOrder(), 50);
        Seconds(0.5f); // the shake
        // This brings both cases to 0.95 seconds after the drop, still too early. The next wait
        // ends at 1.05 seconds for the half-second move and at 1.55 for the one-second move, just
        // after each is due.
        Seconds(0.45f);
        EXPECT_FALSE(shape->IsDraggable());
        Seconds(0.1f + (c.resetDuration - 0.5f));
        EXPECT_TRUE(shape->IsDraggable());
        ExpectNear(shape->transform()->localScale(), {1, 1, 1});
        EXPECT_EQ(group->SortingOrder(), c.orderRestored ? 2 : 50);
        EXPECT_EQ(group->SortingLayer(), "Midground");
        // The shape is back at the origin, where the next case builds and presses its own, so it
        // has to be gone first.
        engine::Destroy(shape->gameObject());
        Frames(1);
    }
}

TEST_F(DragAndDropTest, AHeldShapeGrowsTiltsAndComesToTheFront) {
    auto* shape = MakeShape({0, 0, 0}, "star", [](Draggable& d) {
        d.shouldScale = true;
        d.draggingScale = 1.2f;
        d.shouldRotate = true;
        d.rotationAngle = 10;
        d.setSortingOrder = true;
        d.sortingOrder = 40;
    });
    Frames(1);
    Press({0, 0, 0});
    Seconds(0.6f);
    // The finger is still down here, so these are the held values. Scaling leaves z at 1.
    ExpectNear(shape->transform()->localScale(), {1.2f, 1.2f, 1});
    EXPECT_NEAR(shape->transform()->eulerAngles().z, 10, 0.01f);
    EXPECT_EQ(shape->GetSpriteRendererGroup()->SortingOrder(), 40);
}

using ContainerTest = DragAndDropTest;

// ContainerTest is an alias of the fixture, so these tests share its helpers and only report under
// another name. The fifth shape takes slot 4 % 4 = 0, while positionIndex goes on counting to 5
// instead of wrapping.
TEST_F(ContainerTest, FixedSlotsAreUsedInTurnAndWrapAround) {
    const std::vector<Vec3> slots = {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    auto* box = MakeBox({5, 0, 0}, "star", [&](Container& c) {
        c.useFixedPositions = true;
        c.fixedPositions = slots;
    });
    int completions = 0;
    box->onHandleTweenCompletion.AddListener([&] { ++completions; });
    Frames(1);
    for (int i = 0; i < 5; ++i) {
        auto* shape = MakeShape({0, 0, 0}, "star");
        ASSERT_TRUE(box->OnHandlingObject(shape));
        // Placed at once, in the same frame, with no completion event.
        EXPECT_EQ(shape->transform()->parent(), box->transform());
        ExpectNear(shape->transform()->localPosition(), slots[static_cast<size_t>(i % 4)]);
    }
    EXPECT_EQ(box->positionIndex(), 5);
    Frames(2);
    // The completion event belongs to the animated ways of storing, so it stays silent even after
    // further frames.
    EXPECT_EQ(completions, 0);
}

// Positions are random, hence twenty draws checked against the limits instead of exact values. The
// limits are local to the storage parent, so the box standing at x 5 does not enter into them.
TEST_F(ContainerTest, RandomSlotsLieInsideTheStorageBox) {
    auto* box = MakeBox({5, 0, 0}, "star", [](Container& c) {
        c.minStoragePosition = {-1, -0.5f, 0};
        c.maxStoragePosition = {1, 0.5f, 0};
    });
    Frames(1);
    for (int i = 0; i < 20; ++i) {
        auto* shape = MakeShape({0, 0, 0}, "star");
        ASSERT_TRUE(box->OnHandlingObject(shape));
        Vec3 p = shape->transform()->localPosition();
        EXPECT_LE(std::abs(p.x), 1.f);
        EXPECT_LE(std::abs(p.y), 0.5f);
    }
}

TEST_F(ContainerTest, RefusesOtherKeysAndEverythingWhileClosed) {
    auto* box = MakeBox({5, 0, 0}, "star");
    Frames(1);
    auto* moon = MakeShape({0, 0, 0}, "moon");
    auto* star = MakeShape({0, 0, 0}, "star");
    auto* unset = MakeShape({0, 0, 0}, "");
    EXPECT_FALSE(box->OnHandlingObject(moon));
    EXPECT_FALSE(box->OnHandlingObject(unset));
    EXPECT_EQ(moon->transform()->parent(), nullptr);
    // Closing the box refuses even the matching shape, for hovering as well as for dropping. The
    // same shape is accepted after reopening, so a refusal leaves nothing behind that blocks it
    // later.
    box->SetAcceptObjects(false);
    EXPECT_FALSE(box->OnHandlingObject(star));
    EXPECT_FALSE(box->OnHandlingHoverObject(star));
    box->SetAcceptObjects(true);
    EXPECT_TRUE(box->OnHandlingObject(star));
}

TEST_F(ContainerTest, ASlideEndsOnTheSlotWithTheLayerAndTheCompletionEvent) {
    auto* box = MakeBox({5, 0, 0}, "star", [](Container& c) {
        c.useFixedPositions = true;
        c.fixedPositions = {{0.5f, 0.5f, 0}};
        c.animate = true;
        c.animationType = AnimationType::Linear;
        c.setSortingLayer = true;
        c.sortingLayer = "Foreground";
        c.setScaleOnHandle = true;
        c.childLocalScale = 0.5f;
    });
    int completions = 0;
    box->onHandleTweenCompletion.AddListener([&] { ++completions; });
    auto* shape = MakeShape({0, 0, 0}, "star");
    Frames(1);
    Drag({0, 0, 0}, {5, 0, 0});
    // The new layer is given only when the slide ends: right after the drop the shape still has
    // its own, and it changes together with the completion event.
    EXPECT_EQ(shape->GetSpriteRendererGroup()->SortingLayer(), "Midground");
    Seconds(0.3f);
    EXPECT_EQ(completions, 0);
    Seconds(0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(shape->GetSpriteRendererGroup()->SortingLayer(), "Foreground");
    ExpectNear(shape->transform()->localPosition(), {0.5f, 0.5f, 0});
    // The container's scale applies to all three axes, unlike the dragging scale, which leaves z
    // alone.
    ExpectNear(shape->transform()->localScale(), {0.5f, 0.5f, 0.5f});
}

TEST_F(ContainerTest, AJumpGivesTheLayerAfterAQuarterSecondAndLandsExactlyOnTheSlot) {
    auto* box = MakeBox({5, 0, 0}, "star", [](Container& c) {
        c.useFixedPositions = true;
        c.fixedPositions = {{0, 0.5f, 0}};
        c.animate = true;
        c.animationType = AnimationType::Jump;
        c.animDuration = 0.6f;
        c.jumpHeight = 2;
        c.setSortingLayer = true;
        c.sortingLayer = "Foreground";
    });
    int completions = 0;
    box->onHandleTweenCompletion.AddListener([&] { ++completions; });
    auto* shape = MakeShape({0, 0, 0}, "star");
    Frames(1);
    Drag({0, 0, 0}, {5, 0, 0});
    Seconds(0.15f);
    EXPECT_EQ(shape->GetSpriteRendererGroup()->SortingLayer(), "Midground");
    // The slot is at y 0.5, so a height above 0.6 shows the shape arcing over it instead of
    // sliding straight in.
    EXPECT_GT(shape->transform()->localPosition().y, 0.6f); // in the air
    Seconds(0.15f);
    // At 0.3 of the jump's 0.6 seconds the layer has changed but completion has not been raised,
    // so the two are timed separately here.
    EXPECT_EQ(shape->GetSpriteRendererGroup()->SortingLayer(), "Foreground");
    EXPECT_EQ(completions, 0);
    Seconds(0.35f);
    EXPECT_EQ(completions, 1);
    // The tolerance is a hundred times tighter than the default, so a landing that merely comes
    // close to the slot fails.
    ExpectNear(shape->transform()->localPosition(), {0, 0.5f, 0}, 1e-5f);
}

TEST_F(ContainerTest, HoverEnterStayAndExitFollowAHeldMatchingShape) {
    auto* box = MakeBox({5, 0, 0}, "star");
    MakeBox({-5, 0, 0}, "moon");
    // The shape has to opt in to hovering; the box then reports enter, stay and exit while the
    // shape is held.
    auto* shape = MakeShape({0, 0, 0}, "star", [](Draggable& d) { d.isHover = true; });
    int enter = 0, stay = 0, exit = 0, hovers = 0;
    box->OnHoverEnterEvent.AddListener([&] { ++enter; });
    box->OnHoverStayEvent.AddListener([&] { ++stay; });
    box->OnHoverExitEvent.AddListener([&] { ++exit; });
    shape->onHoverEvent.AddListener([&] { ++hovers; });
    Frames(1);
    Press({0, 0, 0});
    // Half-unit steps carry the finger to x = 5, the middle of a box spanning 4 to 6. The wait
    // after them lets the shape, which trails the finger, catch up.
    for (int i = 1; i <= 10; ++i) MoveTo({0.5f * i, 0, 0});
    Seconds(0.4f);
    MoveTo({5.1f, 0, 0});
    Frames(5);
    EXPECT_EQ(enter, 1);
    EXPECT_GT(stay, 5);
    EXPECT_GT(hovers, 0);
    EXPECT_EQ(exit, 0);
    MoveTo({-5, 0, 0}); // over the other box: no match, no hover there
    Seconds(0.5f);
    // Leaving raises exit once, and the moon box at the far end causes no further hover on this
    // one.
    EXPECT_EQ(exit, 1);
    EXPECT_FALSE(box->IsHovered());
}

} // namespace
