/*
 * Checks bucket fills and brush strokes on a colouring picture pixel by pixel, with an engine
 * stepped by hand. The fixture builds a picture of two disc-shaped parts; a test calls Load first,
 * sets up the brush and mode, sends presses straight to a part's event trigger, steps frames and
 * counts canvas pixels. A fill advances only while frames are stepped, so a test can stop halfway
 * and look at it. The last test covers the conversion from world to texture coordinates without
 * the fixture.
 */
#include <gtest/gtest.h>

#include "TestScreen.h"

#include <cmath>

#include "RyxBase/Core/GameTemplates/Coloring/ColoringSprite.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintController.h"
#include "engine/paint/PaintInputController.h"
#include "engine/paint/PaintManager.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventTrigger.h"

using namespace RyxBase::Core::GameTemplates::Coloring;
using engine::Vec2;
using engine::Vec3;

namespace {

// The picture has two parts side by side, each a white disc of
// radius 40 px in an 80 x 80 px sprite at 10 px per unit (8 units), transparent outside the disc.
struct ColoringFixture : ::testing::Test {
    // Every test gets a fresh fixture and so its own engine. `coloring` and `parts` are bare
    // pointers to objects living in that engine's world.
    engine::Engine engine;
    ColoringSprite* coloring = nullptr;
    std::vector<engine::SpriteRenderer*> parts;
    // Fifty frames make one second, so Step(5) is 0.1 s.
    static constexpr float kDt = 0.02f;

    static std::shared_ptr<engine::Sprite> Disc() {
        engine::Image img(80, 80, 0x00000000);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                // Measured from pixel centres, which keeps the disc symmetric about (40, 40).
                // Pixel (0, 39) gives 39.5² + 0.5² = 1560.5, within 1600, and is inside; the
                // corner (0, 0) gives 3120.5 and stays transparent.
                float dx = x + 0.5f - 40, dy = y + 0.5f - 40;
                if (dx * dx + dy * dy <= 40 * 40) img.SetPixel(x, y, 0xFFFFFFFF);
            }
        return engine::Sprite::FromTexture(engine::Texture2D::FromImage(img), 10.f);
    }

    void SetUp() override {
        ASSERT_NE(MakeTestScreen(), nullptr);
        auto* root = engine::GameObject::Create("Picture");
        // Each part is 8 units wide, so they cover -9 to -1 and 1 to 9. The gap of 2 units keeps a
        // position from belonging to both.
        for (float x : {-5.f, 5.f}) {
            auto* go = engine::GameObject::Create("Part", root->transform());
            go->transform()->SetPosition({x, 0, 0});
            auto* sr = go->AddComponent<engine::SpriteRenderer>();
            sr->sprite = Disc();
            parts.push_back(sr);
        }
        coloring = root->AddComponent<ColoringSprite>();
        // Handed over before the first frame is stepped, so the component has its parts when it
        // loads.
        for (auto* p : parts) coloring->parts.emplace_back(p);
        engine::GameObject::Create("Input")->AddComponent<engine::PaintInputController>();
    }

    static Vec2 Px(Vec2 world) { return ScreenOf(world); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    void Load() {
        int loaded = 0;
        // The counter lives on this stack frame; a later load must not reach it.
        int listener = coloring->OnLoadingComplete.AddListener([&] { ++loaded; });
        // Three frames have to be enough for the load, and it has to report completion exactly
        // once.
        Step(3);
        coloring->OnLoadingComplete.RemoveListener(listener);
        ASSERT_TRUE(coloring->Loaded());
        ASSERT_EQ(loaded, 1);
    }
    // Calls the part's trigger directly, without going through engine input: `part` chooses who
    // gets the event, and `world` only supplies its position. That is enough to start a bucket
    // fill, while a brush stroke also needs injected pointer input. With `release` false the part
    // stays pressed, so its state can be checked in the middle of a press.
    void Press(int part, Vec2 world, bool release = true) {
        engine::ui::PointerEventData e;
        e.position = Px(world);
        auto* trigger = parts[static_cast<size_t>(part)]->GetComponent<engine::ui::EventTrigger>();
        trigger->OnPointerDown(e);
        if (release) trigger->OnPointerUp(e);
    }
    engine::PaintCanvas& Canvas(int part) { return parts[static_cast<size_t>(part)]->GetComponent<engine::PaintManager>()->canvas(); }
    // Opaque pixels of a part that have the colour, and pixels outside its disc that changed at all.
    std::pair<int, int> Count(int part, uint32_t rgba) {
        engine::PaintCanvas& c = Canvas(part);
        int in = 0, outside = 0;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                // Colours are packed as RGBA with alpha in the low byte, so 0xFF0000FF is opaque
                // red. A masked-out pixel starts as 0x00000000, and any other value there counts
                // as paint that leaked.
                uint32_t p = c.PixelAt(x, y);
                if (c.MaskAt(x, y) == 0) outside += p != 0x00000000u;
                else in += p == rgba;
            }
        return {in, outside};
    }
    int DiscPixels(int part) {
        engine::PaintCanvas& c = Canvas(part);
        int n = 0;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) n += c.MaskAt(x, y) > 0;
        return n;
    }
};

} // namespace

TEST_F(ColoringFixture, LoadingMakesEveryPartAPaintTargetWithItsInputOff) {
    EXPECT_FALSE(coloring->Loaded());
    Load();
    ASSERT_EQ(coloring->paintManagers().size(), 2u);
    for (auto& m : coloring->paintManagers()) {
        ASSERT_TRUE(m && m->initialized());
        // Input stays off until a press on the part itself turns it on; otherwise a stroke begun
        // on one part could paint its neighbour.
        EXPECT_FALSE(m->paintObject()->inputEnabled);
    }
    EXPECT_TRUE(parts[0]->material && parts[0]->material->maskTexture);
}

TEST_F(ColoringFixture, BucketFillGrowsOverTimeAndStaysInsideThePart) {
    Load();
    coloring->SetIsBucketColoring(true);
    coloring->FillDuration = 1;
    coloring->CurrentBrushData.BrushColor = engine::Color(1, 0, 0, 1);
    Press(0, {-5, 0});
    // The fill counts as running from the press itself, before any frame is stepped.
    EXPECT_EQ(coloring->bucketFillsRunning(), 1u);
    int total = DiscPixels(0);
    Step(5); // a tenth of the time: a small spot around the tap
    auto early = Count(0, 0xFF0000FF);
    EXPECT_GT(early.first, 0);
    EXPECT_LT(early.first, total / 4);
    // Fifteen frames in all, or 0.3 s of the 1 s fill: larger than before but not yet complete.
    Step(10);
    auto mid = Count(0, 0xFF0000FF);
    EXPECT_GT(mid.first, early.first);
    EXPECT_LT(mid.first, total);
    // Now 55 frames, or 1.1 s, which is past the end of the fill.
    Step(40);
    auto done = Count(0, 0xFF0000FF);
    EXPECT_EQ(done.first, total);
    EXPECT_EQ(done.second, 0); // never outside the disc
    EXPECT_EQ(coloring->bucketFillsRunning(), 0u);
    EXPECT_EQ(Count(1, 0xFF0000FF).first, 0); // the other part is untouched
    // Only the final full-size stamp is an undo step.
    auto* m = parts[0]->GetComponent<engine::PaintManager>();
    EXPECT_EQ(m->stateController().steps(), 1);
    EXPECT_FALSE(m->paintObject()->inputEnabled);
    EXPECT_TRUE(m->Undo());
    EXPECT_EQ(Count(0, 0xFF0000FF).first, 0);
}

TEST_F(ColoringFixture, ASecondPressWhileFillingIsIgnoredOtherPartsFillAtOnce) {
    Load();
    coloring->SetIsBucketColoring(true);
    coloring->CurrentBrushData.BrushColor = engine::Color(0, 0, 1, 1);
    int downs = 0;
    coloring->OnPointerDown.AddListener([&](engine::PaintManager*) { ++downs; });
    Press(0, {-5, 0});
    Step(2);
    // This part is still filling, so the press is announced but starts nothing. The one on the
    // other part starts its own fill, which makes two running and not three.
    Press(0, {-3, 0});
    Press(1, {5, 0});
    EXPECT_EQ(downs, 3); // every press is announced
    EXPECT_EQ(coloring->bucketFillsRunning(), 2u);
    Step(60);
    EXPECT_EQ(coloring->bucketFillsRunning(), 0u);
    EXPECT_EQ(Count(0, 0x0000FFFF).first, DiscPixels(0));
    EXPECT_EQ(Count(1, 0x0000FFFF).first, DiscPixels(1));
}

TEST_F(ColoringFixture, WithSpeedAFillNearTheEdgeLastsLongerThanOneAtTheCentre) {
    Load();
    coloring->SetIsBucketColoring(true);
    coloring->UseSpeed = true;
    coloring->FillSpeed = 10;
    auto framesToFill = [&](int part, Vec2 at) {
        Press(part, at);
        int frames = 0;
        // The frame limit keeps a fill that never ends from hanging the test.
        while (coloring->bucketFillsRunning() > 0 && frames < 1000) {
            Step();
            ++frames;
        }
        return frames;
    };
    int centre = framesToFill(0, {-5, 0});
    // With UseSpeed the fill works out FillDuration itself, so the value is read before the second
    // press replaces it. At the centre it is (4 x 1.414 + 1.5) / 10 = 0.7156 s, about 36 frames.
    float centreDuration = coloring->FillDuration;
    // This is 3.5 units off the part's centre at x = 5, so the far rim is 7.5 units away instead
    // of 4.
    int edge = framesToFill(1, {8.5f, 0});
    EXPECT_GT(edge, centre);
    EXPECT_GT(coloring->FillDuration, centreDuration);
    // T = m / ppu * 1.414 + 1.5 with m = 40 px at the centre.
    EXPECT_NEAR(centreDuration, (40 / 10.f * 1.414f + 1.5f) / 10.f, 1e-4f);
}

TEST_F(ColoringFixture, GradientSpotOnlyWithoutAPattern) {
    Load();
    coloring->SetIsBucketColoring(true);
    BrushData& b = coloring->CurrentBrushData;
    b.BrushColor = engine::Color(1, 0, 0, 1);
    b.UseGradient = true;
    b.GradientSize = 1;
    b.GradientColor = engine::Color(0, 1, 0, 1);
    Press(0, {-5, 0});
    Step(60);
    int green = Count(0, 0x00FF00FFu).first;
    EXPECT_GT(green, 0);
    EXPECT_LT(green, DiscPixels(0) / 4);
    // The press was on the part's centre, which is canvas pixel (40, 40), so the gradient's spot
    // has to lie there.
    EXPECT_EQ(Canvas(0).PixelAt(40, 40), 0x00FF00FFu);

    // The gradient settings stay as they were; the pattern flag alone has to suppress the green
    // spot.
    b.UsePattern = true;
    Press(1, {5, 0});
    Step(60);
    EXPECT_EQ(Count(1, 0x00FF00FFu).first, 0);
}

TEST_F(ColoringFixture, APatternBrushFillsThePartWithTheTiledPattern) {
    Load();
    coloring->SetIsBucketColoring(true);
    BrushData& b = coloring->CurrentBrushData;
    // Red on the diagonal and blue on the two other pixels: a pixel is blue when x + y is odd.
    engine::Image checks(2, 2, 0xFF0000FF);
    checks.SetPixel(1, 0, 0x0000FFFF);
    checks.SetPixel(0, 1, 0x0000FFFF);
    b.BrushColor = engine::Color::White();
    b.UsePattern = true;
    b.PatternTexture = engine::Texture2D::FromImage(checks);
    Press(0, {-5, 0});
    Step(60);
    engine::PaintCanvas& c = Canvas(0);
    // The expected colours are the reverse of the tile's own, with blue where x + y is even,
    // because the tiling is not in phase with the canvas origin. The square from 30 to 49 lies
    // well inside the disc, so the rim plays no part.
    for (int y = 30; y < 50; ++y)
        for (int x = 30; x < 50; ++x) ASSERT_EQ(c.PixelAt(x, y), (x + y) % 2 ? 0xFF0000FFu : 0x0000FFFFu) << x << "," << y;
    EXPECT_EQ(Count(0, 0x0000FFFFu).second, 0);
    auto* m = parts[0]->GetComponent<engine::PaintManager>();
    // The pattern fill has to leave the part in this paint mode.
    EXPECT_EQ(m->paintMode, engine::PaintMode::Additive);
    // Back to a plain colour: the pattern is off again.
    b.UsePattern = false;
    b.BrushColor = engine::Color(0, 1, 0, 1);
    Press(1, {5, 0});
    Step(60);
    EXPECT_GT(Count(1, 0x00FF00FFu).first, DiscPixels(1) * 9 / 10);
}

TEST_F(ColoringFixture, AFillKeepsItsColourWhenTheNextPartGetsAnother) {
    Load();
    coloring->SetIsBucketColoring(true);
    BrushData& b = coloring->CurrentBrushData;
    b.BrushColor = engine::Color(1, 0, 0, 1);
    b.UseGradient = true;
    b.GradientSize = 0.5f;
    b.GradientColor = engine::Color(0, 1, 0, 1);
    Press(0, {-5, 0});
    // Five frames in, the first fill is still running when the brush changes, so a fill that read
    // the current brush on every frame would turn blue here.
    Step(5);
    b.BrushColor = engine::Color(0, 0, 1, 1);
    Press(1, {5, 0});
    Step(60);
    EXPECT_EQ(Count(0, 0x0000FFFFu).first, 0);
    // Nine tenths and not all of the disc, since the green gradient spot takes some pixels.
    EXPECT_GT(Count(0, 0xFF0000FFu).first, DiscPixels(0) * 9 / 10);
    EXPECT_GT(Count(1, 0x0000FFFFu).first, DiscPixels(1) * 9 / 10);
}

TEST_F(ColoringFixture, FinishedBackgroundOrAnotherToolLeavesTheBrushAlone) {
    Load();
    auto* m = parts[0]->GetComponent<engine::PaintManager>();
    engine::PaintController& shared = engine::PaintController::Get();
    // Black marks the shared brush. The picture's own brush is yellow, so if a press copied it
    // over, the comparisons below would show it.
    shared.brush.color = engine::Color(0, 0, 0, 1);
    coloring->CurrentBrushData.BrushColor = engine::Color(1, 1, 0, 1);
    m->tool = engine::PaintTool::Eraser;
    // Held down, because input is on only during the press; the full press further down releases
    // the part again.
    Press(0, {-5, 0}, false);
    EXPECT_EQ(shared.brush.color, engine::Color(0, 0, 0, 1));
    EXPECT_TRUE(m->paintObject()->inputEnabled);
    Press(0, {-5, 0});
    m->tool = engine::PaintTool::Brush;
    m->paintObject()->inputEnabled = false;
    coloring->SetIsBGFinished(true);
    // Counts from here on, so it sees only the two presses on the finished picture, one in bucket
    // mode and one in brush mode.
    int downs = 0;
    coloring->OnPointerDown.AddListener([&](engine::PaintManager*) { ++downs; });
    coloring->SetIsBucketColoring(true);
    Press(0, {-5, 0}, false);
    EXPECT_EQ(coloring->bucketFillsRunning(), 0u);
    EXPECT_EQ(shared.brush.color, engine::Color(0, 0, 0, 1));
    // In brush mode too the finished picture takes no more paint, though the press is announced.
    coloring->SetIsBucketColoring(false);
    Press(0, {-5, 0}, false);
    EXPECT_EQ(downs, 2);
    EXPECT_FALSE(m->paintObject()->inputEnabled);
}

TEST_F(ColoringFixture, InitialisingAgainDoesNotDoubleThePresses) {
    Load();
    // A second pass that added its handlers on top of the first ones would announce a single press
    // twice.
    coloring->Initialize();
    Step(3);
    ASSERT_TRUE(coloring->Loaded());
    EXPECT_EQ(coloring->paintManagers().size(), 2u);
    int downs = 0;
    coloring->OnPointerDown.AddListener([&](engine::PaintManager*) { ++downs; });
    Press(0, {-5, 0});
    EXPECT_EQ(downs, 1);
}

TEST_F(ColoringFixture, BrushModePaintsUnderTheFingerInsideThePart) {
    Load();
    coloring->CurrentBrushData.BrushColor = engine::Color(0, 0, 1, 1);
    coloring->CurrentBrushData.BrushSize = 0.5f;
    auto* trigger = parts[0]->GetComponent<engine::ui::EventTrigger>();
    engine::ui::PointerEventData e;
    e.position = Px({-7, 0});
    // Two paths are needed: the trigger tells the picture which part was pressed and turns that
    // part's input on, and the injected pointer supplies the movement that paints. Both use the
    // same starting point.
    trigger->OnPointerDown(e);
    engine::Input::InjectPointer(0, engine::TouchPhase::Began, Px({-7, 0}));
    Step();
    // Dragged right across the part and well out of it into the other one.
    for (float x = -6; x <= 6; x += 1) {
        engine::Input::InjectPointer(0, engine::TouchPhase::Moved, Px({x, 0}));
        Step();
    }
    // The part is released before the pointer ends, and the stroke still has to close as one undo
    // step.
    trigger->OnPointerUp(e);
    engine::Input::InjectPointer(0, engine::TouchPhase::Ended, Px({6, 0}));
    Step();
    // For the left part canvas x is (world x + 9) x 10, so the press at -7 is pixel 20. The check
    // starts at 16 because the brush has width and also covers pixels to the left of that point.
    engine::PaintCanvas& c = Canvas(0);
    // Along the stroke inside the disc (from the press at canvas x = 20 to the rim at 80, y = 40) all
    // blue, none outside it.
    for (int x = 16; x < 79; ++x) ASSERT_EQ(c.PixelAt(x, 40), 0x0000FFFFu) << x;
    // Inside the disc but 30 pixels away from the stroke's row, so it has to be white still.
    EXPECT_EQ(c.PixelAt(40, 70), 0xFFFFFFFFu);
    EXPECT_EQ(Count(0, 0x0000FFFFu).second, 0);
    EXPECT_EQ(Count(1, 0x0000FFFFu).first, 0); // the other part took no input
    auto* m = parts[0]->GetComponent<engine::PaintManager>();
    EXPECT_FALSE(m->paintObject()->inputEnabled);
    // The whole drag, over many frames, makes a single undo step.
    EXPECT_EQ(m->stateController().steps(), 1);
}

TEST(ColoringSpriteMath, WorldToTextureUsesTheHorizontalScaleAndRoundsHalvesToEven) {
    engine::Engine engine;
    auto* go = engine::GameObject::Create("p");
    go->transform()->SetPosition({1, 2, 0});
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::FromTexture(engine::Texture2D::FromImage(engine::Image(100, 50)), 10.f);
    // 10 units wide: k = 10 px per unit.
    auto p = ColoringSprite::WorldToTexture({1, 2}, *sr);
    // The sprite's position is its centre and maps to the middle of the 100 x 50 texture.
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 25);
    // The offset from the centre is scaled and rounded, then added to the middle: 50 + 2 and 25 +
    // 2. Rounding halves away from zero would give 53 and 28, so this is the case that tells the
    // two rules apart.
    p = ColoringSprite::WorldToTexture({1.25f, 2.25f}, *sr); // 2.5 -> 2
    EXPECT_EQ(p.x, 52);
    EXPECT_EQ(p.y, 27);
    // Here 50 + 4 and 25 - 4, which shows that negative offsets are rounded by the same rule.
    p = ColoringSprite::WorldToTexture({1.35f, 1.65f}, *sr); // 3.5 -> 4, -3.5 -> -4
    EXPECT_EQ(p.x, 54);
    EXPECT_EQ(p.y, 21);
}
