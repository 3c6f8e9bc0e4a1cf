/*
 * Checks the helpers that fit objects to the visible screen: anchoring, scaling, column layout,
 * sprite stretching and dragging within bounds. At the fixture's 1920 by 1080 the view is 20.48 by
 * 11.52 units, and the expected positions and sizes of the anchoring, scaling and stretching tests
 * come from those two numbers. Some helpers act as soon as they are added, others on a later frame
 * or after a short wait, so the tests step time where that matters. Wrong settings are expected to
 * leave a message in the log.
 */
#include <gtest/gtest.h>

#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "RyxBase/GameTemplates/UtilityScripts/AnchorToSide.h"
#include "RyxBase/GameTemplates/UtilityScripts/AutoScale.h"
#include "RyxBase/GameTemplates/UtilityScripts/WorldSpaceVerticalLayoutGroup.h"
#include "RyxBase/GameUtils/Scripts/RigidBodyDragDropHandler.h"
#include "RyxBase/GameUtils/Scripts/ScaleSpriteToScreen.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/assets/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace RyxBase::GameTemplates::UtilityScripts;
using RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler;
using engine::Vec3;

// Fixes the resolution for each test and resets it afterwards, so that other tests do not inherit
// it.
struct ScreenFittingTest : frameworktest::FrameworkFixture {
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(1920, 1080);
    }
    void TearDown() override {
        FrameworkFixture::TearDown();
        engine::Screen::ResetSettings();
    }
};

TEST_F(ScreenFittingTest, AnchoringPutsABoxEdgeOnTheScreenSide) {
    auto* go = Build([](engine::GameObject& g) {
        g.transform()->SetPosition({0, 0, 3});
        g.AddComponent<engine::BoxCollider2D>()->SetSize({2, 1});
    });
    auto* anchor = go->AddComponent<AnchorToSide>(); // centred at once
    EXPECT_NEAR(go->transform()->position().x, 0.f, 1e-4f);
    anchor->Anchor(AnchorToSide::AnchorX::Right, AnchorToSide::AnchorY::Top, {-0.5f, 0}, go->GetComponent<engine::BoxCollider2D>());
    // With the box given, its edge and not its centre meets the side: 10.24 - 0.5 offset - 1 half
    // width = 8.74. Vertically it is 5.76 - 0.5 half height = 5.26. The depth of 3 must survive.
    EXPECT_NEAR(go->transform()->position().x, 8.74f, 1e-3f);
    EXPECT_NEAR(go->transform()->position().y, 5.26f, 1e-3f);
    EXPECT_FLOAT_EQ(go->transform()->position().z, 3.f);
    // Without the box the pivot sits on the side, and a positive offset still moves right.
    anchor->Anchor(AnchorToSide::AnchorX::Left, AnchorToSide::AnchorY::Bottom, {0.5f, 0.25f});
    EXPECT_NEAR(go->transform()->position().x, -10.24f + 0.5f, 1e-3f);
    EXPECT_NEAR(go->transform()->position().y, -5.76f + 0.25f, 1e-3f);

    engine::LogCapture log;
    // 9 is outside the enum's values; it has to be reported in the log.
    anchor->_anchorX = static_cast<AnchorToSide::AnchorX>(9);
    anchor->Anchor();
    EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(ScreenFittingTest, AutoScaleFitsTheWidthWithinItsLimitsThenAnchors) {
    auto* go = Build([](engine::GameObject& g) {
        auto* s = g.AddComponent<AutoScale>();
        s->_size = {10, 10};
        s->_matchWidthOrHeight = 0;
        s->_scalePercent = 0.5f;
        s->_maxScale = 2;
        auto* a = g.AddComponent<AnchorToSide>();
        a->_anchorX = AnchorToSide::AnchorX::Left;
    });
    // The screen is 20.48 wide and the reference size 10, so the ratio is 2.048; half of that is
    // 1.024, below the maximum of 2.
    EXPECT_NEAR(go->GetComponent<AutoScale>()->GetScaleValue(), 1.024f, 1e-3f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.024f, 1e-3f);
    EXPECT_NEAR(go->transform()->position().x, 0.f, 1e-4f); // not anchored yet
    // Anchoring follows a short time after scaling, so the object is still at the centre until
    // this wait.
    Seconds(0.15f);
    EXPECT_NEAR(go->transform()->position().x, -10.24f, 1e-3f);

    auto* capped = Build([](engine::GameObject& g) {
        auto* s = g.AddComponent<AutoScale>();
        s->_size = {10, 10};
        // The same sum gives 1.024 again, but no maximum is set this time.
        s->_scalePercent = 0.5f;
    });
    EXPECT_FLOAT_EQ(capped->GetComponent<AutoScale>()->GetScaleValue(), 1.f); // clamped to the default maximum
}

TEST_F(ScreenFittingTest, AColumnIsReLaidWhenItsChildCountChanges) {
    auto* go = Build([](engine::GameObject& g) {
        g.AddComponent<WorldSpaceVerticalLayoutGroup>()->_itemSize = 2;
        for (int i = 0; i < 3; ++i) engine::GameObject::Create("Item", g.transform());
    });
    Frames(1);
    // Items are spaced by their size and centred on the parent, the first child lowest: three
    // items of size 2 sit at -2, 0 and 2.
    EXPECT_NEAR(go->transform()->GetChild(0)->localPosition().y, -2.f, 1e-4f);
    EXPECT_NEAR(go->transform()->GetChild(2)->localPosition().y, 2.f, 1e-4f);
    // A fourth child shifts every place, since the column is centred again: -3, -1, 1 and 3. The
    // change is picked up on the next frame without any call to the group.
    engine::GameObject::Create("Item", go->transform());
    Frames(1);
    const float expected[] = {-3, -1, 1, 3};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(go->transform()->GetChild(i)->localPosition().y, expected[i], 1e-4f);
}

TEST_F(ScreenFittingTest, ASpriteIsStretchedToCoverTheScreenAndAMissingRendererIsReported) {
    auto* go = Build([](engine::GameObject& g) {
        auto* r = g.AddComponent<engine::SpriteRenderer>();
        // 100 by 50 pixels at 100 pixels a unit make a sprite of 1 by 0.5 units.
        r->sprite = engine::Sprite::FromTexture(engine::Texture2D::FromImage(engine::Image(100, 50, 0xffffffffu)), 100);
        g.AddComponent<RyxBase::GameUtils::Scripts::ScaleSpriteToScreen>()->spriteRenderer = r;
    });
    Frames(1);
    auto* r = go->GetComponent<engine::SpriteRenderer>();
    // Width and height are stretched separately, by 20.48 and 23.04, so the sprite fills the view
    // without keeping its 2:1 shape.
    EXPECT_NEAR(r->bounds().size().x, 20.48f, 1e-2f);
    EXPECT_NEAR(r->bounds().size().y, 11.52f, 1e-2f);

    engine::LogCapture log;
    // Here the renderer field is left empty, which must lead to a message instead of a scaled
    // sprite.
    Build([](engine::GameObject& g) { g.AddComponent<RyxBase::GameUtils::Scripts::ScaleSpriteToScreen>(); });
    Frames(1);
    EXPECT_TRUE(log.Contains("not assigned"));
}

TEST_F(ScreenFittingTest, ADraggedBodyStaysInsideTheScreenAndComesBackAfterFallingOut) {
    // Built before the dragged body, so the screen bounds exist when dragging starts.
    Build([](engine::GameObject& g) { g.AddComponent<ScreenColliderHandler>(); });
    int picks = 0, releases = 0;
    auto* go = Build([](engine::GameObject& g) {
        g.transform()->SetPosition({0, 2, 0});
        g.AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        g.AddComponent<engine::Rigidbody2D>();
        g.AddComponent<RigidBodyDragDropHandler>();
    });
    auto* drag = go->GetComponent<RigidBodyDragDropHandler>();
    drag->OnPickAction = [&] { ++picks; };
    drag->OnReleaseAction = [&] { ++releases; };
    auto* body = go->GetComponent<engine::Rigidbody2D>();
    Press(go->transform()->position());
    EXPECT_EQ(picks, 1);
    // While held, the body is kinematic and goes where the pointer leads instead of falling; the
    // release makes it dynamic again.
    EXPECT_TRUE(body->isKinematic());
    // Drags in steps of 2.5 to x = 25, well past the screen edge at 10.24.
    for (int i = 1; i <= 10; ++i) MoveTo({2.5f * i, 2, 0});
    Frames(2);
    EXPECT_NEAR(go->transform()->position().x, 9.24f, 1e-2f); // one unit inside the right edge
    Release({25, 2, 0});
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);

    // Nothing below to stop it: it falls, and comes back at the origin below -8.64.
    go->transform()->SetPosition({0, -9, 0});
    Frames(2);
    // The tolerance leaves room for the body to start falling again after it was put back.
    EXPECT_NEAR(go->transform()->position().y, 0.f, 0.05f);
}

} // namespace
