/*
 * Checks that a pop-it's sprite handler swaps the highlight of a bubble when that bubble is
 * popped, and leaves the others as they were. Three bubbles are built under one parent that holds
 * the set of sprites, and taps arrive through simulated touch.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/PopIt/Common/PopHandler.h"
#include "Tinyvale/Games/Pop_Learn/ShapePuzzlePopIt/Scripts/PopSetSpriteHandler.h"
#include "Tinyvale/Games/Pop_Learn/ShapePuzzlePopIt/Scripts/PopSpriteHandler.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteCache.h"
#include "support/FrameworkFixture.h"

namespace {

using PopItGames::Common::Scripts::PopHandler;
using Tinyvale::Games::Pop_Learn::ShapePuzzlePopIt::Scripts::PopSetSpriteHandler;
using Tinyvale::Games::Pop_Learn::ShapePuzzlePopIt::Scripts::PopSpriteHandler;

struct PopSetSpriteTest : frameworktest::FrameworkFixture {};

// Three bubbles, the last hidden when the pop-it starts: each one's shine turns to the pressed-in
// shine when that bubble pops, and only then.
TEST_F(PopSetSpriteTest, EachPoppedBubbleAndOnlyItTakesThePoppedHighlight) {
    // Two different sprites are enough, as the test compares only which one each highlight holds.
    auto up = engine::SpriteCache::Get("Star");
    auto pressed = engine::SpriteCache::Get("Heart");
    std::vector<PopHandler*> pops;
    std::vector<engine::SpriteRenderer*> shines;
    engine::GameObject* hidden = nullptr;
    Build([&](engine::GameObject& g) {
        for (int i = 0; i < 3; ++i) {
            auto* b = engine::GameObject::Create("Bubble", g.transform());
            // Bubbles stand at x -2, 0 and 2, far enough apart for a press to hit one.
            b->transform()->SetLocalPosition({i * 2.f - 2.f, 0, 0});
            b->AddComponent<engine::SpriteRenderer>();
            pops.push_back(b->AddComponent<PopHandler>());
            auto* shine = engine::GameObject::Create("Highlight", b->transform())->AddComponent<engine::SpriteRenderer>();
            shine->sprite = up;
            shines.push_back(shine);
            b->AddComponent<PopSpriteHandler>()->_highlightSpriteRenderer = engine::Ref<engine::SpriteRenderer>(shine);
            if (i == 2) hidden = b;
        }
        // Hidden before the parent's handler is added, so the handler must also reach bubbles that
        // are inactive when it starts.
        hidden->SetActive(false);
        // The second entry is the raised highlight and the fourth the pressed one; the null
        // entries play no part in the checks.
        g.AddComponent<PopSetSpriteHandler>()->popSpriteData = {nullptr, up, nullptr, pressed};
    });
    engine->Step(apptest::kFrame);
    Press(pops[0]->transform()->position());
    Release(pops[0]->transform()->position());
    EXPECT_TRUE(pops[0]->_isPopped);
    EXPECT_EQ(shines[0]->sprite, pressed);
    EXPECT_EQ(shines[1]->sprite, up);
    hidden->SetActive(true);
    // One step lets the newly shown bubble start before it is pressed.
    engine->Step(apptest::kFrame);
    Press(pops[2]->transform()->position());
    Release(pops[2]->transform()->position());
    EXPECT_EQ(shines[2]->sprite, pressed);
    // The middle bubble was never pressed, so neither pop may have changed it.
    EXPECT_EQ(shines[1]->sprite, up);
}

} // namespace
