/*
 * Checks that a surface narrower than a minimum aspect shows its content in a centred band between
 * black bars, and that drawing, reading back and input agree on where that band is. The rectangle
 * is tested alone first; the fixture then sets a 4:3 minimum on a 360 x 640 surface, which gives a
 * band 270 high. Both settings are static and outlast a test, so TearDown has to put them back.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/assets/Image.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowLoop.h"

using namespace engine;

TEST(LetterboxRect, NarrowSurfacesGetACentredBandWideOnesTheWhole) {
    struct Case {
        // The expected height is w / aspect, with the rest split evenly: 360 / (4/3) = 270, and
        // (640 - 270) / 2 = 185. For 1 x 1000 the 0.75 of a row becomes 1.
        int w, h;
        float aspect;
        ScreenRect want;
    } cases[] = {
        {1280, 720, 4.f / 3.f, {0, 0, 1280, 720}},   // 16:9 is wider than 4:3
        {1024, 768, 4.f / 3.f, {0, 0, 1024, 768}},   // exactly 4:3
        {2560, 1080, 4.f / 3.f, {0, 0, 2560, 1080}}, // 21:9
        {360, 640, 4.f / 3.f, {0, 185, 360, 270}},   // portrait phone
        {600, 600, 4.f / 3.f, {0, 75, 600, 450}},    // square
        {1, 1000, 4.f / 3.f, {0, 499, 1, 1}},        // never shrinks to nothing
        {360, 640, 0.f, {0, 0, 360, 640}},           // no minimum: any shape
        {0, 640, 4.f / 3.f, {0, 0, 0, 640}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(LetterboxRect(c.w, c.h, c.aspect), c.want);
    }
}

namespace {
struct LetterboxedDevice : ::testing::Test {
    Engine engine;
    void SetUp() override {
        ASSERT_NE(GraphicsDevice::Ensure(), nullptr);
        GraphicsDevice::SetMinimumAspect(4.f / 3.f);
        Screen::SetResolution(360, 640);
    }
    void TearDown() override {
        GraphicsDevice::SetMinimumAspect(0);
        Screen::SetResolution(1280, 720);
    }
};
} // namespace

TEST_F(LetterboxedDevice, ThePortraitSurfaceDrawsA4By3BandBetweenBlackBars) {
    auto* dev = GraphicsDevice::Instance();
    // Screen reports the band that content is laid out in, while the device still reports the
    // whole surface.
    EXPECT_EQ(Screen::width(), 360);
    EXPECT_EQ(Screen::height(), 270);
    EXPECT_EQ(dev->surfaceWidth(), 360);
    EXPECT_EQ(dev->surfaceHeight(), 640);

    auto* go = GameObject::Create("Main Camera");
    auto* cam = go->AddComponent<Camera>();
    cam->backgroundColor = Color{1, 0, 0, 1};
    RenderSystem::Get()->Render();

    Image frame, surface;
    ASSERT_TRUE(dev->ReadScreen(frame));
    EXPECT_EQ(frame.width, 360);
    EXPECT_EQ(frame.height, 270);
    ASSERT_TRUE(dev->ReadSurface(surface));
    ASSERT_EQ(surface.width, 360);
    ASSERT_EQ(surface.height, 640);
    // Image rows run top to bottom: bar, band (rows 185..454), bar.
    EXPECT_EQ(surface.Pixel(180, 10), 0x000000FFu);
    // Rows 184 and 185 here, and 454 and 455 further down, lie on either side of the band's edges:
    // 185 + 270 = 455.
    EXPECT_EQ(surface.Pixel(180, 184), 0x000000FFu);
    EXPECT_EQ(surface.Pixel(180, 185), 0xFF0000FFu);
    EXPECT_EQ(surface.Pixel(0, 320), 0xFF0000FFu);
    EXPECT_EQ(surface.Pixel(359, 454), 0xFF0000FFu);
    EXPECT_EQ(surface.Pixel(180, 455), 0x000000FFu);

    // Turning the minimum off gives the whole surface back to the content.
    GraphicsDevice::SetMinimumAspect(0);
    EXPECT_EQ(Screen::height(), 640);
    EXPECT_EQ(dev->contentRect(), (ScreenRect{0, 0, 360, 640}));
}

TEST_F(LetterboxedDevice, WindowPointsMapIntoTheBandAndBarsFallOutside) {
    WindowEvents events{engine};
    auto press = [&](int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        events.Handle(e);
        // Steps a frame so that Input has taken the event in before the caller looks.
        engine.Step(1.f / 60.f);
    };
    // The window's middle is the band's middle.
    press(180, 320, true);
    ASSERT_EQ(Input::touchCount(), 1);
    // Window y counts down and screen y counts up: 320 - 185 = 135 below the band's top, and 270 -
    // 135 = 135.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(180, 135));
    press(180, 320, false);
    engine.Step(1.f / 60.f);
    // The top of the band (window y 185) is the top of the screen; a tap on the top bar is above it.
    press(10, 185, true);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(10, 270));
    press(10, 185, false);
    engine.Step(1.f / 60.f);
    press(10, 20, true);
    // Positions are not clamped to the band: window y 20 is 165 above its top, which the same
    // mapping turns into 270 + 165 = 435.
    EXPECT_GT(Input::GetTouch(0).position.y, static_cast<float>(Screen::height()));
    press(10, 20, false);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window: half of 360 x 640 is the same (180,
    // 320) as the first press.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    events.Handle(finger);
    engine.Step(1.f / 60.f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(180, 135));
}
