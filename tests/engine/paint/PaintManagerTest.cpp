/*
 * Drives a sprite painter from brush input to canvas, texture, undo history and drawn frame. The
 * fixture builds a camera and a half transparent picture at one scale, so world, screen and canvas
 * positions convert by plain arithmetic. The paint object exists only after an engine step, so the
 * fixture's tests step before they use it. Strokes arrive by direct handler calls, injected
 * pointers or scripted stamps, and the results are read from canvas pixels, the texture, the step
 * count or a captured screen.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintController.h"
#include "engine/paint/PaintInputController.h"
#include "engine/paint/PaintManager.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// A 200 x 200 screen over world -10..10 (10 px a unit) and a white 100 x 100 px sprite at 10 px a unit
// centred on the origin, transparent in its right half: paint must stay in the left half.
struct PaintFixture : ::testing::Test {
    Engine engine;
    SpriteRenderer* sprite = nullptr;
    PaintManager* manager = nullptr;

    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // device.
        ASSERT_NE(GraphicsDevice::Ensure(), nullptr);
        Screen::SetResolution(200, 200);
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        auto* c = cam->AddComponent<Camera>();
        // Half the view height in world units: 20 units over 200 pixels give the 10 pixels a unit
        // that Px relies on.
        c->orthographicSize = 10;
        c->backgroundColor = Color::Black();
        Image img(100, 100, 0xFFFFFFFF);
        for (int y = 0; y < 100; ++y)
            for (int x = 50; x < 100; ++x) img.SetPixel(x, y, 0x00000000);
        auto* go = GameObject::Create("Picture");
        sprite = go->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::FromTexture(Texture2D::FromImage(img), 10.f);
        manager = go->AddComponent<PaintManager>();
        manager->brush.color = Color(1, 0, 0, 1);
        manager->brush.size = 0.5f; // 5 px radius
    }
    // World to screen pixels, with the origin at (100, 100): (-3, 0) becomes (70, 100). The
    // picture starts at screen pixel 50 on both axes, so the same point is canvas pixel (20, 50).
    static Vec3 Px(Vec2 world) { return {100 + world.x * 10, 100 + world.y * 10, 0}; }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(1.f / 60.f);
    }
    // Calls the paint object's handlers directly, without Input or a PaintInputController. It
    // needs an initialised manager, since paintObject() is null before that. With equal ends the
    // stroke stays on one spot.
    void Stroke(Vec2 from, Vec2 to) {
        PaintObject* po = manager->paintObject();
        po->OnMouseDown(Px(from));
        po->OnMouseButton(Px((from + to) / 2.f));
        po->OnMouseButton(Px(to));
        po->OnRender();
        po->OnMouseUp();
    }
    // Counts exact matches only, so a pixel blended at a stroke's edge is left out.
    int Red() const {
        int n = 0;
        const PaintCanvas& c = manager->canvas();
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) n += c.PixelAt(x, y) == 0xFF0000FFu;
        return n;
    }
};

} // namespace

TEST_F(PaintFixture, ReadyFromTheFirstFrameAndShowsThePaintedCopy) {
    // Adding the component in SetUp does not initialise it; the first engine step does.
    EXPECT_FALSE(manager->initialized());
    EXPECT_EQ(manager->paintObject(), nullptr);
    Step();
    ASSERT_TRUE(manager->initialized());
    // The renderer's sprite now uses the manager's own texture, so later paint shows without
    // touching the source image.
    EXPECT_EQ(sprite->sprite->texture(), manager->texture());
    EXPECT_EQ(manager->material->mainTexture, manager->texture());
}

TEST_F(PaintFixture, StrokesStayInsideTheShapeAndUndoStepByStep) {
    Step();
    // Runs from canvas column 10 to 90, over the edge of the shape at column 50.
    Stroke({-4, 0}, {4, 0}); // crosses into the transparent half
    int first = Red();
    EXPECT_GT(first, 0);
    const PaintCanvas& c = manager->canvas();
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) ASSERT_EQ(c.PixelAt(x, y), 0u);
    // Texture follows the canvas.
    EXPECT_EQ(manager->texture()->GetPixel(20, 50), 0xFF0000FFu);
    Stroke({-4, 3}, {-1, 3});
    EXPECT_GT(Red(), first);
    // Each stroke is one step, however many handler calls it took.
    EXPECT_EQ(manager->stateController().steps(), 2);
    EXPECT_TRUE(manager->Undo());
    EXPECT_EQ(Red(), first);
    EXPECT_TRUE(manager->Undo());
    EXPECT_EQ(Red(), 0);
    // Undo has to refresh the texture as well as the canvas, or the screen would keep showing the
    // stroke.
    EXPECT_EQ(manager->texture()->GetPixel(20, 50), 0xFFFFFFFFu);
    EXPECT_FALSE(manager->Undo());
    // Two steps were undone, so one Redo brings back the first stroke alone.
    EXPECT_TRUE(manager->Redo());
    EXPECT_EQ(Red(), first);
}

TEST_F(PaintFixture, InputSwitchAndRecorderSwitch) {
    Step();
    // With input off the same handler calls leave no paint.
    manager->paintObject()->inputEnabled = false;
    Stroke({-4, 0}, {-1, 0});
    EXPECT_EQ(Red(), 0);
    manager->paintObject()->inputEnabled = true;
    manager->stateController().SetEnabled(false);
    Stroke({-4, 0}, {-1, 0});
    EXPECT_GT(Red(), 0);
    // The recorder only decides what can be undone: the paint landed, but there is no step for it.
    EXPECT_EQ(manager->stateController().steps(), 0);
}

TEST_F(PaintFixture, SharedSettingsReplaceTheOwnBrush) {
    Step();
    PaintController& shared = PaintController::Get();
    shared.brush.color = Color(0, 0, 1, 1);
    shared.brush.size = 0.2f;
    shared.useSharedSettings = true;
    // World (-3, 0) is canvas pixel (20, 50), which must take the shared blue rather than the
    // manager's red.
    Stroke({-3, 0}, {-3, 0});
    EXPECT_EQ(manager->canvas().PixelAt(20, 50), 0x0000FFFFu);
    EXPECT_EQ(Red(), 0);
    // The manager's own brush was not overwritten, so red returns as soon as the flag is off.
    // World y 3 is canvas row 80.
    shared.useSharedSettings = false;
    Stroke({-3, 3}, {-3, 3});
    EXPECT_EQ(manager->canvas().PixelAt(20, 80), 0xFF0000FFu);
}

TEST_F(PaintFixture, PointerInputPaintsUnlessSwitchedOff) {
    GameObject::Create("Input")->AddComponent<PaintInputController>();
    Step();
    // The switch is set before the press, and the whole press and release passes while it is off.
    PaintController::Get().pointerInputEnabled = false;
    Input::InjectPointer(0, TouchPhase::Began, Px({-3, 0}).xy());
    Step();
    Input::InjectPointer(0, TouchPhase::Ended, Px({-3, 0}).xy());
    Step();
    EXPECT_EQ(Red(), 0);
    PaintController::Get().pointerInputEnabled = true;
    // The press and the move get a frame each. They run from canvas (10, 30) to (40, 30), and the
    // loop below checks each pixel between them, so a gap between the two reported positions would
    // fail.
    Input::InjectPointer(0, TouchPhase::Began, Px({-4, -2}).xy());
    Step();
    Input::InjectPointer(0, TouchPhase::Moved, Px({-1, -2}).xy());
    Step();
    Input::InjectPointer(0, TouchPhase::Ended, Px({-1, -2}).xy());
    Step();
    for (int x = 10; x <= 40; ++x) ASSERT_EQ(manager->canvas().PixelAt(x, 30), 0xFF0000FFu) << x;
    // Only the second press counts: the one made with pointer input off left no step.
    EXPECT_EQ(manager->stateController().steps(), 1);
    // A press off the shape paints nothing.
    Input::InjectPointer(0, TouchPhase::Began, Px({3, 0}).xy());
    Step();
    Input::InjectPointer(0, TouchPhase::Ended, Px({3, 0}).xy());
    Step();
    // World (3, 0) is canvas column 80, in the transparent half. Such a press must not add an
    // empty undo step either.
    EXPECT_EQ(manager->stateController().steps(), 1);
}

TEST_F(PaintFixture, PaintedPictureReadBackThroughPngHasTheStrokesCoverage) {
    Step();
    manager->FillAll(Color(0, 1, 0, 1));
    Stroke({-4, 0}, {-1, 0});
    // The frame has to be drawn after the painting, or the capture would not contain it.
    Step();
    Image frame;
    ASSERT_TRUE(Renderer::CaptureScreen(frame));
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(frame, png));
    Image back;
    ASSERT_TRUE(DecodePng(png, back));
    int red = 0, green = 0, other = 0;
    for (int y = 0; y < back.height; ++y)
        for (int x = 0; x < back.width; ++x) {
            uint32_t p = back.Pixel(x, y);
            // Pixels are packed with red in the top byte, then green, blue and alpha.
            int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 255), b = static_cast<int>((p >> 8) & 255);
            // The limits leave room for filtering. Plain black background falls in none of the
            // three counts.
            if (r > 200 && g < 60 && b < 60) ++red;
            else if (g > 200 && r < 60 && b < 60) ++green;
            else if (r > 0 || g > 0 || b > 0) ++other;
        }
    // The stroke: 30 px long, 10 px wide with round ends: about 30 * 10 + pi * 25.
    EXPECT_NEAR(red, 30 * 10 + 78, 40);
    // A canvas pixel covers one screen pixel, so green is the 50 x 100 left half less the stroke,
    // about 5000 - 378 = 4622.
    EXPECT_NEAR(green, 50 * 100 - red, 60);
    EXPECT_LT(other, 150); // only filtered edges
    // Px counts y upwards while the captured rows run the other way, hence the flip: world (-2.5,
    // 2) is screen (75, 120) and row 199 - 120 = 79.
    auto at = [&](Vec2 w) {
        Vec3 p = Px(w);
        return back.Pixel(static_cast<int>(p.x), back.height - 1 - static_cast<int>(p.y));
    };
    // The shift drops alpha, so only the colour is compared.
    EXPECT_EQ(at({-2.5f, 0}) >> 8, 0xFF0000u);
    EXPECT_EQ(at({-2.5f, 2}) >> 8, 0x00FF00u);
    EXPECT_EQ(at({2.5f, 0}) >> 8, 0x000000u); // the transparent half shows the background
}

TEST(PaintManagerErrors, NoSpriteIsLoggedAndNeverPaints) {
    Engine engine;
    LogCapture log;
    auto* go = GameObject::Create("Nothing");
    auto* m = go->AddComponent<PaintManager>();
    engine.Step(1.f / 60.f);
    EXPECT_FALSE(m->initialized());
    EXPECT_EQ(m->paintObject(), nullptr);
    EXPECT_TRUE(log.Contains("needs a sprite renderer"));
    // The manager never initialised, so these calls must cope without a paint object.
    m->FillAll(Color::White());
    EXPECT_FALSE(m->Undo());
}

TEST_F(PaintFixture, ASpriteCutFromAnAtlasIsTheBrushShape) {
    Step();
    // A 20 x 10 atlas page: its left 10 x 10 cell is solid, the right cell a plus sign. The brush takes only
    // the right cell's rect, so the stamp is a plus, not a square.
    Image page(20, 10, 0x00000000);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) page.SetPixel(x, y, 0xFFFFFFFF);
    // Rows 4 and 5 and columns 14 and 15 form the plus, with bars two pixels wide.
    for (int i = 10; i < 20; ++i) page.SetPixel(i, 4, 0xFFFFFFFF), page.SetPixel(i, 5, 0xFFFFFFFF);
    for (int y = 0; y < 10; ++y) page.SetPixel(14, y, 0xFFFFFFFF), page.SetPixel(15, y, 0xFFFFFFFF);
    auto atlas = Texture2D::FromImage(page, "atlas");
    auto plus = Sprite::Create(atlas, Rect{10, 0, 10, 10});
    manager->brush.SetShape(*plus);
    manager->brush.size = 1.f; // a 20 px stamp: each shape pixel covers 2 x 2 canvas pixels
    manager->paintObject()->StampAt(Px({-2.5f, 0}));
    const PaintCanvas& c = manager->canvas();
    // The stamp is centred on canvas pixel (25, 50).
    struct Case {
        int x, y;
        bool red;
    };
    // The stamp starts at canvas (15, 40). Pixel (17, 50) falls on shape pixel (1, 5), in the
    // crossbar, while (18, 43) falls on (1, 1), an empty corner. Had the solid left cell been
    // used, the corners would be red too.
    for (Case k : {Case{25, 50, true}, Case{17, 50, true}, Case{33, 50, true}, Case{25, 42, true}, Case{25, 58, true},
                   Case{18, 43, false}, Case{32, 57, false}, Case{18, 57, false}})
        EXPECT_EQ(c.PixelAt(k.x, k.y) == 0xFF0000FFu, k.red) << k.x << "," << k.y;
    // The whole texture again once the shape is set from a texture.
    manager->brush.SetShape(atlas);
    EXPECT_TRUE(manager->brush.sourceRect.width == 0);
}

TEST_F(PaintFixture, ScriptedStampsPaintWithInputOffAndLeaveAFingersStrokeAlone) {
    Step();
    PaintObject* po = manager->paintObject();
    po->OnMouseDown(Px({-4, 3}));
    // Input goes off while the finger's stroke is open, so the stamp has to work around both the
    // switch and that stroke.
    po->inputEnabled = false;
    po->StampAt(Px({-3, -3}));
    EXPECT_EQ(manager->canvas().PixelAt(20, 20), 0xFF0000FFu);
    // The stamp must leave the switch as it found it.
    EXPECT_FALSE(po->inputEnabled);
    EXPECT_EQ(manager->stateController().steps(), 1);
    // The finger's stroke is still going and finishes as its own step.
    EXPECT_TRUE(po->IsPainting(0));
    // The release still closes the stroke although input is off.
    po->OnMouseUp();
    EXPECT_EQ(manager->canvas().PixelAt(10, 80), 0xFF0000FFu);
    EXPECT_EQ(manager->stateController().steps(), 2);
    // Off the shape nothing lands.
    int red = Red();
    // World x 5 is canvas column 100, just past the last one, and a 5 pixel radius reaches back
    // only into transparent columns.
    po->StampAt(Px({5, 0}));
    EXPECT_EQ(Red(), red);
}

TEST_F(PaintFixture, TransparentEraserShowsWhatLiesBehind) {
    Step();
    manager->tool = PaintTool::TransparentEraser;
    manager->paintObject()->StampAt(Px({-2.5f, 0}));
    const PaintCanvas& c = manager->canvas();
    // Only alpha is cleared; the white stays in the colour bytes.
    EXPECT_EQ(c.PixelAt(25, 50), 0xFFFFFF00u);
    // Ten pixels above the centre, beyond the 5 pixel radius.
    EXPECT_EQ(c.PixelAt(25, 60), 0xFFFFFFFFu);
    Step();
    // Drawn on black: the erased spot shows the background, the rest stays white.
    Image frame;
    ASSERT_TRUE(Renderer::CaptureScreen(frame));
    auto at = [&](Vec2 w) {
        Vec3 p = Px(w);
        return frame.Pixel(static_cast<int>(p.x), frame.height - 1 - static_cast<int>(p.y)) >> 8;
    };
    EXPECT_EQ(at({-2.5f, 0}), 0x000000u);
    EXPECT_EQ(at({-2.5f, 3}), 0xFFFFFFu);
}

TEST_F(PaintFixture, InitialisingAgainOnAFreshMaterialStartsFromTheOriginalSprite) {
    Step();
    manager->FillAll(Color(0, 0, 1, 1));
    // Leaves a stroke open on purpose, so that Init has one to discard.
    manager->paintObject()->OnMouseDown(Px({-3, 0}));
    auto firstTexture = manager->texture();
    auto fresh = Material::Create("Fresh");
    manager->material = fresh;
    // Called directly, with no engine step, so the checks below see what Init alone has done.
    manager->Init();
    ASSERT_TRUE(manager->initialized());
    EXPECT_EQ(sprite->material, fresh);
    EXPECT_EQ(fresh->mainTexture, manager->texture());
    EXPECT_NE(manager->texture(), firstTexture);
    // White and not blue: the new canvas comes from the original sprite, not from the painted copy
    // the renderer was showing.
    EXPECT_EQ(manager->canvas().PixelAt(20, 50), 0xFFFFFFFFu);
    EXPECT_EQ(manager->canvas().PixelAt(70, 50), 0x00000000u); // the shape is still the sprite's own
    EXPECT_EQ(manager->stateController().steps(), 0);
    EXPECT_FALSE(manager->paintObject()->IsPainting(0));
    EXPECT_EQ(manager->texture()->GetPixel(20, 50), 0xFFFFFFFFu);
}
