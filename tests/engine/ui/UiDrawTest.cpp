/*
 * Checks what the UI puts on screen by drawing whole frames and reading pixels back. A test
 * typically builds its graphics with ImageAt() and Node(), calls Frame() for a picture, and
 * compares pixels picked by At() with an RGBA value through Near(). Pixel y grows upwards as
 * canvas y does, so a graphic at canvas (60, 60) is centred on pixel (160, 160). A picture holds
 * the state at its Frame() call, so a later change needs a new frame before its pixels are
 * checked. Some tests also read frameStats() to learn how a frame was drawn.
 */
#include "UiRenderFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SortingLayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "support/ImageChecks.h"

using namespace engine;
using namespace engine::ui;

// Half-transparent red over blue leaves half of each: 0.5 * 255 rounds to 128, or 0x80, with 4
// steps allowed for rounding in the blend. Pixel (10, 10) lies outside both images, which cover
// 50..150 and 140..180, so it shows the camera's colour alone.
TEST_F(UiRenderFixture, ImageTintAndAlphaBlendOverTheCamera) {
    camera->backgroundColor = Color(0, 0, 1);
    ImageAt({0, 0}, {100, 100}, Color(1, 0, 0, 0.5f));
    auto* second = ImageAt({60, 60}, {40, 40}, Color(1, 1, 1));
    // The tint multiplies the graphic's own colour, so white times green comes out green at (165,
    // 165), a pixel only this second image covers.
    second->tint = Color(0, 1, 0);
    // Both engine and engine::ui are opened above and each has an Image, so the name must be
    // qualified: engine::Image is a picture in memory, ui::Image a graphic on a canvas.
    engine::Image f = Frame();
    EXPECT_TRUE(Near(At(f, 100, 100), 0x800080FF, 4));
    EXPECT_TRUE(Near(At(f, 10, 10), 0x0000FFFF));
    EXPECT_TRUE(Near(At(f, 165, 165), 0x00FF00FF));
}

TEST_F(UiRenderFixture, SlicedImageKeepsItsCornerBordersAndTiledRepeats) {
    // 30x30: red 10-pixel frame around a green middle.
    engine::Image art(30, 30, 0x00FF00FF);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (x < 10 || y < 10 || x >= 20 || y >= 20) art.SetPixel(x, y, 0xFF0000FF);
    auto sprite = Sprite::Create(Texture2D::FromImage(art), {0, 0, 30, 30}, {0.5f, 0.5f}, 100.f, {10, 10, 10, 10});
    // Point filtering keeps texels from blending into their neighbours, so pixels near a border
    // still have a pure colour to compare.
    sprite->texture()->SetFilterMode(FilterMode::Point);
    auto* img = ImageAt({0, 0}, {160, 120}, Color::White());
    img->SetSprite(sprite);
    img->type = ui::Image::Type::Sliced;
    engine::Image f = Frame();
    // Rect spans x 20..180, y 40..160; borders stay 10 pixels.
    EXPECT_TRUE(Near(At(f, 25, 45), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 175, 155), 0xFF0000FF));
    // This pixel is 15 in from the left and bottom edges, past the 10-pixel border. Plain
    // stretching would widen the red frame to 160 / 30 * 10, about 53 pixels across, and to 40
    // pixels in height, and the pixel would be red.
    EXPECT_TRUE(Near(At(f, 35, 55), 0x00FF00FF));
    EXPECT_TRUE(Near(At(f, 100, 100), 0x00FF00FF));
    EXPECT_TRUE(Near(At(f, 100, 45), 0xFF0000FF));

    // Tiled: the picture repeats at its own size (20 units) across the rect.
    engine::Image stripes(20, 20, 0xFF0000FF);
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 20; ++x) stripes.SetPixel(x, y, 0x00FF00FF);
    auto tile = Sprite::FromTexture(Texture2D::FromImage(stripes), 100.f);
    tile->texture()->SetFilterMode(FilterMode::Point);
    img->SetSprite(tile);
    img->type = ui::Image::Type::Tiled;
    // The rect now spans x 50..150, room for five 20-pixel tiles. The first is red over 50..60 and
    // green over 60..70, so the samples below start at 55 and 65 and step by 20, landing in the
    // middle of each stripe.
    img->rectTransform()->SetSizeDelta({100, 20});
    f = Frame();
    for (int x : {55, 75, 95, 115, 135}) EXPECT_TRUE(Near(At(f, x, 100), 0xFF0000FF)) << x;
    for (int x : {65, 85, 105, 125, 145}) EXPECT_TRUE(Near(At(f, x, 100), 0x00FF00FF)) << x;
}

// Each change to what a canvas draws shows in the very next frame, as the window draws it (frames
// compared with the last one and drawn again only where they changed).
TEST_F(UiRenderFixture, EveryChangeToACanvasShowsInTheNextFrame) {
    // With skipping on, a change that the frame comparison misses leaves the old pixels standing,
    // and the check after it fails. Drawing every frame afresh would hide such a miss.
    RenderSystem::Get()->SetSkipUnchangedFrames(true);
    auto* a = ImageAt({-50, 50}, {40, 40}, Color::White()); // screen 30..70, 130..170
    auto* label = Node("label", nullptr, {40, -60}, {110, 40})->gameObject()->AddComponent<Text>();
    label->text = "Hi";
    label->fontSize = 24;
    label->color = Color(1, 0, 0);
    auto* panel = Node("panel", nullptr, {0, 0}, {60, 60});
    auto* b = ImageAt({60, 0}, {30, 30}, Color(0, 0, 1), panel); // screen 145..175, 85..115, outside the panel
    Frame();
    const uint32_t black = 0x000000FF, white = 0xFFFFFFFF, blue = 0x0000FFFF;
    ASSERT_TRUE(Near(At(Frame(), 50, 150), white));

    a->color = Color(0, 1, 0);
    EXPECT_TRUE(Near(At(Frame(), 50, 150), 0x00FF00FF)) << "colour";
    // The colour has to go back to white first, because it multiplies the sprite: green times the
    // red sprite would come out black.
    a->color = Color::White();
    a->SetSprite(Sprite::FromTexture(Texture2D::FromImage(engine::Image(8, 8, 0xFF0000FFu)), 100.f));
    EXPECT_TRUE(Near(At(Frame(), 50, 150), 0xFF0000FF)) << "sprite";
    a->rectTransform()->SetAnchoredPosition({-50, -50});
    // One picture serves both checks: the new place must be painted and the old one cleared, which
    // are separate things when only changed parts are drawn again.
    engine::Image f = Frame();
    EXPECT_TRUE(Near(At(f, 50, 50), 0xFF0000FF)) << "position";
    EXPECT_TRUE(Near(At(f, 50, 150), black)) << "position";

    // The red square is counted along with the label's letters. It stays the same in both frames,
    // so the growth checked below comes from the longer text alone.
    const int before = testing_support::PixelsNear(Frame(), 0xFF0000, 40);
    label->text = "Hi there";
    EXPECT_GT(testing_support::PixelsNear(Frame(), 0xFF0000, 40), before + 40) << "text";

    // The mask clips to the panel's own rect, 70..130 on screen, so the blue child at 145..175
    // vanishes entirely. Switching the mask off must bring it back, although the child itself was
    // never touched.
    auto* mask = panel->gameObject()->AddComponent<RectMask>();
    EXPECT_TRUE(Near(At(Frame(), 160, 100), black)) << "mask added";
    mask->SetEnabled(false);
    EXPECT_TRUE(Near(At(Frame(), 160, 100), blue)) << "mask off";
    // A graphic can be hidden by disabling the component or by deactivating its object. Both ways
    // are tried, in both directions, as each is a separate change the canvas has to notice.
    b->SetEnabled(false);
    EXPECT_TRUE(Near(At(Frame(), 160, 100), black)) << "graphic off";
    b->SetEnabled(true);
    EXPECT_TRUE(Near(At(Frame(), 160, 100), blue)) << "graphic on";
    b->gameObject()->SetActive(false);
    EXPECT_TRUE(Near(At(Frame(), 160, 100), black)) << "object off";
    b->gameObject()->SetActive(true);
    EXPECT_TRUE(Near(At(Frame(), 160, 100), blue)) << "object on";

    auto* c = ImageAt({0, 60}, {30, 30}, Color(1, 1, 0)); // screen 85..115, 145..175
    EXPECT_TRUE(Near(At(Frame(), 100, 160), 0xFFFF00FF)) << "child added";
    DestroyImmediate(c->gameObject());
    EXPECT_TRUE(Near(At(Frame(), 100, 160), black)) << "child removed";
    // This child hangs under the panel and not the canvas, so the removal happens a level deeper.
    // The mask there is still disabled, so it does not clip the square.
    auto* d = ImageAt({0, 60}, {30, 30}, Color(1, 1, 0), panel->transform());
    Frame();
    Destroy(d->gameObject()); // gone at the end of the frame it is destroyed in
    // The child may still be drawn in this frame, so the check waits for the next one.
    Frame();
    EXPECT_TRUE(Near(At(Frame(), 100, 160), black)) << "child destroyed";

    // The copy takes the effect's colour times the sprite's red.
    ASSERT_TRUE(Near(At(Frame(), 80, 20), black));
    auto* shadow = a->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = Color(1, 0, 1, 1);
    // The square now covers 30..70 both ways, so its copy, moved 15 right and 15 down, covers x
    // 45..85 and y 15..55. Pixel (80, 20) is in the copy, beside the square and left of the label,
    // which starts at x 85.
    shadow->effectDistance = {15, -15};
    EXPECT_TRUE(Near(At(Frame(), 80, 20), 0xFF0000FF)) << "effect added";
    DestroyImmediate(shadow);
    EXPECT_TRUE(Near(At(Frame(), 80, 20), black)) << "effect removed";
    a->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(Near(At(Frame(), 50, 50), black)) << "group added";
}

TEST_F(UiRenderFixture, ASpriteMeshLeavesOutTheClearCornersOfARoundPictureAndDrawsTheSamePixels) {
    // A soft-edged disc in the middle of clear texels, drawn scaled (filtered) over a striped backdrop.
    engine::Image disc(64, 64, 0x00000000);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The centre is 31.5 because texel indices run from 0 to 63, which makes the disc
            // symmetrical.
            const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f);
            // Alpha is full up to 23 texels from the centre and falls to zero at 24; at 23.5 it is
            // 0.5, stored as 127. Texels further out are never written and stay fully clear.
            const float a = std::clamp(24.f - d, 0.f, 1.f);
            if (a > 0) disc.SetPixel(x, y, 0xFF802000u | static_cast<uint32_t>(a * 255));
        }
    auto sprite = Sprite::FromTexture(Texture2D::FromImage(disc), 100.f);
    for (int i = 0; i < 4; ++i) ImageAt({-75.f + 50.f * static_cast<float>(i), 0}, {25, 200}, Color(0.1f * i, 0.8f, 0.3f));
    // The odd size and offset keep texels from lining up with pixels: 64 texels are spread over
    // 151 by 133. A mesh whose texture coordinates were slightly off would then show in the
    // filtered edge.
    auto* img = ImageAt({3, -2}, {151, 133}, Color::White());
    img->SetSprite(sprite);
    const engine::Image plain = Frame();
    const int plainTriangles = RenderSystem::Get()->frameStats().triangles;
    img->useSpriteMesh = true;
    const engine::Image banded = Frame();
    // The plain rect is the cheapest shape, so a higher count proves the sprite mesh was really
    // used. Without this check the pixel comparison could pass by comparing two plain frames.
    EXPECT_GT(RenderSystem::Get()->frameStats().triangles, plainTriangles);
    ASSERT_EQ(plain.pixels.size(), banded.pixels.size());
    int differ = 0;
    for (size_t p = 0; p < plain.pixels.size(); ++p) {
        const int d = std::abs(static_cast<int>(plain.pixels[p]) - static_cast<int>(banded.pixels[p]));
        EXPECT_LE(d, 1) << p;
        differ += d != 0;
    }
    // Single steps of difference are allowed for rounding, but only in fewer than 40 values of the
    // whole frame, so even a faint seam along the mesh would fail.
    EXPECT_LT(differ, 40);
    // A picture with nothing clear to leave out keeps its plain rect.
    img->SetSprite(Sprite::FromTexture(Texture2D::FromImage(engine::Image(16, 16, 0xFF0000FFu)), 100.f));
    Frame();
    // useSpriteMesh is still on, so an equal count means the rect was chosen because of the
    // picture. The counts belong to the last frame drawn, hence the Frame() call whose picture is
    // dropped.
    EXPECT_EQ(RenderSystem::Get()->frameStats().triangles, plainTriangles);
}

TEST_F(UiRenderFixture, FilledImagesCoverTheExpectedPart) {
    struct Case {
        ui::Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vec2 filled, empty;
    };
    // The image covers 50..150 both ways, and each case names one pixel that must be filled and
    // one that must not. A horizontal fill of 0.3 is 30 pixels wide: from origin 0 it covers x
    // 50..80, so 65 is lit and 120 is not; from origin 1 it covers 120..150, so 140 is lit and 80
    // is not.
    const Case cases[] = {
        // From the bottom clockwise, half a turn covers the left half.
        {ui::Image::FillMethod::Radial360, 0, true, 0.5f, {60, 100}, {140, 100}},
        {ui::Image::FillMethod::Radial360, 0, false, 0.5f, {140, 100}, {60, 100}},
        {ui::Image::FillMethod::Radial360, 2, true, 0.25f, {140, 140}, {60, 140}},
        {ui::Image::FillMethod::Horizontal, 0, true, 0.3f, {65, 100}, {120, 100}},
        {ui::Image::FillMethod::Horizontal, 1, true, 0.3f, {140, 100}, {80, 100}},
        {ui::Image::FillMethod::Vertical, 0, true, 0.5f, {100, 70}, {100, 130}},
        {ui::Image::FillMethod::Radial180, 0, true, 0.5f, {70, 110}, {130, 110}},
        {ui::Image::FillMethod::Radial90, 0, true, 0.5f, {70, 130}, {130, 70}},
    };
    auto* img = ImageAt({0, 0}, {100, 100}, Color(1, 1, 0));
    img->type = ui::Image::Type::Filled;
    for (const Case& c : cases) {
        // One image serves all cases, so every fill field is written each time; a field left out
        // would keep the value of the case before.
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        engine::Image f = Frame();
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        EXPECT_TRUE(Near(At(f, int(c.filled.x), int(c.filled.y)), 0xFFFF00FF));
        EXPECT_TRUE(Near(At(f, int(c.empty.x), int(c.empty.y)), 0x000000FF));
    }
}

TEST_F(UiRenderFixture, TextShowsInItsColourInsideItsRect) {
    auto* rt = Node("label", nullptr, {0, 0}, {180, 60});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = "Hello <color=#00FF00>you</color>";
    text->fontSize = 30;
    text->color = Color(1, 0, 0);
    text->alignment = TextAnchor::MiddleCenter;
    engine::Image f = Frame();
    // Soft letter edges blend with the background and fall outside the tolerance of 40, so only
    // solid pixels count. The limits below are therefore low floors and not expected totals.
    int red = testing_support::PixelsNear(f, 0xFF0000, 40);
    int green = testing_support::PixelsNear(f, 0x00FF00, 40);
    EXPECT_GT(red, 150);
    // The loop below leaves four pixels of slack above and below the rect, so rows 66..134 are not
    // checked.
    EXPECT_GT(green, 80);
    // Nothing lands outside the rect (x 10..190, y 70..130).
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (y < 66 || y > 134) ASSERT_TRUE(Near(At(f, x, y), 0x000000FF)) << x << "," << y;
}

TEST_F(UiRenderFixture, BestFitShrinksLongTextIntoItsRect) {
    auto* rt = Node("label", nullptr, {0, 0}, {120, 40});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text = "A rather long line of words";
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 6;
    text->resizeTextMaxSize = 60;
    Frame();
    // The fitted size is read after Frame(), which lays the text out. It must come down far from
    // the maximum of 60 but may not pass the minimum of 6.
    EXPECT_LT(text->cachedFontSize(), 20);
    EXPECT_GE(text->cachedFontSize(), 6);
}

TEST_F(UiRenderFixture, CanvasGroupAlphaAndShadowMultiply) {
    auto* panel = Node("panel", nullptr, {0, 0}, {200, 200});
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    ImageAt({-50, 0}, {60, 60}, Color::White(), panel);
    auto* lone = ImageAt({50, 0}, {60, 60}, Color::White());
    auto* shadow = lone->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = Color(0, 0, 1, 1);
    // The image covers x 120..180 and y 70..130, its shadow x 130..190 and y 60..120. Pixel (185,
    // 65) is therefore in the shadow only, while (150, 100) lies in both and must show the image
    // on top.
    shadow->effectDistance = {10, -10};
    engine::Image f = Frame();
    EXPECT_TRUE(Near(At(f, 50, 100), 0x808080FF, 4));
    EXPECT_TRUE(Near(At(f, 150, 100), 0xFFFFFFFF));
    // The shadow peeks out below and to the right.
    EXPECT_TRUE(Near(At(f, 185, 65), 0x0000FFFF));
}

TEST_F(UiRenderFixture, NestedCanvasGroupsMultiplyUpToOneThatIgnoresItsParents) {
    // Above the canvas too: a group on an object holding it.
    auto* holder = GameObject::Create("holder");
    holder->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
    canvas->transform()->SetParent(holder->transform(), false);
    auto* outer = Node("outer", nullptr, {0, 0}, {200, 200});
    outer->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* inner = Node("inner", outer->transform(), {0, 0}, {200, 200});
    inner->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // A second, disabled group on the same object must not count. If it did, the first image would
    // have a tenth of its expected alpha, 0.0225 in place of 0.225.
    auto* off = inner->gameObject()->AddComponent<CanvasGroup>();
    off->SetAlpha(0.1f);
    off->SetEnabled(false);
    auto* alone = Node("alone", outer->transform(), {0, 0}, {200, 200});
    auto* ignoring = alone->gameObject()->AddComponent<CanvasGroup>();
    ignoring->SetAlpha(0.8f);
    ignoring->ignoreParentGroups = true;
    auto* a = ImageAt({-60, 0}, {40, 40}, Color::White(), inner->transform());
    auto* b = ImageAt({0, 0}, {40, 40}, Color::White(), alone->transform());
    auto* c = ImageAt({60, 0}, {40, 40}, Color::White(), outer->transform());
    const struct {
        ui::Image* image;
        int x;
        // The first image multiplies holder, outer and inner: 0.9 * 0.5 * 0.5 = 0.225. The second
        // stops at its own group's 0.8, which drops outer and holder alike. The third takes holder
        // and outer, 0.45.
        float alpha;
    } cases[] = {{a, 40, 0.9f * 0.25f}, {b, 100, 0.8f}, {c, 160, 0.9f * 0.5f}};
    engine::Image f = Frame();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.x);
        EXPECT_NEAR(k.image->EffectiveColor().a, k.alpha, 1e-6f);
        // White at this alpha over black gives the same grey in all three channels: 0.225 * 255 =
        // 57.4 becomes 57. The low byte stays 0xFF because the frame itself is opaque.
        const auto v = static_cast<uint32_t>(std::lround(k.alpha * 255));
        EXPECT_TRUE(Near(At(f, k.x, 100), v << 24 | v << 16 | v << 8 | 0xFF, 1));
    }
}

TEST_F(UiRenderFixture, RectMaskClipsChildrenStraightOrRotated) {
    auto* mask = Node("mask", nullptr, {0, 0}, {100, 100});
    mask->gameObject()->AddComponent<RectMask>();
    // The child is far larger than the mask, so it fills the mask's area even when both are
    // turned, and any black pixel is due to clipping.
    ImageAt({0, 0}, {300, 300}, Color(1, 0, 0), mask);
    engine::Image f = Frame();
    EXPECT_TRUE(Near(At(f, 100, 100), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 52, 148), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 45, 100), 0x000000FF));
    EXPECT_TRUE(Near(At(f, 155, 155), 0x000000FF));
    // Turned 45 degrees the mask is a diamond: its box's corners fall outside.
    mask->SetLocalEulerAngles({0, 0, 45});
    f = Frame();
    EXPECT_TRUE(Near(At(f, 100, 100), 0xFF0000FF));
    // The diamond reaches 50 * sqrt(2), about 70.7 pixels, from the centre. This pixel is 65 up,
    // inside the diamond but outside the unturned box; (55, 55) is the reverse, as 45 + 45 = 90 is
    // more than 70.7.
    EXPECT_TRUE(Near(At(f, 100, 165), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 55, 55), 0x000000FF));
    EXPECT_TRUE(Near(At(f, 145, 145), 0x000000FF));
}

TEST_F(UiRenderFixture, AMaskBesideTheScreenDrawsNothingUnderItAndItsChildrenShowTheFrameItComesIn) {
    // A panel waiting beside the screen: its tiles are not drawn at all, and the frame it slides in they show.
    auto* mask = Node("mask", nullptr, {400, 0}, {100, 100});
    mask->gameObject()->AddComponent<RectMask>();
    for (int i = 0; i < 5; ++i) ImageAt({-40.f + 20.f * static_cast<float>(i), 0}, {15, 15}, Color(1, 0, 0), mask);
    ImageAt({0, 0}, {20, 20}, Color(0, 1, 0));
    engine::Image f = Frame();
    // The mask covers x 450..550 on a 200-pixel screen, so only the green square may cost a quad.
    // After the move all five tiles count as well, making six.
    EXPECT_EQ(RenderSystem::Current()->frameStats().quads, 1);
    EXPECT_TRUE(Near(At(f, 100, 100), 0x00FF00FF));
    mask->SetAnchoredPosition({0, 40});
    f = Frame();
    EXPECT_EQ(RenderSystem::Current()->frameStats().quads, 6);
    EXPECT_TRUE(Near(At(f, 100 + 40, 140), 0xFF0000FF));
    // Half in, the part inside shows.
    mask->SetAnchoredPosition({140, 40});
    f = Frame();
    // The mask now starts at x 190 and its first tile covers 192.5..207.5, so the screen's edge
    // cuts that tile and x 195 is in the visible part.
    EXPECT_TRUE(Near(At(f, 195, 140), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 100, 100), 0x00FF00FF));
}

TEST_F(UiRenderFixture, AnchoredCornersFollowTheScreenShape) {
    auto* rt = Node("corner", nullptr, {0, 0}, {40, 40}, {1, 1});
    rt->SetPivot({1, 1});
    rt->gameObject()->AddComponent<ui::Image>()->color = Color(0, 1, 0);
    auto* bar = Node("bar", nullptr, {0, 0}, {0, 20}, {0, 0});
    // Anchors spread over the full width with a size delta of 0 make the bar as wide as the
    // canvas, whatever the screen. Its height is the plain 20, measured up from the bottom edge by
    // the pivot.
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    bar->gameObject()->AddComponent<ui::Image>()->color = Color(0, 0, 1);
    for (auto size : {std::pair{200, 200}, std::pair{320, 160}}) {
        Screen::SetResolution(size.first, size.second);
        engine::Image f = Frame();
        int w = size.first, h = size.second;
        ASSERT_EQ(f.width, w);
        EXPECT_TRUE(Near(At(f, w - 5, h - 5), 0x00FF00FF));
        EXPECT_TRUE(Near(At(f, w - 35, h - 35), 0x00FF00FF));
        EXPECT_TRUE(Near(At(f, w - 45, h - 45), 0x000000FF));
        EXPECT_TRUE(Near(At(f, 3, 10), 0x0000FFFF));
        EXPECT_TRUE(Near(At(f, w - 3, 10), 0x0000FFFF));
        EXPECT_TRUE(Near(At(f, w / 2, 25), 0x000000FF));
    }
}

TEST_F(UiRenderFixture, OverlayCanvasDrawsAboveSpritesAndCameraCanvasSortsAmongThem) {
    AddSprite(Solid(0xFF0000FF, 200), {0, 0, 0}, "Overlay", 1000);
    ImageAt({-50, 0}, {60, 60}, Color(0, 1, 0));
    auto* go = GameObject::Create("World Canvas");
    auto* worldCanvas = go->AddComponent<Canvas>();
    worldCanvas->renderMode = RenderMode::ScreenSpaceCamera;
    worldCanvas->worldCamera = camera;
    worldCanvas->sortingLayerName = "Default";
    worldCanvas->sortingOrder = 5;
    auto* rt = GameObject::Create("blue", go->transform())->AddComponent<RectTransform>();
    rt->SetSizeDelta({60, 60});
    rt->SetAnchoredPosition({50, 0});
    rt->gameObject()->AddComponent<ui::Image>()->color = Color(0, 0, 1);
    // Behind the red overlay-layer sprite: hidden.
    engine::Image f = Frame();
    // The overlay canvas wins over a sprite at order 1000 without any sorting order of its own,
    // while the camera canvas, at order 5 in the default layer, is hidden.
    EXPECT_TRUE(Near(At(f, 50, 100), 0x00FF00FF));
    EXPECT_TRUE(Near(At(f, 150, 100), 0xFF0000FF));
    // Sorted above it: seen, through the camera at the canvas's pixel scale.
    worldCanvas->sortingLayerName = "Overlay";
    worldCanvas->sortingOrder = 2000;
    f = Frame();
    EXPECT_TRUE(Near(At(f, 150, 100), 0x0000FFFF));
    EXPECT_TRUE(Near(At(f, 150, 125), 0x0000FFFF));
    // The blue square is 60 pixels high, y 70..130, so 125 is inside and 135 shows the sprite
    // again. Together the two pixels check the scale as well as the order.
    EXPECT_TRUE(Near(At(f, 150, 135), 0xFF0000FF));
}

TEST_F(UiRenderFixture, ShapesAreRoundAndWipeWithTheirFill) {
    auto* circle = Node("circle", nullptr, {-50, 0}, {80, 80})->gameObject()->AddComponent<FilledCircle>();
    circle->color = Color(1, 1, 0);
    circle->radius = 40;
    auto* box = Node("box", nullptr, {50, 0}, {80, 80})->gameObject()->AddComponent<RoundedRect>();
    box->color = Color(0, 1, 1);
    box->cornerRadius = 20;
    engine::Image f = Frame();
    EXPECT_TRUE(Near(At(f, 50, 100), 0xFFFF00FF));
    EXPECT_TRUE(Near(At(f, 50, 135), 0xFFFF00FF));
    EXPECT_TRUE(Near(At(f, 14, 64), 0x000000FF)); // outside the disc, inside its box
    EXPECT_TRUE(Near(At(f, 150, 100), 0x00FFFFFF));
    EXPECT_TRUE(Near(At(f, 150, 138), 0x00FFFFFF)); // straight edge
    // The corner's arc is centred on (130, 80) with radius 20. This pixel is 18 off both ways,
    // about 25.5 away, and is cut; (120, 70) is about 14.1 away and stays filled.
    EXPECT_TRUE(Near(At(f, 112, 62), 0x000000FF));  // the corner is cut round
    EXPECT_TRUE(Near(At(f, 120, 70), 0x00FFFFFF));
    circle->fillAmount = 0.5f;
    f = Frame();
    // At half fill the edge lies between 15 and 25 pixels above the centre. That fits half the
    // radius, 20, and rules out a fill up to half the height, which would end at y 100.
    EXPECT_TRUE(Near(At(f, 50, 115), 0xFFFF00FF));
    EXPECT_TRUE(Near(At(f, 50, 125), 0x000000FF));
}
