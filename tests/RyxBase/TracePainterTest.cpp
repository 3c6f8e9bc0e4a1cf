/*
 * Checks the mask that uncovers a picture: its size, how many stamps a stroke lays, when strokes
 * are drawn and which pixels they cover. The PainterFixture tests set up a painter by hand and
 * either call its brush renderer directly, which draws at once, or move the brush and queue
 * positions, which needs a Step before the mask changes. World positions become mask pixels
 * through GetDrawPosition before coverage is read. The last two tests use the plain TraceFixture
 * and judge the result from captured screen pixels, once for a traced sprite and once for a UI
 * image.
 */
#include "TraceFixture.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace TraceCurve;
using engine::Vec2;
using engine::Vec3;

namespace {

struct PainterFixture : TraceFixture {
    // A painter over the 200 px picture with no figure; the brush texture is `brushPx` square.
    void MakePainter(int brushPx = 4, TracePainter::Quality q = TracePainter::Quality::High) {
        auto* root = engine::GameObject::Create("Painter");
        painter = root->AddComponent<TracePainter>();
        painter->TraceObject = picture->transform();
        painter->BrushObject = brush->transform();
        painter->BrushTexture = engine::Texture2D::FromImage(engine::Image(brushPx, brushPx, 0xFFFFFFFF));
        painter->RenderTextureQuality = q;
        // The mask and the material are made in this frame from the fields set above, so those
        // must be filled in first.
        Step();
    }
    const TraceBrushRenderer& R() const { return painter->brushRenderer(); }
    // Coverage at a world point (picture pixels are mask pixels at High quality).
    uint8_t CoverageAtWorld(Vec2 w) const {
        Vec2 p = painter->GetDrawPosition(w);
        // Rounds down instead of cutting off the fraction, so that a point just outside the left
        // or bottom edge becomes -1 and not pixel 0.
        return R().CoverageAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }
};

} // namespace

TEST_F(PainterFixture, MaskSizeFollowsQuality) {
    auto* sr = picture->GetComponent<engine::SpriteRenderer>();
    // A picture twice as wide as high shows that both sides are scaled alike: Medium halves them
    // to 512 by 256, Low quarters them to 256 by 128.
    sr->sprite = engine::Sprite::FromTexture(engine::Texture2D::FromImage(engine::Image(1024, 512)), 100.f);
    struct Case {
        TracePainter::Quality q;
        int w, h;
    };
    for (Case c : {Case{TracePainter::Quality::High, 1024, 512}, Case{TracePainter::Quality::Medium, 512, 256},
                   Case{TracePainter::Quality::Low, 256, 128}}) {
        MakePainter(4, c.q);
        ASSERT_TRUE(painter->RenderTexture);
        EXPECT_EQ(painter->RenderTexture->width(), c.w);
        EXPECT_EQ(painter->RenderTexture->height(), c.h);
        // The picture shows through the mask material.
        EXPECT_EQ(sr->material->maskTexture, painter->RenderTexture);
        // Every pass puts a new painter on the same picture, so the old one has to be gone at once
        // and not at the end of a frame.
        engine::DestroyImmediate(painter->gameObject());
    }
}

TEST_F(PainterFixture, StampCountsFollowTheMaskResolution) {
    MakePainter(4, TracePainter::Quality::High);
    // The accessor hands out a const renderer, while drawing changes the mask.
    auto& r = const_cast<TraceBrushRenderer&>(R());
    r.DrawLine({0, 0}, {100, 0});
    // One stamp for each mask pixel of length. A line shorter than a pixel still gets one, so a
    // tiny move leaves a mark.
    EXPECT_EQ(r.lastStampCount(), 100);
    r.DrawLine({0, 0}, {0.5f, 0});
    EXPECT_EQ(r.lastStampCount(), 1);
    r.DrawLines({{0, 0}, {10, 0}, {20, 0}});
    // Two legs of 10 pixels give 20 stamps; the shared point at 10 adds none.
    EXPECT_EQ(r.lastStampCount(), 20);
    engine::DestroyImmediate(painter->gameObject());
    MakePainter(4, TracePainter::Quality::Low);
    auto& low = const_cast<TraceBrushRenderer&>(R());
    low.DrawLine({0, 0}, {100, 0});
    // Positions are still given in picture pixels, but the Low mask has a quarter of the
    // resolution: 100 / 4 = 25 stamps.
    EXPECT_EQ(low.lastStampCount(), 25);
}

TEST_F(PainterFixture, StampSizeIsTheBrushTextureTimesScale) {
    auto* sr = picture->GetComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::FromTexture(engine::Texture2D::FromImage(engine::Image(512, 512)), 25.6f);
    MakePainter(64);
    painter->BrushScale = {0.5f, 0.5f};
    Step();
    auto& r = const_cast<TraceBrushRenderer&>(R());
    r.DrawHole({256, 256});
    int covered = 0;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) covered += r.CoverageAt(x, y) > 0;
    // The 64 px texture at half scale makes a stamp of 32 by 32 pixels. Centred on 256 it covers
    // 240 to 271, so 240 is the first covered pixel and 272 the first free one.
    EXPECT_EQ(covered, 32 * 32);
    EXPECT_EQ(r.CoverageAt(240, 240), 255);
    EXPECT_EQ(r.CoverageAt(272, 256), 0);
}

TEST_F(PainterFixture, QueuedPositionsAreDrawnLateInTheFrame) {
    MakePainter();
    painter->AddToRenderQueue({Vec2{1, 1}}); // one position: ignored
    Step();
    EXPECT_EQ(R().CoveredFraction(), 0.f);
    painter->AddToRenderQueue({Vec2{-5, 0}, Vec2{5, 0}});
    EXPECT_EQ(CoverageAtWorld({0, 0}), 0); // not before the late step
    Step();
    EXPECT_EQ(CoverageAtWorld({0, 0}), 255);
    // The picture has 10 pixels a unit, so this point is one pixel above the stroke, within reach
    // of a 4 px brush. The next one, 20 pixels above, is not.
    EXPECT_EQ(CoverageAtWorld({-4.9f, 0.1f}), 255);
    EXPECT_EQ(CoverageAtWorld({0, 2}), 0);
    painter->Fill();
    EXPECT_EQ(R().CoveredFraction(), 1.f);
    painter->Clear();
    // Fill is checked right after the call, whereas the cleared mask is looked at after a frame.
    Step();
    EXPECT_EQ(R().CoveredFraction(), 0.f);
}

TEST_F(PainterFixture, FollowingTheBrushStampsAlongItsPathNotAcrossChords) {
    MakePainter(6);
    painter->SetCanFillByPositions(true);
    // The brush walks a half circle of radius 6 in five positions, one a frame.
    std::vector<Vec2> pts;
    for (int i = 0; i <= 4; ++i) {
        float a = static_cast<float>(M_PI) * i / 4;
        pts.push_back({6 * std::cos(a), 6 * std::sin(a)});
    }
    for (Vec2 p : pts) {
        brush->transform()->SetPosition(Vec3(p, 0));
        Step();
    }
    // One more position beyond the walk's end at (-6, 0), so that the last leg is not also the
    // loose end of the stroke when it is checked.
    brush->transform()->SetPosition({-6, -1, 0});
    Step();
    // Every leg of the walk is painted ...
    for (size_t i = 0; i + 1 < pts.size(); ++i) EXPECT_EQ(CoverageAtWorld((pts[i] + pts[i + 1]) / 2.f), 255) << i;
    // ... and no chord that skips a position.
    for (size_t i = 0; i + 2 < pts.size(); ++i) EXPECT_EQ(CoverageAtWorld((pts[i] + pts[i + 2]) / 2.f), 0) << i;
}

TEST_F(PainterFixture, SwitchingDrawingOffStartsANewSegment) {
    MakePainter(6);
    painter->SetCanFillByPositions(true);
    brush->transform()->SetPosition({-8, 0, 0});
    Step();
    brush->transform()->SetPosition({-6, 0, 0});
    Step();
    // Must come before the brush is moved, or the frame would join (-6, 0) to (6, 0) with a
    // stroke.
    painter->SetCanDraw(false);
    brush->transform()->SetPosition({6, 0, 0}); // a glide: no trace
    Step();
    painter->SetCanDraw(true);
    brush->transform()->SetPosition({8, 0, 0});
    Step();
    EXPECT_EQ(CoverageAtWorld({-7, 0}), 255);
    // The first position after the switch is a fresh stamp, joined to nothing before it.
    EXPECT_EQ(CoverageAtWorld({8, 0}), 255);
    // Halfway between the glide's end at 6 and the new stamp at 8: covered only if the painter had
    // kept the position it saw while drawing was off.
    EXPECT_EQ(CoverageAtWorld({7, 0}), 0);
    EXPECT_EQ(CoverageAtWorld({0, 0}), 0);
}

TEST_F(PainterFixture, UpdateOnceMarksTheBrushWithoutMovement) {
    MakePainter(6);
    brush->transform()->SetPosition({2, 2, 0});
    Step(); // moved, but filling by positions is off
    EXPECT_EQ(CoverageAtWorld({2, 2}), 0);
    painter->UpdateOnce = true;
    Step();
    EXPECT_EQ(CoverageAtWorld({2, 2}), 255);
    // The request serves one frame and clears itself, so it has to be set again for another mark.
    EXPECT_FALSE(painter->UpdateOnce);
}

TEST_F(TraceFixture, TracingRevealsThePictureOnScreenAlongTheStroke) {
    Build([&] { Shape<Line>({-8, 0, 0}, {8, 0, 0}); });
    // The brush has pixels of its own that would be counted as uncovered picture.
    brush->SetActive(false); // only the picture on screen
    Step();
    Down({-8, 0});
    // Four moves, to -6, -4, -2 and 0, with the finger half a unit above the line; the stroke
    // itself stays on y = 0.
    for (float x = -6; x <= 0; x += 2) MoveTo({x, 0.5f});
    Step();
    engine::Image frame;
    ASSERT_TRUE(engine::Renderer::CaptureScreen(frame));
    std::vector<uint8_t> png;
    ASSERT_TRUE(engine::EncodePng(frame, png));
    engine::Image back;
    ASSERT_TRUE(engine::DecodePng(png, back));
    auto red = [&](Vec2 world) {
        Vec2 p = Px(world);
        // Px counts rows from the bottom and the image from the top, so the row is turned over.
        uint32_t c = back.Pixel(static_cast<int>(p.x), back.height - 1 - static_cast<int>(p.y));
        // Alpha is in the top byte and blue in the next one. An opaque pixel with little blue
        // counts as the red picture.
        return (c >> 24) > 200 && ((c >> 16) & 255) < 50;
    };
    EXPECT_TRUE(red({-7, 0}));
    EXPECT_TRUE(red({-1, 0}));
    EXPECT_FALSE(red({4, 0}));  // not traced yet
    EXPECT_FALSE(red({-4, 3})); // off the stroke
    int shown = 0;
    for (int y = 0; y < back.height; ++y)
        for (int x = 0; x < back.width; ++x) shown += (back.Pixel(x, y) >> 24) > 200;
    // 8 units of stroke, a brush of 0.4 units (4 px of a 200 px, 20 unit picture) and a bit of round-off.
    EXPECT_GT(shown, 8 * 10 * 3);
    EXPECT_LT(shown, 9 * 10 * 6);
}

TEST_F(TraceFixture, AUiImageIsRevealedThroughTheMaskAsASpriteIs) {
    // The picture as a red UI image on a canvas in the middle of the screen, in place of the sprite.
    picture->SetActive(false);
    brush->SetActive(false);
    auto* canvasGo = engine::GameObject::Create("Canvas");
    canvasGo->AddComponent<engine::ui::Canvas>();
    auto* imageGo = engine::GameObject::Create("Picture Image", canvasGo->transform());
    auto* rect = imageGo->AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta({120, 120});
    auto* image = imageGo->AddComponent<engine::ui::Image>();
    image->SetSprite(engine::Sprite::FromTexture(engine::Texture2D::FromImage(engine::Image(64, 64, 0xFF0000FF)), 64.f));
    auto* root = engine::GameObject::Create("Painter");
    painter = root->AddComponent<TracePainter>();
    painter->TraceObject = imageGo->transform();
    painter->BrushObject = brush->transform();
    painter->BrushTexture = engine::Texture2D::FromImage(engine::Image(4, 4, 0xFFFFFFFF));
    // Starts before the first frame, since that is when a painter without a usable picture would
    // complain.
    engine::LogCapture log;
    Step(2);
    EXPECT_FALSE(log.Contains("Can't find Render or Image"));
    ASSERT_NE(image->material, nullptr);
    // A sprite's mask was read from the material's maskTexture; here the same link is checked by
    // the shader's texture name.
    EXPECT_EQ(image->material->GetTexture("_MaskTex"), painter->RenderTexture);
    auto redPixels = [&] {
        engine::Image frame;
        EXPECT_TRUE(engine::Renderer::CaptureScreen(frame));
        int n = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                uint32_t c = frame.Pixel(x, y);
                n += (c >> 24) > 200 && ((c >> 16) & 255) < 60;
            }
        return n;
    };
    EXPECT_EQ(redPixels(), 0); // nothing traced: hidden
    painter->Fill();
    Step(2);
    // The image is 120 by 120, so 100 by 100 asks for nearly all of it while leaving room for the
    // edges.
    EXPECT_GT(redPixels(), 100 * 100); // all traced: the whole image
    painter->Clear();
    Step(2);
    EXPECT_EQ(redPixels(), 0);
}

