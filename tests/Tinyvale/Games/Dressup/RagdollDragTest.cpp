/*
 * Tests the limb drag on a lone object, without a character around it, and then the component that
 * keeps a character's colliders apart. The fixture places one limb at (1, 2) and steps once. A
 * press stores the offset from limb to finger, moves apply it until the release, and a limb marked
 * as the body stays put and only raises its drag event.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/Dressup/Common/Scripts/RagdollDrag.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "support/FrameworkFixture.h"

namespace {

struct RagdollDragTest : frameworktest::FrameworkFixture {
    RagdollDrag* limb = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        auto* go = Build([](engine::GameObject& g) {
            g.transform()->SetPosition({1, 2, 0});
            g.AddComponent<RagdollDrag>();
        });
        limb = go->GetComponent<RagdollDrag>();
        engine->Step(apptest::kFrame);
    }
};

TEST_F(RagdollDragTest, AGrabAboveTheBannerGapCountsAsAGrabAtItsEdge) {
    struct Case { float banner, pressY, expectDy; };
    // The press height is capped at 5.76 minus the banner, then the limb's y of 2 is taken off.
    // Without a banner, 7 becomes 5.76 and gives 3.76; with a banner of 1.5, 5 becomes 4.26 and
    // gives 2.26. A press at 3 is under both caps and gives 1.
    for (Case c : {Case{0, 3, 1}, Case{0, 7, 5.76f - 2}, Case{1.5f, 5, 5.76f - 1.5f - 2}, Case{1.5f, 3, 1}}) {
        limb->transform()->SetPosition({1, 2, 0});
        limb->bannerHeight = c.banner;
        limb->PressAt({1.5f, c.pressY});
        EXPECT_NEAR(limb->difference().x, 0.5f, 1e-4f);
        EXPECT_NEAR(limb->difference().y, c.expectDy, 1e-4f) << "banner " << c.banner << " press " << c.pressY;
        limb->Release();
    }
}

TEST_F(RagdollDragTest, TheLimbFollowsTheFingerByTheGrabOffsetUntilLetGo) {
    int downs = 0, ups = 0;
    limb->onDown.AddListener([&] { ++downs; });
    limb->onUp.AddListener([&] { ++ups; });
    limb->PressAt({1.5f, 2.5f});
    // The grab offset is (0.5, 0.5), so a finger at (4, -1) puts the limb at (3.5, -1.5).
    limb->MoveTo({4, -1});
    engine->RunFor(0.1f, apptest::kFrame);
    EXPECT_NEAR(limb->transform()->position().x, 3.5f, 1e-4f);
    EXPECT_NEAR(limb->transform()->position().y, -1.5f, 1e-4f);
    limb->Release();
    // After the release a move must be ignored; otherwise the limb would go to (-0.5, -0.5).
    limb->MoveTo({0, 0});
    engine->RunFor(0.1f, apptest::kFrame);
    EXPECT_NEAR(limb->transform()->position().x, 3.5f, 1e-4f);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(RagdollDragTest, TheBodyOnlyReportsItsDrags) {
    limb->isBody = true;
    int drags = 0;
    limb->onDrag.AddListener([&] { ++drags; });
    limb->PressAt({3, 3});
    engine->RunFor(0.1f, apptest::kFrame);
    EXPECT_NEAR(limb->transform()->position().x, 1, 1e-4f);
    // A press and passing frames raise no drag event; only the pointer's own OnDrag does.
    EXPECT_EQ(drags, 0);
    engine::ui::PointerEventData e;
    limb->OnDrag(e);
    EXPECT_EQ(drags, 1);
}

TEST_F(RagdollDragTest, ACharactersOwnCollidersNeverTouch) {
    auto* root = Build([](engine::GameObject& g) {
        // Three parts make three pairs, so the checks below cover each combination, including the
        // first and last, which are not neighbours in the list.
        for (int i = 0; i < 3; ++i) engine::GameObject::Create("Part", g.transform())->AddComponent<engine::BoxCollider2D>();
        g.AddComponent<Ragdoll_IgnoreSelfCollisions>();
    });
    engine->Step(apptest::kFrame);
    auto cs = root->GetComponentsInChildren<engine::Collider2D>();
    ASSERT_EQ(cs.size(), 3u);
    EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(cs[0], cs[1]));
    EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(cs[1], cs[2]));
    EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(cs[0], cs[2]));
}

} // namespace
