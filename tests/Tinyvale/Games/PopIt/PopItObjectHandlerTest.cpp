/*
 * Checks the handler of a single pop-it object: counting pops, raising completion, ignoring pops
 * in the popped state and holding touch during the flip. Make builds two rows of three bubbles
 * without a game template, and taps go to positions noted in spots. Completions add up in one
 * counter over the whole test, so expected values are totals and not counts per round.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/PopIt/Common/PopHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopItObjectHandler.h"
#include "core/PluginManager.h"
#include "engine/core/Transform.h"
#include "support/FrameworkFixture.h"

namespace {

using PopItGames::Common::Scripts::PopHandler;
using PopItGames::Common::Scripts::PopItObjectHandler;

struct PopItObjectTest : frameworktest::FrameworkFixture {
    PopItObjectHandler* object = nullptr;
    std::vector<engine::Vec3> spots;
    int completed = 0;

    // The flag and the sprite list are filled inside the Build callback, ahead of the engine step
    // that ends Make.
    void Make(bool initializeOnStart) {
        auto* root = Build([&](engine::GameObject& g) {
            auto* o = g.AddComponent<PopItObjectHandler>();
            o->initializeOnStart = initializeOnStart;
            for (int r = 0; r < 2; ++r) {
                auto* row = engine::GameObject::Create("Row", g.transform());
                for (int i = 0; i < 3; ++i) {
                    auto* b = engine::GameObject::Create("Bubble", row->transform());
                    // Puts the bubbles at x = -2, 0 and 2, with the rows at y = 0 and 2. The spots
                    // list further down repeats this formula and has to change with it.
                    b->transform()->SetLocalPosition({2.f * i - 2, 2.f * r, 0});
                    b->AddComponent<engine::SpriteRenderer>();
                    b->AddComponent<PopHandler>();
                }
                // One entry for each row, left empty because no test here looks at the sprites.
                o->popSprites.push_back({});
            }
        });
        object = root->GetComponent<PopItObjectHandler>();
        object->onCompletePopping.AddListener([this] { ++completed; });
        spots.clear();
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < 3; ++i) spots.push_back({2.f * i - 2, 2.f * r, 0});
        engine->Step(apptest::kFrame);
    }
    void Tap(engine::Vec3 p) {
        Press(p);
        Release(p);
    }
    void TapAll() {
        for (auto p : spots) Tap(p);
    }
};

TEST_F(PopItObjectTest, CompletionIsRaisedOnTheLastPopAndAgainAfterAReset) {
    Make(true);
    EXPECT_EQ(object->totalPopCount(), 6);
    TapAll();
    EXPECT_EQ(completed, 1);
    object->ResetAllPops();
    EXPECT_EQ(object->currentPopCount(), 0);
    TapAll();
    EXPECT_EQ(completed, 2);
}

TEST_F(PopItObjectTest, APoppedStateSetBeforeInitialisingInitialisesAndIgnoresPops) {
    Make(false);
    // The object was not initialized on start, so the total of six shows that this call did it.
    object->SetPoppedState(true);
    EXPECT_EQ(object->totalPopCount(), 6);
    TapAll();
    EXPECT_EQ(object->currentPopCount(), 0);
    object->SetPoppedState(false);
    TapAll();
    EXPECT_EQ(completed, 1);
}

TEST_F(PopItObjectTest, TheSqueezeFlipRestoresItsWidthAndOpensTouchOnlyAtTheEnd) {
    Make(true);
    TapAll();
    object->FlipTheObject();
    EXPECT_TRUE(app->IsTouchEnabled());
    // The flip is still running at 1.4 seconds and over at 1.6. Both the touch hold and the
    // narrowed width are checked on either side of its end.
    engine->RunFor(1.4f, apptest::kFrame);
    EXPECT_TRUE(app->IsTouchEnabled());
    EXPECT_LT(object->transform()->localScale().x, 1);
    engine->RunFor(0.2f, apptest::kFrame);
    EXPECT_FALSE(app->IsTouchEnabled());
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1);
    EXPECT_EQ(object->currentPopCount(), 0);
    // A second completion proves that the flip left the bubbles ready to be popped again.
    TapAll();
    EXPECT_EQ(completed, 2);
}

TEST_F(PopItObjectTest, AnObjectThatGoesAwayDuringItsFlipLetsGoOfTouch) {
    // Gone during the wait before the squeeze, and gone during the squeeze itself.
    for (float after : {0.5f, 1.1f}) {
        SCOPED_TRACE(after);
        Make(true);
        TapAll();
        object->FlipTheObject();
        engine->RunFor(after, apptest::kFrame);
        // Makes sure that the hold exists before the object is destroyed. Otherwise the final
        // check would pass without showing a release.
        ASSERT_TRUE(app->IsTouchEnabled());
        engine::Destroy(object->gameObject());
        engine->RunFor(0.1f, apptest::kFrame);
        EXPECT_FALSE(app->IsTouchEnabled());
    }
}

} // namespace
