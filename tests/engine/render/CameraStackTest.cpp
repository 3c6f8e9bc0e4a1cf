#include "RenderFixture.h"

#include "engine/render/ShaderProgram.h"

using namespace engine;

namespace {

// The fixture's camera becomes an overlay on a base camera that clears to blue and draws nothing itself.
struct CameraStackTest : RenderFixture {
    Camera* base = nullptr;
    void Stack() {
        auto* go = GameObject::Create("Base Camera");
        go->transform()->SetPosition({0, 0, -10});
        base = go->AddComponent<Camera>();
        base->orthographicSize = 1.f;
        base->backgroundColor = Color(0, 0, 1);
        base->cullingMask = 0;
        base->depth = -1;
        camera->renderType = CameraRenderType::Overlay;
        base->cameraStack.emplace_back(camera);
    }
};

TEST_F(CameraStackTest, OverlayCamerasDrawInOrderOnTheBaseCamerasPicture) {
    AddSprite(Solid(0xFF0000FF, 50), {0, 0, 0});
    Stack();
    // A second overlay that sees only layer 3 and draws a green square there, after the first.
    auto* second = GameObject::Create("Second Overlay");
    second->transform()->SetPosition({0, 0, -10});
    auto* top = second->AddComponent<Camera>();
    top->orthographicSize = 1.f;
    top->cullingMask = 1u << 3;
    top->renderType = CameraRenderType::Overlay;
    top->clearFlags = CameraClearFlags::Nothing;
    base->cameraStack.emplace_back(top);
    auto* green = AddSprite(Solid(0x00FF00FF, 20), {0, 0, 0});
    green->gameObject()->layer = 3;
    camera->cullingMask = ~(1u << 3);

    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 10, 10), 0x0000FFFF)) << "the base clears; the overlays do not";
    EXPECT_TRUE(Near(At(f, 80, 80), 0xFF0000FF)) << "the main camera's sprite on the base";
    EXPECT_TRUE(Near(At(f, 100, 100), 0x00FF00FF)) << "the second overlay on top";

    // An overlay whose base has gone draws on its own again.
    Destroy(base->gameObject());
    f = Frame();
    f = Frame();
    EXPECT_TRUE(Near(At(f, 10, 10), 0x000000FF));
    EXPECT_TRUE(Near(At(f, 80, 80), 0xFF0000FF));
}

TEST_F(CameraStackTest, TheBaseCamerasGlowSpreadsBrightLightAndLeavesTheDarkAlone) {
    AddSprite(Solid(0xFFFFFFFF, 30), {0, 0, 0});
    AddSprite(Solid(0x202020FF, 30), {-0.7f, 0.7f, 0});
    Stack();
    base->backgroundColor = Color::Black();
    Image plain = Frame();
    EXPECT_TRUE(Near(At(plain, 130, 100), 0x000000FF));
    base->bloom.enabled = true;
    base->bloom.threshold = 0.5f;
    base->bloom.intensity = 1.f;
    auto red = [](uint32_t px) { return static_cast<int>(px >> 24); };
    // Its programs are built one a frame, the picture drawn plainly meanwhile, then the glow fades in.
    int frames = 0, built = ShaderProgramsBuilt();
    Image glow;
    while (frames < 40) {
        glow = Frame();
        ++frames;
        EXPECT_LE(ShaderProgramsBuilt() - built, 1) << "frame " << frames;
        built = ShaderProgramsBuilt();
        if (red(At(glow, 122, 100)) > 4) break;
        EXPECT_TRUE(Near(At(glow, 122, 100), At(plain, 122, 100))) << "frame " << frames;
    }
    EXPECT_GE(frames, 4);
    EXPECT_LT(frames, 20);
    const int first = red(At(glow, 122, 100));
    for (int i = 0; i < 30; ++i) glow = Frame();
    // Light beside the white square, none beside the dim one, the square itself still white.
    EXPECT_GT(red(At(glow, 122, 100)), 40);
    EXPECT_GT(red(At(glow, 122, 100)), first + 10) << "the glow fades in";
    EXPECT_GT(red(At(glow, 122, 100)), red(At(glow, 140, 100)));
    EXPECT_LT(red(At(glow, 30 + 22, 170)), 8);
    EXPECT_TRUE(Near(At(glow, 100, 100), 0xFFFFFFFF));
    EXPECT_TRUE(Near(At(glow, 5, 5), 0x000000FF, 2));
    // Switched off again, the frame is the plain one.
    base->bloom.enabled = false;
    EXPECT_TRUE(Near(At(Frame(), 122, 100), At(plain, 122, 100)));
}

TEST_F(CameraStackTest, APrewarmedGlowShowsOnItsFirstFrameWithNothingLeftToBuild) {
    AddSprite(Solid(0xFFFFFFFF, 30), {0, 0, 0});
    Stack();
    base->backgroundColor = Color::Black();
    BloomSettings settings;
    settings.enabled = true;
    settings.threshold = 0.5f;
    settings.intensity = 1.f;
    auto* render = RenderSystem::Get();
    Frame(); // the sprites' own program
    render->PrewarmBloom(settings);
    int frames = 0;
    for (int built = ShaderProgramsBuilt(); !render->bloomReady() && frames < 40; ++frames, built = ShaderProgramsBuilt()) {
        Frame();
        EXPECT_LE(ShaderProgramsBuilt() - built, 1) << "one step a frame";
    }
    ASSERT_TRUE(render->bloomReady());
    base->bloom = settings;
    const int built = ShaderProgramsBuilt();
    Image glow = Frame();
    EXPECT_EQ(ShaderProgramsBuilt(), built);
    EXPECT_GT(static_cast<int>(At(glow, 122, 100) >> 24), 0) << "glowing at once, fading in";
    for (int i = 0; i < 25; ++i) glow = Frame();
    EXPECT_GT(static_cast<int>(At(glow, 122, 100) >> 24), 40);
}

} // namespace
