/*
 * Renders the demo scene once and then taps its play button. The scene is registered before it is
 * loaded, and half a second passes before the capture so that it can build up. Balloons are
 * counted before and after the tap.
 */
#include <gtest/gtest.h>

#include "app/src/DemoScene.h"
#include "engine/assets/Image.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiHost.h"
#include "support/ImageChecks.h"

using namespace engine;

namespace {
// Searches the whole tree below each root by name; the visitor returns true to carry on into the
// children.
int CountBalloons() {
    int n = 0;
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
        root->VisitPreOrder(false, [&](const GameObject& go) {
            n += go.name == "DemoBalloon(Clone)";
            return true;
        });
    return n;
}
} // namespace

TEST(DemoScene, DrawsABrightSceneAndThePlayButtonSendsBalloons) {
    Engine engine;
    ASSERT_NE(GraphicsDevice::Ensure(), nullptr);
    Screen::SetResolution(1280, 720);
    ui::UiHost::SetScreenSizeProvider(nullptr);
    ui::UiHost::SetPointerSource(nullptr);
    tinyvale::program::RegisterDemoScene();
    SceneManager::LoadSceneNow(0);
    engine.RunFor(0.5f, 1.f / 60);
    // The frame has 921,600 pixels, so more than 460,800 of them must count as colourful.
    engine::Image frame;
    ASSERT_TRUE(Renderer::CaptureScreen(frame));
    // Mostly saturated colour: sky, hills, tiles, title.
    EXPECT_GT(testing_support::ColourfulPixels(frame), 1280 * 720 / 2);

    int before = CountBalloons();
    Vec2 play{640, 340};
    // Press and release go into separate frames, so the button sees the pointer down before it
    // sees it lift.
    Input::InjectPointer(0, TouchPhase::Began, play);
    engine.Step(1.f / 60);
    Input::InjectPointer(0, TouchPhase::Ended, play);
    engine.Step(1.f / 60);
    EXPECT_GE(CountBalloons(), before + 5);
}
