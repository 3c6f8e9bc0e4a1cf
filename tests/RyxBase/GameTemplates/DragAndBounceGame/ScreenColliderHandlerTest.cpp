/*
 * Checks the four walls built around the visible screen and the collision reporters they carry.
 * The camera shows 5.76 units above and below the centre, and the half width follows from the
 * aspect ratio. Walls are four units thick and centred two units beyond their edge, so the inner
 * face lies on the edge; the top one comes lower to leave a gap for a banner. Resolution and
 * banner have to be in place before the walls are made, as each test then reads the finished
 * layout. The last test drops balls on the bottom wall to see which contacts get reported.
 */
#include <gtest/gtest.h>

#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/RigidBody2DCollisions.h"
#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "core/AdsTestFixture.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

using RyxBase::GameTemplates::DragAndBounceGame::Scripts::RigidBody2DCollisions;
using RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler;
using Side = ScreenColliderHandler::Side;
using engine::Vec3;

// Provides a main camera and a 1920 by 1080 screen, plus helpers for making walls and loading a
// banner.
struct ScreenWallsTest : apptest::AdsFixture {
    engine::Camera* camera = nullptr;

    void SetUp() override {
        AdsFixture::SetUp();
        engine::Screen::SetResolution(1920, 1080);
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        // The screen settings are reset last, so the changed resolution does not leak into later
        // tests.
        AdsFixture::TearDown();
        engine::Screen::ResetSettings();
    }
    ScreenColliderHandler* MakeWalls(const std::string& tag = "Bounce") {
        // The tag is captured by value because the registered template can outlive this call and
        // its argument.
        engine::Templates::Register("WallsForTest", [tag](engine::GameObject& g) {
            g.AddComponent<ScreenColliderHandler>()->tagOnColliders = tag;
        });
        return engine::Instantiate("WallsForTest")->GetComponent<ScreenColliderHandler>();
    }
    // Gives null when the wall's collider is not a box.
    static engine::BoxCollider2D* Box(ScreenColliderHandler* h, Side side) {
        return dynamic_cast<engine::BoxCollider2D*>(h->collider(side));
    }
    // A banner of 50 points at 3 pixels a point, loaded and showing.
    void LoadBanner() {
        network->SetPixelsPerPoint(3);
        // The ad is queued before the ads start, so that the first request finds something to
        // load.
        network->QueueLoad(engine::HouseAdScript::Fill(1), "unit-banner");
        StartAds();
        Seconds(1.2f);
        // Stops here if the banner has no height; the gap checks would otherwise say nothing about
        // banners.
        ASSERT_GT(ads->GetGameBannerAdHeightInWorldUnits(), 0.f);
    }
};

struct WallCase {
    int width, height;
    float halfWidth;
};

TEST_F(ScreenWallsTest, WallsLieJustOutsideTheScreenAtEachAspectRatio) {
    const WallCase cases[] = {{1920, 1080, 10.24f}, {1024, 768, 7.68f}};
    for (const WallCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetResolution(c.width, c.height);
        auto* h = MakeWalls();
        // Half the height is the same at both resolutions; just the width changes: 5.76 x 16 / 9 =
        // 10.24 and 5.76 x 4 / 3 = 7.68.
        const float x = c.halfWidth, y = 5.76f;
        EXPECT_NEAR(h->screenXDistance(), x, 1e-4f);

        auto* left = Box(h, Side::Left);
        auto* right = Box(h, Side::Right);
        auto* bottom = Box(h, Side::Bottom);
        auto* top = Box(h, Side::Top);
        ASSERT_TRUE(left && right && bottom && top);
        EXPECT_NEAR(left->transform()->position().x, -(x + 2), 1e-4f);
        EXPECT_NEAR(right->transform()->position().x, x + 2, 1e-4f);
        EXPECT_NEAR(left->size().x, 4.f, 1e-4f);
        // The full height of 11.52 plus four units at either end, which closes the corners behind
        // the top and bottom walls.
        EXPECT_NEAR(left->size().y, 19.52f, 1e-4f); // past the corners
        EXPECT_NEAR(bottom->transform()->position().y, -7.76f, 1e-4f);
        EXPECT_NEAR(bottom->size().x, 2 * x, 1e-4f);
        EXPECT_NEAR(bottom->size().y, 4.f, 1e-4f);
        // No banner has loaded: only the fixed half unit of room under the top edge.
        EXPECT_NEAR(h->gapValue(), 0.5f, 1e-4f);
        // Taking off half the thickness gives the wall's lower face: 5.76 - 0.5 = 5.26.
        EXPECT_NEAR(top->transform()->position().y - 2, y - 0.5f, 1e-4f);

        for (Side s : {Side::Top, Side::Bottom, Side::Left, Side::Right}) {
            auto* wall = h->collider(s)->gameObject();
            // Two different tags: the wall itself is always "Wall", while the reporter holds the
            // tag it compares with.
            EXPECT_EQ(wall->tag, "Wall");
            EXPECT_EQ(wall->transform()->parent()->gameObject()->name, "Walls Parent");
            auto* reporter = wall->GetComponent<RigidBody2DCollisions>();
            ASSERT_NE(reporter, nullptr);
            EXPECT_EQ(reporter->tagToCompare(), "Bounce");
        }
        // Removed at once, so the next resolution starts without the old walls.
        engine::DestroyImmediate(h->gameObject());
    }
}

TEST_F(ScreenWallsTest, TheTopWallLeavesRoomForALoadedBanner) {
    // Comes before MakeWalls, so the banner's height is known when the gap is worked out.
    LoadBanner();
    const float banner = ads->GetGameBannerAdHeightInWorldUnits();
    auto* h = MakeWalls();
    EXPECT_NEAR(h->gapValue(), banner + 0.5f, 1e-4f);
    auto* top = Box(h, Side::Top);
    EXPECT_NEAR(top->transform()->position().y - 2, 5.76f - banner - 0.5f, 1e-4f);
    // The other walls do not move for the banner.
    EXPECT_NEAR(Box(h, Side::Bottom)->transform()->position().y, -7.76f, 1e-4f);
}

TEST_F(ScreenWallsTest, InputIsKeptOneUnitInsideTheScreenAndWallsMoveAlongTheirOwnAxis) {
    auto* h = MakeWalls();
    // World x = 30 lies far beyond the edge at 10.24, so the result is held at 10.24 - 1 = 9.24.
    // It comes back in world units on the z = 0 plane, not at the camera's depth.
    Vec3 beyondRight = camera->WorldToScreenPoint({30, 0, 0});
    Vec3 p = h->GetInputPositionWithinScreenBounds(beyondRight);
    EXPECT_NEAR(p.x, 9.24f, 1e-3f);
    EXPECT_NEAR(p.z, 0.f, 1e-6f);
    Vec3 belowLeft = camera->WorldToScreenPoint({-30, -30, 0});
    p = h->GetInputPositionWithinScreenBounds(belowLeft);
    EXPECT_NEAR(p.x, -9.24f, 1e-3f);
    EXPECT_NEAR(p.y, -4.76f, 1e-3f);

    // The amount is a signed step along the axis, not a distance outwards: +1 takes the left wall
    // from -12.24 to -11.24, and -1 lowers the top wall from 7.26 to 6.26.
    h->MoveCollider(Side::Left, 1.f);
    EXPECT_NEAR(h->collider(Side::Left)->transform()->position().x, -11.24f, 1e-4f);
    EXPECT_NEAR(h->collider(Side::Left)->transform()->position().y, 0.f, 1e-4f);
    h->MoveCollider(Side::Top, -1.f);
    EXPECT_NEAR(h->collider(Side::Top)->transform()->position().y, 5.76f + 2 - 0.5f - 1, 1e-4f);
    h->SetColliderActive(Side::Bottom, false);
    EXPECT_FALSE(h->collider(Side::Bottom)->enabled());

    auto material = std::make_shared<engine::PhysicsMaterial2D>();
    material->bounciness = 0.8f;
    h->SetScreenBoundariesColliderMaterial(material);
    // All four walls must share the one material object, not hold copies of it.
    for (Side s : {Side::Top, Side::Bottom, Side::Left, Side::Right}) EXPECT_EQ(h->collider(s)->sharedMaterial(), material);
}

struct Hits {
    int starts = 0, ends = 0, impacts = 0;
};

// A ball just above the bottom wall with a reporter of the given tag, falling at the given speed. The
// ball's reporter counts starts and ends; the wall's, which sees the ball's body arrive, impacts.
Hits DropBall(apptest::AppFixture& f, ScreenColliderHandler* walls, const std::string& tag, float speed) {
    auto* ball = engine::GameObject::Create("Ball");
    // With a radius of 0.5 the ball's underside is at -5.5, a gap of 0.26 above the wall's face at
    // -5.76.
    ball->transform()->SetPosition({0, -5.0f, 0});
    ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* body = ball->AddComponent<engine::Rigidbody2D>();
    body->SetVelocity({0, -speed});
    auto* reporter = ball->AddComponent<RigidBody2DCollisions>();
    reporter->SetTag(tag);
    Hits hits;
    reporter->onCollisionStart.AddListener([&hits](const engine::Collision2D&) { ++hits.starts; });
    reporter->onCollisionEnd.AddListener([&hits](const engine::Collision2D&) { ++hits.ends; });
    auto* wall = walls->collider(Side::Bottom)->gameObject()->GetComponent<RigidBody2DCollisions>();
    // The handle is kept because the wall outlives this call: the listener refers to the local
    // counts and has to be removed before they go.
    int impact = wall->onImpact.AddListener([&hits](const engine::Collision2D&) { ++hits.impacts; });
    f.Seconds(0.5f);
    // Throws the ball upwards so that the contact ends and the end event can be counted.
    body->SetVelocity({0, 20});
    f.Seconds(0.5f);
    wall->onImpact.RemoveListener(impact);
    engine::DestroyImmediate(ball);
    return hits;
}

TEST_F(ScreenWallsTest, BallsRecogniseWallsThatCompareTheirTag) {
    auto* walls = MakeWalls("Bounce");
    Hits slow = DropBall(*this, walls, "Bounce", 2.f);
    EXPECT_GE(slow.starts, 1);
    EXPECT_GE(slow.ends, 1);
    // A slow landing is a contact but not an impact; the same ball at 30 units a second is both.
    EXPECT_EQ(slow.impacts, 0);

    Hits fast = DropBall(*this, walls, "Bounce", 30.f);
    EXPECT_GE(fast.starts, 1);
    EXPECT_GE(fast.impacts, 1);

    // A tag mismatch silences both sides: the ball reports no contact and the wall no impact, even
    // at the speed that counted before.
    Hits stranger = DropBall(*this, walls, "Other", 30.f);
    EXPECT_EQ(stranger.starts, 0);
    EXPECT_EQ(stranger.ends, 0);
    EXPECT_EQ(stranger.impacts, 0);
}

} // namespace
