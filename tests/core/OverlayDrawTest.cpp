/*
 * Renders the app's overlay off screen and judges it by the pixels of captured frames. The fixture
 * sets up a graphics device, a 480x270 screen and a camera clearing to white, so whatever is not
 * white was drawn by the overlay. Each test changes the overlay through the app object, lets 0.6 s
 * pass for the movement to end, then captures and samples the frame.
 */
#include <gtest/gtest.h>

#include "AppTestFixture.h"
#include "core/ExitPopupHandler.h"
#include "engine/assets/Image.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "support/ImageChecks.h"

using namespace apptest;

namespace {

// The overlay drawn for real, off screen, over a white scene.
struct OverlayDrawTest : AppFixture {
    void BeforeAppStarts() override {
        ASSERT_NE(engine::GraphicsDevice::Ensure(), nullptr);
        engine::Screen::SetResolution(480, 270);
    }
    void SetUp() override {
        AppFixture::SetUp();
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->backgroundColor = engine::Color::White();
    }
    engine::Image Frame() {
        engine->Step(kFrame);
        engine::Image img;
        EXPECT_TRUE(engine::Renderer::CaptureScreen(img));
        return img;
    }
    // Rows in the image run from the top, so the height is flipped: 10 from the bottom of a
    // 270-row image is row 259.
    static uint32_t At(const engine::Image& img, int x, int yFromBottom) { return img.Pixel(x, img.height - 1 - yFromBottom); }
    // Channel 0 is the highest byte: i = 0 shifts by 24, i = 2 by 8, and the lowest byte is never
    // sampled here.
    static int Channel(uint32_t rgba, int i) { return static_cast<int>((rgba >> (24 - 8 * i)) & 255); }
};

} // namespace

TEST_F(OverlayDrawTest, TheExitPopupSlidesInOverADimmedScreenAndLeavesItClear) {
    engine::Image before = Frame();
    EXPECT_EQ(Channel(At(before, 10, 10), 0), 255); // open curtains, no dim: the white scene

    app->ShowExitPopup();
    Seconds(0.6f);
    // A quarter of white is left under the dim: 255 * 0.25 is about 64.
    engine::Image shown = Frame();
    // The corner is the scene under a 75 % black dim.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(Channel(At(shown, 10, 10), c), 64, 6);
    // The cream card fills the middle, with its coloured buttons and dark words on it.
    EXPECT_GT(testing_support::PixelsNear(shown, 0xFFFAEB, 6), 480 * 270 / 10);
    EXPECT_GT(testing_support::PixelsNear(shown, 0x59CC66, 12), 200);
    EXPECT_GT(testing_support::PixelsNear(shown, 0xFF8073, 12), 200);
    EXPECT_GT(testing_support::PixelsNear(shown, 0x523373, 40), 100);

    app->exitPopupHandler()->OnClick_No();
    Seconds(0.6f);
    engine::Image hidden = Frame();
    EXPECT_EQ(Channel(At(hidden, 10, 10), 0), 255);
    EXPECT_LT(testing_support::PixelsNear(hidden, 0xFFFAEB, 6), 50);
}

TEST_F(OverlayDrawTest, TheCurtainsCoverTheScreenBetweenTheScenes) {
    engine::SceneManager::Register(1, "MainScreen", [] {
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->backgroundColor = engine::Color::White();
    });
    app->SwitchSceneAndWait(GameScene::MainScreen);
    Seconds(0.6f);
    engine::Image covered = Frame();
    // At most 2592 of the 129600 pixels may still be white, so thin gaps or light artwork do not
    // fail the test.
    EXPECT_LT(testing_support::PixelsNear(covered, 0xFFFFFF, 4), 480 * 270 / 50);
    EXPECT_GT(testing_support::ColourfulPixels(covered), 480 * 270 * 9 / 10);
    app->RevealScene();
    Seconds(0.6f);
    engine::Image open = Frame();
    EXPECT_GT(testing_support::PixelsNear(open, 0xFFFFFF, 4), 480 * 270 * 9 / 10);
}
