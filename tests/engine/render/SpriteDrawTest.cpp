#include "RenderFixture.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SpriteMask.h"

using namespace engine;

TEST_F(RenderFixture, TintAndAlphaBlendOverTheBackground) {
    camera->backgroundColor = Color(0, 0, 1);
    auto* r = AddSprite(Solid(0xFFFFFFFF), {0, 0, 0});
    r->color = Color(1, 0, 0, 0.5f);
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0x800080FF));
    // Alpha of the texture itself multiplies with the tint's.
    r->sprite = Solid(0x00FF0080);
    r->color = Color(1, 1, 1, 1);
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0x00807FFF));
    r->color = Color(1, 1, 1, 0);
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0x0000FFFF));
}

TEST_F(RenderFixture, FilteredEdgesDoNotDarken) {
    // White next to a transparent black texel, stretched: halfway the coverage is half white over blue,
    // never the grey a straight-alpha blend of the black texel would give.
    camera->backgroundColor = Color(0, 0, 1);
    Image img(2, 1);
    img.SetPixel(0, 0, 0xFFFFFFFF);
    img.SetPixel(1, 0, 0x00000000);
    auto tex = Texture2D::FromImage(img);
    auto* r = AddSprite(Sprite::FromTexture(tex, 1.f), {0, 0, 0});
    r->transform()->SetLocalScale({1.f, 100.f, 1});
    Image frame = Frame();
    // The sprite is 2 units wide: texel centres at x = 50 and 150 px; the midpoint is x = 100.
    uint32_t mid = At(frame, 100, 100);
    EXPECT_TRUE(Near(mid, 0x8080FFFF, 6));
}

TEST_F(RenderFixture, FlipMirrorsAroundThePivot) {
    Image img(2, 1);
    img.SetPixel(0, 0, 0xFF0000FF);
    img.SetPixel(1, 0, 0x00FF00FF);
    auto tex = Texture2D::FromImage(img);
    tex->SetFilterMode(FilterMode::Point);
    auto* r = AddSprite(Sprite::FromTexture(tex, 1.f), {0, 0, 0});
    r->transform()->SetLocalScale({0.5f, 0.5f, 1});
    Image a = Frame();
    EXPECT_TRUE(Near(At(a, 75, 100), 0xFF0000FF));
    EXPECT_TRUE(Near(At(a, 125, 100), 0x00FF00FF));
    r->flipX = true;
    Image b = Frame();
    EXPECT_TRUE(Near(At(b, 75, 100), 0x00FF00FF));
    EXPECT_TRUE(Near(At(b, 125, 100), 0xFF0000FF));
    EXPECT_FLOAT_EQ(r->bounds().center.x, 0.f);
}

TEST_F(RenderFixture, SlicedSpriteKeepsItsBordersAtAnySize) {
    // 30 px square: a 10 px red frame around green, sliced to 150 x 100 px.
    Image img(30, 30, 0xFF0000FF);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) img.SetPixel(x, y, 0x00FF00FF);
    auto tex = Texture2D::FromImage(img);
    tex->SetFilterMode(FilterMode::Point);
    auto sprite = Sprite::Create(tex, {0, 0, 30, 30}, {0.5f, 0.5f}, 100.f, {10, 10, 10, 10});
    auto* r = AddSprite(sprite, {0, 0, 0});
    r->drawMode = SpriteDrawMode::Sliced;
    r->size = {1.5f, 1.0f};
    Image f = Frame();
    // The rect spans x 25..175, y 50..150.
    EXPECT_TRUE(Near(At(f, 30, 55), 0xFF0000FF));   // corner
    EXPECT_TRUE(Near(At(f, 33, 100), 0xFF0000FF));  // left border, 8 px in
    EXPECT_TRUE(Near(At(f, 37, 100), 0x00FF00FF));  // 12 px in: already the middle
    EXPECT_TRUE(Near(At(f, 100, 100), 0x00FF00FF));
    EXPECT_TRUE(Near(At(f, 168, 144), 0xFF0000FF)); // opposite corner
    EXPECT_TRUE(Near(At(f, 20, 100), 0x000000FF));  // outside
    auto b = r->bounds();
    EXPECT_NEAR(b.size().x, 1.5f, 1e-5f);
    EXPECT_NEAR(b.size().y, 1.0f, 1e-5f);

    // Tiled: the middle repeats at its natural 10 px instead of stretching, so a red band shows
    // nowhere inside, while the frame stays.
    r->drawMode = SpriteDrawMode::Tiled;
    f = Frame();
    EXPECT_TRUE(Near(At(f, 33, 100), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 100, 100), 0x00FF00FF));
}

TEST_F(RenderFixture, MaskShowsInsideOrOutsideOnly) {
    auto* maskGo = GameObject::Create("mask");
    maskGo->transform()->SetPosition({0.5f, 0, 0}); // covers x 100..200, y 50..150
    auto* mask = maskGo->AddComponent<SpriteMask>();
    mask->sprite = Solid(0xFFFFFFFF);
    auto* r = AddSprite(Solid(0xFF0000FF, 200), {0, 0, 0});
    r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 150, 100), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 50, 100), 0x000000FF));
    EXPECT_TRUE(Near(At(f, 150, 170), 0x000000FF));

    r->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    f = Frame();
    EXPECT_TRUE(Near(At(f, 150, 100), 0x000000FF));
    EXPECT_TRUE(Near(At(f, 50, 100), 0xFF0000FF));

    r->maskInteraction = SpriteMaskInteraction::None;
    EXPECT_TRUE(Near(At(Frame(), 150, 100), 0xFF0000FF));
}

// The screen's depth-stencil buffer exists only once a mask is drawn; let go (as a screen unloads), the
// next mask makes it again, clear, and draws as before.
TEST_F(RenderFixture, TheScreensStencilIsMadeByItsFirstMaskAndAgainAfterBeingLetGo) {
    GraphicsDevice::ReleaseStencilTwins();
    const uint32_t screen = GraphicsDevice::Instance()->screenFramebuffer();
    auto* r = AddSprite(Solid(0xFF0000FF, 200), {0, 0, 0});
    EXPECT_TRUE(Near(At(Frame(), 150, 100), 0xFF0000FF));
    EXPECT_EQ(GraphicsDevice::MadeStencilTwin(screen), screen);

    auto* maskGo = GameObject::Create("mask");
    maskGo->transform()->SetPosition({0.5f, 0, 0}); // covers x 100..200, y 50..150
    maskGo->AddComponent<SpriteMask>()->sprite = Solid(0xFFFFFFFF);
    r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 150, 100), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 50, 100), 0x000000FF));
    EXPECT_NE(GraphicsDevice::MadeStencilTwin(screen), screen);

    EXPECT_EQ(GraphicsDevice::ReleaseStencilTwins(), static_cast<size_t>(200 * 200 * 4));
    EXPECT_EQ(GraphicsDevice::MadeStencilTwin(screen), screen);
    maskGo->transform()->SetPosition({-0.5f, 0, 0}); // x 0..100
    f = Frame();
    EXPECT_TRUE(Near(At(f, 50, 100), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 150, 100), 0x000000FF));
}

// The screen's stencil is cleared only when a mask may have left something in it: a mask from an earlier
// frame never shows through in a later one, moved or gone, with frames without masks between them.
TEST_F(RenderFixture, AMaskOfAnEarlierFrameLeavesNothingBehind) {
    auto* maskGo = GameObject::Create("mask");
    maskGo->transform()->SetPosition({0.5f, 0, 0}); // covers x 100..200, y 50..150
    maskGo->AddComponent<SpriteMask>()->sprite = Solid(0xFFFFFFFF);
    auto* r = AddSprite(Solid(0xFF0000FF, 200), {0, 0, 0});
    r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    EXPECT_TRUE(Near(At(Frame(), 150, 100), 0xFF0000FF));

    maskGo->SetActive(false);
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 150, 100), 0x000000FF));
    EXPECT_TRUE(Near(At(f, 50, 100), 0x000000FF));
    r->maskInteraction = SpriteMaskInteraction::None;
    EXPECT_TRUE(Near(At(Frame(), 150, 100), 0xFF0000FF));

    // Back elsewhere after frames without it: only its new place shows.
    maskGo->transform()->SetPosition({-0.5f, 0, 0}); // x 0..100
    maskGo->SetActive(true);
    r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    f = Frame();
    EXPECT_TRUE(Near(At(f, 50, 100), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 150, 100), 0x000000FF));
}

TEST_F(RenderFixture, MeshesMeetMasksAndShareTheirMaterialsColour) {
    auto* maskGo = GameObject::Create("mask");
    maskGo->transform()->SetPosition({0.5f, 0, 0}); // covers x 100..200, y 50..150
    maskGo->AddComponent<SpriteMask>()->sprite = Solid(0xFFFFFFFF);
    auto material = Material::Create("Liquid");
    material->color = Color(0, 0, 1);
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-1, 0.5f, 0}, {1, 0.5f, 0}, {-1, -1, 0}, {1, -1, 0}};
    mesh->triangles = {0, 1, 3, 3, 2, 0};
    std::vector<MeshRenderer*> segments;
    for (int i = 0; i < 2; ++i) {
        auto* r = GameObject::Create("segment")->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material = material;
        r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
        segments.push_back(r);
    }
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 150, 120), 0x0000FFFF));
    EXPECT_TRUE(Near(At(f, 50, 120), 0x000000FF)); // outside the mask
    // The mesh rewritten in place (its top raised) and the shared colour changed, as a liquid does.
    mesh->vertices[0].y = mesh->vertices[1].y = 0.9f;
    material->color = Color(1, 0, 0);
    f = Frame();
    EXPECT_TRUE(Near(At(f, 150, 60), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 150, 120), 0xFF0000FF));
}

TEST_F(RenderFixture, MaskWithRangeAffectsOnlyThatRange) {
    auto* maskGo = GameObject::Create("mask");
    maskGo->transform()->SetPosition({0.5f, 0, 0});
    auto* mask = maskGo->AddComponent<SpriteMask>();
    mask->sprite = Solid(0xFFFFFFFF);
    mask->isCustomRangeActive = true;
    mask->backSortingLayerID = SortingLayer::NameToID("Midground");
    mask->frontSortingLayerID = SortingLayer::NameToID("Foreground");
    auto* inRange = AddSprite(Solid(0xFF0000FF, 200), {0, 0, 0}, "Foreground", 0);
    inRange->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 150, 100), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 50, 100), 0x000000FF));
    // Past the front of the range no mask applies, so "inside" shows nowhere.
    inRange->SetSortingLayerName("Overlay");
    f = Frame();
    EXPECT_TRUE(Near(At(f, 150, 100), 0x000000FF));
    // At the back layer itself the range has not begun yet.
    inRange->SetSortingLayerName("Midground");
    EXPECT_TRUE(Near(At(Frame(), 150, 100), 0x000000FF));
}

TEST_F(RenderFixture, MaterialMaskTextureShineAndAdditive) {
    camera->backgroundColor = Color(0, 0, 1);
    auto* r = AddSprite(Solid(0x808080FF, 200), {0, 0, 0});
    auto mat = Material::Create("fx");
    Image maskImg(2, 1);
    maskImg.SetPixel(0, 0, 0xFFFFFFFF);
    maskImg.SetPixel(1, 0, 0xFFFFFF00);
    auto maskTex = Texture2D::FromImage(maskImg);
    maskTex->SetFilterMode(FilterMode::Point);
    mat->SetTexture("_MaskTex", maskTex);
    r->material = mat;
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 50, 100), 0x808080FF));
    EXPECT_TRUE(Near(At(f, 150, 100), 0x0000FFFF)); // masked out

    mat->maskTexture.reset();
    mat->SetFloat("_ShineLocation", 0.25f);
    EXPECT_FLOAT_EQ(mat->GetFloat("_ShineLocation"), 0.25f);
    f = Frame();
    auto red = [](uint32_t p) { return static_cast<int>(p >> 24); };
    EXPECT_GT(red(At(f, 50, 100)), red(At(f, 150, 100)) + 40); // the band lights the left quarter
    EXPECT_TRUE(Near(At(f, 150, 100), 0x808080FF));

    mat->shineEnabled = false;
    mat->blend = BlendMode::Additive;
    r->color = Color(1, 0, 0);
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0x8000FFFF));
}

TEST_F(RenderFixture, MaterialInstancesAreCopiedOnFirstUse) {
    auto shared = Material::Create("glow");
    auto* a = AddSprite(Solid(0xFFFFFFFF), {0, 0, 0});
    auto* b = AddSprite(Solid(0xFFFFFFFF), {0, 0, 0});
    a->material = b->material = shared;
    a->materialInstance().SetFloat("_ShineLocation", 0.5f);
    EXPECT_NE(a->material, shared);
    EXPECT_EQ(b->material, shared);
    EXPECT_FALSE(shared->shineEnabled);
    Material* first = &a->materialInstance();
    EXPECT_EQ(first, &a->materialInstance()); // made once
    EXPECT_FLOAT_EQ(first->GetFloat("_ShineLocation"), 0.5f);
    auto* c = AddSprite(Solid(0xFFFFFFFF), {0, 0, 0});
    c->materialInstance().color = Color(1, 0, 0); // from nothing: a default material
    EXPECT_EQ(c->material->color, Color(1, 0, 0));
}

TEST_F(RenderFixture, BadInputIsLoggedAndDrawsNothingOrASoundDefault) {
    LogCapture log;
    // A sprite without a texture draws white; an empty image is a 1x1 transparent texture.
    auto* noTexture = AddSprite(Sprite::Create(nullptr, {0, 0, 10, 10}, {0.5f, 0.5f}, 0.f), {0, 0, 0});
    EXPECT_TRUE(log.Contains("pixels per unit"));
    AddSprite(Sprite::FromTexture(Texture2D::FromImage(Image())), {0.5f, 0.5f, 0});
    auto* sliced = AddSprite(Solid(0xFF0000FF), {0, 0, 0});
    sliced->drawMode = SpriteDrawMode::Sliced;
    sliced->size = {-1, 0}; // nothing to draw
    auto rt = RenderTexture::Create(0, -5);
    EXPECT_TRUE(log.Contains("positive size"));
    EXPECT_EQ(rt->width(), 1);
    auto tex = Texture2D::FromImage(Image(4, 4, 0xFF0000FF));
    tex->UpdateRegion(3, 3, Image(10, 10, 0x00FF00FF)); // clipped to the one texel left
    EXPECT_EQ(tex->GetPixel(3, 0), 0x00FF00FFu);
    tex->UpdateRegion(-20, -20, Image(2, 2, 0x0000FFFF)); // entirely outside
    EXPECT_EQ(tex->GetPixel(0, 3), 0xFF0000FFu);
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 100, 100), 0xFFFFFFFF)); // the texture-less sprite, white
    (void)noTexture;
}

TEST(TextureOpacity, KnownFromThePicturesAlphaAndKeptThroughEdits) {
    auto tex = Texture2D::FromImage(Image(4, 4, 0x336699FFu));
    EXPECT_TRUE(tex->opaque());
    tex->UpdateRegion(1, 1, Image(2, 2, 0xFF0000FFu)); // opaque paint keeps it opaque
    EXPECT_TRUE(tex->opaque());
    tex->UpdateRegion(3, 3, Image(1, 1, 0xFF0000FEu)); // one pixel short of opaque
    EXPECT_FALSE(tex->opaque());
    tex->UpdateRegion(3, 3, Image(1, 1, 0xFF0000FFu)); // painted back: still taken as not (never wrongly opaque)
    EXPECT_FALSE(tex->opaque());
    tex->SetImage(Image(2, 2, 0x000000FFu));
    EXPECT_TRUE(tex->opaque());
    EXPECT_FALSE(Texture2D::FromImage(Image(2, 2, 0xFFFFFF00u))->opaque());
    EXPECT_FALSE(Texture2D::FromImage(Image())->opaque());
}

TEST_F(RenderFixture, OpaquePicturesDrawnWithoutBlendingLookAsBlended) {
    // A filtered, turned and scaled opaque gradient over a soft translucent disc; the same drawn through
    // a white mask texture (which keeps blending on) gives the reference pixels.
    camera->backgroundColor = Color(0.2f, 0.4f, 0.8f, 1);
    Image disc(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            disc.SetPixel(x, y, 0xFF802000u | static_cast<uint32_t>((x * 8 + y * 3) & 255));
    AddSprite(Sprite::FromTexture(Texture2D::FromImage(disc), 20.f), {0.3f, 0.2f, 0}, "Default", 0);
    Image gradient(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            gradient.SetPixel(x, y, (static_cast<uint32_t>(x * 16) << 24) | (static_cast<uint32_t>(y * 16) << 16) | 0x4000FFu);
    auto picture = Texture2D::FromImage(gradient);
    ASSERT_TRUE(picture->opaque());
    auto* r = AddSprite(Sprite::FromTexture(picture, 12.f), {-0.1f, 0, 0}, "Default", 1);
    r->transform()->SetRotation(Quat::Euler(0, 0, 17));
    r->transform()->SetLocalScale({1.3f, 0.9f, 1});
    Image unblended = Frame();

    auto mat = Material::Create("plain through a mask");
    mat->SetTexture("_MaskTex", Texture2D::FromImage(Image(2, 2, 0xFFFFFFFFu)));
    r->material = mat;
    EXPECT_EQ(unblended.pixels, Frame().pixels);
    // A tint with alpha blends as before.
    r->material.reset();
    r->color = Color(1, 1, 1, 0.5f);
    EXPECT_NE(unblended.pixels, Frame().pixels);
}

TEST_F(RenderFixture, OpacityIsKnownWithoutDrawingADroppedPictureAgain) {
    auto picture = std::make_shared<const Image>(8, 8, 0x102030FFu);
    auto tex = Texture2D::FromShared(picture);
    int redraws = 0;
    tex->DropPictureAfterUpload([&] {
        ++redraws;
        return picture;
    });
    tex->Bind(0);
    ASSERT_FALSE(tex->holdsPicture());
    EXPECT_TRUE(tex->opaque());
    EXPECT_EQ(redraws, 0);
}

// A band of hills under open sky, with one lone speck high up: trimmed, it is drawn as column bands that
// show the same pixels as the whole quad (magnified and off the pixel grid, so filtering reaches the
// bands' edges), and a sprite with nothing to trim is left whole.
TEST_F(RenderFixture, ATrimmedSpriteShowsWhatTheWholeQuadShows) {
    camera->backgroundColor = Color(0.2f, 0.4f, 0.9f);
    Image hills(160, 120, 0);
    for (int x = 0; x < 160; ++x) {
        const float top = 20 + 60 * std::fabs(std::sin(static_cast<float>(x) / 25.f));
        for (int y = 0; y < 120; ++y) {
            const float fromBottom = 119.f - static_cast<float>(y);
            const float a = std::clamp(top - fromBottom, 0.f, 1.f); // a soft skyline
            if (a > 0) hills.SetPixel(x, y, 0x30A040FFu & (0xFFFFFF00u | static_cast<uint32_t>(a * 255)));
        }
    }
    hills.SetPixel(100, 3, 0xFFFFFFFF); // the speck, near the top
    auto sprite = Sprite::FromTexture(Texture2D::FromImage(hills), 100.f);
    auto* r = AddSprite(sprite, {0.05f, 0.03f, 0});
    r->transform()->SetLocalScale({1.1f, 1.1f, 1});
    const Image whole = Frame();

    auto trim = TrimSprite(*sprite);
    ASSERT_NE(trim, nullptr);
    EXPECT_LT(trim->coverage, 0.8f);
    sprite->SetTrim(trim);
    const Image trimmed = Frame();
    ASSERT_EQ(whole.pixels.size(), trimmed.pixels.size());
    int differ = 0, most = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i) {
        const int d = std::abs(static_cast<int>(whole.pixels[i]) - static_cast<int>(trimmed.pixels[i]));
        differ += d != 0;
        most = std::max(most, d);
    }
    EXPECT_LE(most, 1) << differ << " channels differ";
    // The speck's band reaches it: it shows, over the sky.
    bool speck = false;
    for (int y = 155; y < 175; ++y)
        for (int x = 117; x < 138; ++x) speck = speck || (At(trimmed, x, y) >> 24) > 0x90;
    EXPECT_TRUE(speck);

    EXPECT_EQ(TrimSprite(*Solid(0xFFFFFFFF)), nullptr);
}

// A hollow frame trimmed with a gap is drawn as its rim only, with the whole quad's pixels; without
// the gap its column bands reach from the bottom side to the top one.
TEST_F(RenderFixture, AHollowFrameTrimmedWithAGapIsDrawnAsItsRim) {
    camera->backgroundColor = Color(0.9f, 0.8f, 0.3f);
    Image frame(150, 100, 0);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 150; ++x) {
            const int edge = std::min({x, y, 149 - x, 99 - y});
            if (edge < 12) frame.SetPixel(x, y, edge < 2 ? 0x20408080u : 0x3050E0FFu);
        }
    auto sprite = Sprite::FromTexture(Texture2D::FromImage(frame), 100.f);
    auto* r = AddSprite(sprite, {0.03f, -0.02f, 0});
    r->transform()->SetLocalScale({1.2f, 1.2f, 1});
    const Image whole = Frame();

    auto plain = TrimSprite(*sprite);
    auto rim = TrimSprite(*sprite, 32, 0.8f, 8);
    ASSERT_NE(rim, nullptr);
    EXPECT_EQ(plain, nullptr); // every column band spans the whole height
    EXPECT_LT(rim->coverage, 0.5f);
    sprite->SetTrim(rim);
    const Image trimmed = Frame();
    ASSERT_EQ(whole.pixels.size(), trimmed.pixels.size());
    int most = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i) most = std::max(most, std::abs(static_cast<int>(whole.pixels[i]) - static_cast<int>(trimmed.pixels[i])));
    EXPECT_LE(most, 1);
}
