/*
 * Puts a ColliderGenerator on an object of its own, runs one frame and checks the edge walls it
 * has made. Expected places are worked out from the screen's half sizes, so they hold at whatever
 * resolution the fixture uses.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/Balloons/Common/ColliderGenerator.h"
#include "core/AdsHandler.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "support/FrameworkFixture.h"

namespace {

struct ColliderGeneratorTest : frameworktest::FrameworkFixture {};

TEST_F(ColliderGeneratorTest, WallsLieAlongTheEdgesWithTheirTags) {
    auto* go = Build([](engine::GameObject& g) {
        auto* c = g.AddComponent<ColliderGenerator>();
        // Only the left tag is set, so one run covers both cases: the left wall takes its tag and
        // the top one stays Untagged.
        c->leftColliderTag = "Wall";
    });
    auto* gen = go->GetComponent<ColliderGenerator>();
    engine->Step(apptest::kFrame);
    float H = ScreenBoundsManager::GetScreenHalfHeight(), W = ScreenBoundsManager::GetScreenHalfWidth();
    auto* parent = gen->wallsParent();
    ASSERT_EQ(parent->childCount(), 4);
    auto* top = parent->Find("Top Edge");
    auto* bottom = parent->Find("Bottom Edge");
    auto* left = parent->Find("Left Edge");
    ASSERT_TRUE(top && bottom && left);
    // The walls do not share one offset: the top centre lies 1.5 above the edge, the bottom centre
    // on the edge itself and the left centre 2 outside it.
    EXPECT_NEAR(top->position().y, H + 1.5f, 1e-4f);
    // With the ads front end the offset follows its banner (none here: 0.25 taller); without it, 0.
    float expectedTop = KidsAppPlugin::Scripts::AdsHandler::Instance() ? H + 0.25f - KidsAppPlugin::Scripts::AdsHandler::Instance()->GetGameBannerAdHeightInWorldUnits() : H;
    EXPECT_NEAR(top->gameObject()->GetComponent<engine::BoxCollider2D>()->size().y, expectedTop, 1e-4f);
    EXPECT_NEAR(bottom->position().y, -H, 1e-4f);
    EXPECT_NEAR(left->position().x, -(W + 2), 1e-4f);
    EXPECT_EQ(left->gameObject()->tag, "Wall");
    EXPECT_EQ(top->gameObject()->tag, "Untagged");
}

} // namespace
