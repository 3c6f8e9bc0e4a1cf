/*
 * These tests run a circle that grows to cover the screen, calls an action at full cover and
 * shrinks back, and they check that touches stay blocked for the whole run. Both start from
 * ShowPanel and sample the scale and the blocking at chosen times. The second destroys the circle
 * midway.
 */
#include <gtest/gtest.h>

#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"
#include "core/PluginManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/FrameworkFixture.h"

namespace {

struct CircleWipeTest : frameworktest::FrameworkFixture {
    CircleTransitionHandler* wipe = nullptr;

    void SetUp() override {
        // The base set-up comes first, since the objects below need the running engine.
        FrameworkFixture::SetUp();
        auto* canvas = engine::GameObject::Create("Wipe Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        auto* circle = engine::GameObject::Create("Circle", canvas->transform());
        circle->AddComponent<engine::ui::RectTransform>();
        circle->AddComponent<engine::ui::Graphic>();
        wipe = circle->AddComponent<CircleTransitionHandler>();
        Frames(1);
    }
    bool Blocked() { return app->IsTouchEnabled(); } // true while touches are blocked
};

TEST_F(CircleWipeTest, TouchIsBlockedThroughoutAndTheActionRunsOnceAtFullCover) {
    int actions = 0;
    float scaleAtAction = 0, timeAtAction = 0;
    const float start = engine::Time::time();
    wipe->OnTransitionAction = [&] {
        ++actions;
        scaleAtAction = wipe->transform()->localScale().x;
        timeAtAction = engine::Time::time() - start;
        EXPECT_TRUE(Blocked());
    };
    ASSERT_FALSE(Blocked());
    wipe->ShowPanel();
    EXPECT_TRUE(Blocked());
    Seconds(0.25f);
    EXPECT_TRUE(Blocked());
    EXPECT_GT(wipe->transform()->localScale().x, 1.f);
    // Growing evenly from 1 to 30 would give 15.5 at half of the 0.5 s, so a value under 15 shows
    // the slow start.
    EXPECT_LT(wipe->transform()->localScale().x, 15.f); // eases in: slow at first
    Seconds(0.3f);
    EXPECT_EQ(actions, 1);
    EXPECT_NEAR(scaleAtAction, 30.f, 1e-3f);
    EXPECT_NEAR(timeAtAction, 0.5f, 0.05f);
    EXPECT_TRUE(Blocked());
    // This makes 0.9 s in all, with the circle still closing; the next wait makes 1.2 s, by when
    // touch is free.
    Seconds(0.35f);
    EXPECT_TRUE(Blocked()); // still shrinking
    Seconds(0.3f);
    EXPECT_FALSE(Blocked());
    EXPECT_NEAR(wipe->transform()->localScale().x, 1.f, 1e-4f);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(wipe->OnTransitionAction); // cleared for the next caller

    wipe->ChangeColor(engine::Color{1, 0, 0, 1});
    EXPECT_FLOAT_EQ(wipe->GetComponent<engine::ui::Graphic>()->color.g, 0.f);
}

TEST_F(CircleWipeTest, AWipeCutShortByItsObjectGoingAwayUnblocksTouch) {
    wipe->ShowPanel();
    Seconds(0.2f);
    ASSERT_TRUE(Blocked());
    // At 0.2 s the action has not run, so only the object's removal can lift the block.
    engine::Destroy(wipe->gameObject());
    Frames(2);
    EXPECT_FALSE(Blocked());
}

} // namespace
