/*
 * Runs 2D physics queries against small hand-placed scenes and checks how layers, triggers, depth
 * and ignore rules filter the answers. Tests on the fixture place boxes and balls with its
 * helpers, then either query straight away or advance the world with Steps and read where a ball
 * ended up. An object's layer number ties the parts together: a query mask admits it when bit 1 <<
 * layer is set. The expected numbers follow from box sizes being full widths, so a box of width 1
 * at x = 3 starts at 2.5.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

using namespace engine;
using physics_test::PhysicsTest;

TEST(LayerMask, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Interaction Layer"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("No Such Layer"), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // Default is layer 0 and Water is layer 4, so their bits 1 and 16 combine into 17.
    EXPECT_EQ(LayerMask::GetMask("Default", "Water"), 1 | 16);
    // A name without a layer adds no bit; its lookup result of -1 must not be used as a shift
    // count.
    EXPECT_EQ(LayerMask::GetMask("Interaction Layer", "missing"), 1 << 8);
    EXPECT_FALSE(LayerMask::SetLayerName(3, "Mine")) << "built-in range";
    EXPECT_TRUE(LayerMask::SetLayerName(12, "Balloons"));
    EXPECT_EQ(LayerMask::NameToLayer("Balloons"), 12);
}

TEST_F(PhysicsTest, RaycastsFilterByLayerAndReturnSortedHits) {
    auto* near = Box("near", {3, 0}, {1, 1});
    auto* far = Box("far", {6, 0}, {1, 1});
    far->layer = LayerMask::NameToLayer("Interaction Layer");
    auto* hidden = Box("hidden", {9, 0}, {1, 1});
    hidden->layer = 2; // Ignore Raycast

    // The near box's left face is at 3 - 0.5 = 2.5. The normal points back towards the ray's
    // origin, hence -1 on x.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near->GetComponent<Collider2D>());
    EXPECT_NEAR(hit.distance, 2.5f, 1e-2f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-2f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
    EXPECT_EQ(hit.transform, near->transform());

    // The near box is on layer 0, outside this mask, so the ray passes through it and reports the
    // far one.
    hit = Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::kInfinity, LayerMask::GetMask("Interaction Layer"));
    EXPECT_EQ(hit.collider, far->GetComponent<Collider2D>());
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.f)) << "too short to reach";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));

    auto all = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(all.size(), 2u) << "the Ignore Raycast layer is skipped by default";
    EXPECT_LT(all[0].distance, all[1].distance);
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 100, Physics2D::kAllLayers).size(), 3u);

    // A ray that starts inside a collider (or has no direction) reports it at distance 0.
    hit = Physics2D::Raycast({3, 0.2f}, {});
    EXPECT_EQ(hit.collider, near->GetComponent<Collider2D>());
    EXPECT_FLOAT_EQ(hit.distance, 0.f);
    // With this setting off, the box around the start point is passed over and the ray goes on to
    // the far box at 5.5.
    Physics2D::SetQueriesStartInColliders(false);
    hit = Physics2D::Raycast({3, 0.2f}, {1, 0});
    EXPECT_EQ(hit.collider, far->GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, OverlapQueriesFilterByLayerTriggersAndDepth) {
    auto* a = Box("a", {0, 0}, {2, 2});
    auto* zone = Box("zone", {0.5f, 0}, {2, 2}, true);
    // On x, a covers -1 to 1 and the zone -0.5 to 1.5, so x = 0.2 lies in both. The zone's z of -1
    // puts it in front of a in the sorted result.
    zone->transform()->SetPosition({0.5f, 0, -1});
    auto* b = Box("b", {5, 0}, {1, 1});
    b->layer = 8;

    auto all = Physics2D::OverlapPointAll({0.2f, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], zone->GetComponent<Collider2D>()) << "nearest depth first";
    // Both boxes pass the layer mask here; the depth range 0 to 10 is what drops the zone at -1.
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}, 1 << 0, 0, 10), a->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, LayerMask::GetMask("Default")), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, LayerMask::GetMask("Interaction Layer")), b->GetComponent<Collider2D>());

    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}).size(), 1u);
    Physics2D::SetQueriesHitTriggers(true);

    // From x = 3 the zone's edge at 1.5 and b's edge at 4.5 are both 1.5 away, and a's edge at 1
    // is 2 away. Radii 2.1, 1.6 and 1.4 therefore find three, two and none.
    EXPECT_EQ(Physics2D::OverlapCircleAll({3, 0}, 2.1f).size(), 3u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({3, 0}, 1.6f).size(), 2u) << "the zone and b, not a";
    EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 1.4f), nullptr);
    EXPECT_EQ(Physics2D::OverlapBoxAll({2.5f, 0}, {2, 0.5f}, 0).size(), 1u) << "the zone reaches 1.5";
    // Turned by 90 degrees the box is 0.5 wide and covers x from 2.25 to 2.75, clear of both
    // neighbours.
    EXPECT_EQ(Physics2D::OverlapBoxAll({2.5f, 0}, {2, 0.5f}, 90).size(), 0u);
    EXPECT_EQ(Physics2D::OverlapAreaAll({-5, -5}, {5, 5}).size(), 3u);

    ContactFilter2D filter;
    std::vector<Collider2D*> found;
    EXPECT_EQ(a->GetComponent<Collider2D>()->OverlapCollider(filter, found), 0) << "a plain filter skips triggers";
    EXPECT_EQ(a->GetComponent<Collider2D>()->OverlapCollider(ContactFilter2D::NoFilter(), found), 1);
    EXPECT_EQ(found[0], zone->GetComponent<Collider2D>());
    filter = ContactFilter2D::NoFilter();
    filter.SetLayerMask(1 << 8);
    // The circle covers all three boxes, so the single result proves that the filter's layer mask
    // was applied.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 10, filter, found), 1);
    EXPECT_EQ(found[0], b->GetComponent<Collider2D>());

    // The gap runs from a's right face at 1 to b's left face at 4.5.
    ColliderDistance2D d = Physics2D::Distance(*a->GetComponent<Collider2D>(), *b->GetComponent<Collider2D>());
    EXPECT_TRUE(d.isValid);
    EXPECT_NEAR(d.distance, 3.5f, 0.03f);
    EXPECT_TRUE(Physics2D::Distance(*a->GetComponent<Collider2D>(), *zone->GetComponent<Collider2D>()).isOverlapped());
}

// No step runs between the move and the queries, so a query must itself take account of a changed
// transform.
TEST_F(PhysicsTest, QueriesSeeTransformsMovedByCodeAtOnce) {
    auto* box = Box("box", {0, 0}, {1, 1});
    box->transform()->SetPosition({10, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), box->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsTest, IgnoredPairsAndLayersPassThroughEachOther) {
    struct Case {
        const char* what;
        bool byLayer;
    };
    for (Case c : {Case{"pair", false}, Case{"layer", true}}) {
        auto* ground = Box("ground", {0, 0}, {10, 1});
        auto* ball = Ball("ball", {0, 1.5f});
        if (c.byLayer) {
            ball->layer = 8;
            Physics2D::IgnoreLayerCollision(0, 8, true);
            // The layers are passed in the opposite order on purpose: ignoring is symmetric.
            EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 0));
        } else {
            Physics2D::IgnoreCollision(ground->GetComponent<Collider2D>(), ball->GetComponent<Collider2D>());
            EXPECT_TRUE(Physics2D::GetIgnoreCollision(ball->GetComponent<Collider2D>(), ground->GetComponent<Collider2D>()));
        }
        Steps(40);
        EXPECT_LT(ball->transform()->position().y, -1.f) << c.what << ": falls through";
        // Allowed again, the next ball lands.
        if (c.byLayer) Physics2D::IgnoreLayerCollision(0, 8, false);
        else Physics2D::IgnoreCollision(ground->GetComponent<Collider2D>(), ball->GetComponent<Collider2D>(), false);
        // The ball has been falling, so its velocity is cleared as well as its position; otherwise
        // it would start the second drop at speed.
        ball->GetComponent<Rigidbody2D>()->SetPosition({0, 1.5f});
        ball->GetComponent<Rigidbody2D>()->SetVelocity({});
        Steps(40);
        // The ground's top is at 0.5 and the ball's radius is 0.5, so it rests with its centre at
        // 1.
        EXPECT_NEAR(ball->transform()->position().y, 1.f, 0.05f) << c.what << ": lands";
        DestroyImmediate(ground);
        DestroyImmediate(ball);
    }
}

TEST_F(PhysicsTest, ChangingAnObjectsLayerRefiltersItsContacts) {
    auto* ground = Box("ground", {0, 0}, {10, 1});
    auto* ball = Ball("ball", {0, 1.5f});
    Physics2D::IgnoreLayerCollision(0, 9, true);
    Steps(30);
    EXPECT_NEAR(ball->transform()->position().y, 1.f, 0.05f);
    // The ball is already resting when its layer changes. The existing contact has to be dropped,
    // not just new ones refused, or it would stay at 1.
    ball->layer = 9;
    Steps(30);
    EXPECT_LT(ball->transform()->position().y, 0.f);
    (void)ground;
}
