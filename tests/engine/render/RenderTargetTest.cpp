/*
 * Draws small scenes through the renderer and checks single pixels, for batching, camera
 * conversions, lines, trails, meshes, render textures, captures, blits and the sprite cache. A
 * test sets up components, calls the fixture's Frame to step and capture, then probes the image
 * with At, which counts rows from the bottom, or with Pixel, which counts them from the top.
 * SpriteCache keeps its source and sprites beyond one test, so the tests that call it clear it
 * first.
 */
#include "RenderFixture.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TrailRenderer.h"
#include "engine/anim/AnimationBindings.h"
#include "engine/assets/SpriteArt.h"
#include "support/TempDir.h"

using namespace engine;

TEST_F(RenderFixture, BatchingMergesRunsOfOneTexture) {
    auto a = Solid(0xFF0000FF, 10), b = Solid(0x00FF00FF, 10);
    // Ten different alphas: a sprite's colour does not split a batch, so 20 quads still take two
    // draws.
    for (int i = 0; i < 10; ++i) AddSprite(a, {0, 0, 0})->color = Color(1, 1, 1, 0.5f + i * 0.05f);
    for (int i = 0; i < 10; ++i) AddSprite(b, {0, 0, 0});
    Frame();
    EXPECT_EQ(RenderSystem::Current()->frameStats().drawCalls, 2);
    EXPECT_EQ(RenderSystem::Current()->frameStats().quads, 20);

    // Interleaved by order, the textures alternate and every sprite is its own run.
    int order = 0;
    // Sprites of a get orders 0, 2, .. 18 and those of b get 1, 3, .. 19, which relies on Objects
    // giving each group in one run. Drawn by order the two alternate, so nothing merges.
    for (auto& go : engine.world().Objects())
        if (auto* r = go->GetComponent<SpriteRenderer>()) r->sortingOrder = (r->sprite == a ? 0 : 1) + 2 * (order++ % 10);
    Frame();
    EXPECT_EQ(RenderSystem::Current()->frameStats().drawCalls, 20);
}

TEST_F(RenderFixture, CameraConversionsRoundTrip) {
    camera->orthographicSize = 2.5f;
    camera->transform()->SetPosition({3, -1, -10});
    Screen::SetResolution(320, 180);
    EXPECT_FLOAT_EQ(camera->aspect(), 320.f / 180.f);
    // The z passed in is the distance from the camera: 10 in front of z -10 is world z 0.
    Vec3 centre = camera->ViewportToWorldPoint({0.5f, 0.5f, 10});
    EXPECT_NEAR(centre.x, 3, 1e-4f);
    EXPECT_NEAR(centre.y, -1, 1e-4f);
    EXPECT_NEAR(centre.z, 0, 1e-4f);
    Vec3 corner = camera->ScreenToWorldPoint({0, 0, 10});
    // Half the view is 2.5 high and 2.5 * 320 / 180 = 4.44 wide, so the corner is near (-1.44,
    // -3.5).
    EXPECT_NEAR(corner.x, 3 - 2.5f * 320.f / 180.f, 1e-4f);
    EXPECT_NEAR(corner.y, -1 - 2.5f, 1e-4f);
    for (Vec3 s : {Vec3{0, 0, 10}, Vec3{320, 180, 10}, Vec3{17, 133, 10}}) {
        Vec3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(s));
        EXPECT_NEAR(back.x, s.x, 1e-3f);
        EXPECT_NEAR(back.y, s.y, 1e-3f);
        Vec3 vp = camera->ScreenToViewportPoint(s);
        EXPECT_NEAR(camera->WorldToViewportPoint(camera->ViewportToWorldPoint(vp)).x, vp.x, 1e-5f);
    }
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(RenderFixture, LineCoversItsWidthAndCapsRoundTheEnds) {
    auto* go = GameObject::Create("line");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{-0.5f, 0, 0}, {0.5f, 0, 0}});
    line->startWidth = line->endWidth = 0.2f;
    line->startColor = line->endColor = Color(1, 0, 0);
    Image f = Frame();
    // Half the width is 10 pixels, so rows 90..110 are covered: 108 is in, 113 is out. The line
    // starts at x 50, so x 45 stays black until a cap of radius 10 reaches it.
    EXPECT_TRUE(Near(At(f, 100, 100), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 100, 108), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 100, 113), 0x000000FF));
    EXPECT_TRUE(Near(At(f, 45, 100), 0x000000FF));
    line->numCapVertices = 8;
    f = Frame();
    EXPECT_TRUE(Near(At(f, 45, 100), 0xFF0000FF));
    // 8 and 7 pixels from the end at (50, 100), a distance of 10.6, just past the cap's radius.
    EXPECT_TRUE(Near(At(f, 42, 107), 0x000000FF)); // the cap is round, not square

    // A right-angle turn: round corners fill the outer corner, without them the mitre does.
    line->SetPositions({{-0.5f, 0, 0}, {0, 0, 0}, {0, 0.5f, 0}});
    line->numCapVertices = 0;
    line->startColor = Color(1, 0, 0);
    line->endColor = Color(0, 0, 1);
    f = Frame();
    // The mitre's tip is at (110, 90). This pixel is 11.3 from the joint, beyond a round corner's
    // 10, and lies about halfway along the line, where red and blue are even.
    EXPECT_TRUE(Near(At(f, 108, 92), 0x800080FF, 40)); // mitre corner, mid colour
    line->numCornerVertices = 6;
    f = Frame();
    EXPECT_TRUE(Near(At(f, 106, 94), 0x800080FF, 40));
    EXPECT_TRUE(Near(At(f, 109, 91), 0x000000FF)); // round: the mitre tip is gone
    EXPECT_TRUE(Near(At(f, 55, 100), 0xFF0000FF, 30)); // red at the start, blue at the end
    EXPECT_TRUE(Near(At(f, 100, 145), 0x0000FFFF, 30));

    // Translucent: every covered pixel of the joint is blended once, with or without round corners.
    line->startColor = line->endColor = Color(1, 1, 1, 0.5f);
    // White at alpha 0.5 over black gives 0x80; a pixel blended twice would reach 0xBF.
    for (int corners : {0, 6}) {
        line->numCornerVertices = corners;
        f = Frame();
        for (auto [x, y] : {std::pair{95, 105}, std::pair{100, 100}, std::pair{104, 96}, std::pair{93, 96}})
            EXPECT_TRUE(Near(At(f, x, y), 0x808080FF, 3)) << corners << " corners at " << x << "," << y;
    }
}

TEST_F(RenderFixture, TrailFollowsTheObjectAndFades) {
    auto* go = GameObject::Create("trail");
    go->transform()->SetPosition({-0.8f, 0, 0});
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->startWidth = trail->endWidth = 0.1f;
    trail->startColor = trail->endColor = Color(0, 1, 0);
    // Ten moves take 0.2 seconds, less than the trail's time of 0.5, so no point has expired when
    // the frame is taken.
    for (int i = 0; i < 10; ++i) {
        go->transform()->SetPosition({-0.8f + 0.1f * i, 0, 0});
        engine.Step(0.02f);
    }
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 50, 100), 0x00FF00FF, 10));
    EXPECT_GT(trail->positionCount(), 5);
    // Left alone longer than its time, the trail shrinks back to the object.
    engine.RunFor(1.f);
    EXPECT_LE(trail->positionCount(), 1);
    EXPECT_TRUE(Near(At(Frame(), 50, 100), 0x000000FF));
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RenderFixture, ASwitchedOffTrailKeepsItsPointsAndDrawsThemWhenBack) {
    auto* go = GameObject::Create("trail");
    auto* trail = go->AddComponent<TrailRenderer>();
    // Long enough that no point expires during the test. Each move of 0.08 is above the minimum
    // distance of 0.05, so 20 steps leave 20 points.
    trail->time = 1e6f;
    trail->minVertexDistance = 0.05f;
    trail->startWidth = trail->endWidth = 0.1f;
    trail->startColor = trail->endColor = Color(0, 1, 0);
    for (int i = 0; i < 20; ++i) {
        go->transform()->SetPosition({-0.8f + 0.08f * i, 0, 0});
        engine.Step(0.02f);
    }
    ASSERT_EQ(trail->positionCount(), 20);
    go->SetActive(false);
    engine.Step(0.02f);
    EXPECT_TRUE(Near(At(Frame(), 50, 100), 0x000000FF));
    go->SetActive(true);
    engine.Step(0.02f);
    // The object has not moved, so coming back adds no point either.
    EXPECT_EQ(trail->positionCount(), 20);
    EXPECT_TRUE(Near(At(Frame(), 50, 100), 0x00FF00FF, 10));
    // No frame runs between the two calls: the switching itself must not clear the points.
    trail->SetEnabled(false);
    trail->SetEnabled(true);
    EXPECT_EQ(trail->positionCount(), 20);
}

TEST_F(RenderFixture, MeshRendererDrawsItsTriangles) {
    auto* go = GameObject::Create("mesh");
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->mesh = std::make_shared<Mesh>();
    // Fills the half of the screen below the falling diagonal: (40, 40) is inside, (160, 160)
    // beyond it.
    mr->mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}};
    mr->mesh->colors = {Color(1, 1, 0), Color(1, 1, 0), Color(1, 1, 0)};
    mr->mesh->triangles = {0, 1, 2};
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 40, 40), 0xFFFF00FF));
    EXPECT_TRUE(Near(At(f, 160, 160), 0x000000FF));
}

TEST_F(RenderFixture, RenderTextureReadsBackAndDrawsAsASprite) {
    testing_support::TempDir dir;
    auto rt = RenderTexture::Create(64, 32);
    auto* camGo = GameObject::Create("rt camera");
    // Far from the main view of -1..1, so neither camera sees the other's sprites and the target
    // is never drawn into itself.
    camGo->transform()->SetPosition({10, 0, -10});
    auto* rtCam = camGo->AddComponent<Camera>();
    rtCam->targetTexture = rt;
    rtCam->orthographicSize = 1;
    rtCam->backgroundColor = Color(0, 0, 0, 0);
    rtCam->depth = -1;
    // The target shows world x 8..12 at 16 px a unit; the sprite covers 10..11, pixels 32..48.
    AddSprite(Solid(0xFF8000FF), {10.5f, 0, 0});
    Frame();
    Image img;
    ASSERT_TRUE(rt->ReadPixels(img));
    ASSERT_EQ(img.width, 64);
    EXPECT_TRUE(Near(img.Pixel(40, 16), 0xFF8000FF));
    EXPECT_EQ(img.Pixel(10, 16) & 0xFF, 0u); // transparent where nothing drew
    ASSERT_TRUE(rt->SavePng(dir / "rt.png"));
    Image loaded;
    ASSERT_TRUE(LoadPngFile(dir / "rt.png", loaded));
    EXPECT_EQ(loaded.Pixel(40, 16), img.Pixel(40, 16));

    // Drawn on screen as a sprite, 64x32 px at 100 ppu centred: x 68..132, so the orange is at 100..116.
    AddSprite(Sprite::FromTexture(rt, 100.f), {0, 0, 0});
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 108, 100), 0xFF8000FF));
    EXPECT_TRUE(Near(At(f, 80, 100), 0x000000FF));
}

TEST_F(RenderFixture, ScaledCaptureAndBlitKeepTheContent) {
    camera->backgroundColor = Color(0, 0, 1);
    AddSprite(Solid(0xFF0000FF, 100), {-0.5f, 0, 0}); // left half of the screen
    Frame();
    Image small;
    ASSERT_TRUE(Renderer::CaptureScreen(small, 50, 50));
    ASSERT_EQ(small.width, 50);
    // At a quarter of the screen's scale, column 12 is screen x 48, inside the sprite's 0..100,
    // and row 5 is 20 from the top, above its 50..150.
    EXPECT_TRUE(Near(small.Pixel(12, 25), 0xFF0000FF));
    EXPECT_TRUE(Near(small.Pixel(40, 25), 0x0000FFFF));
    EXPECT_TRUE(Near(small.Pixel(12, 5), 0x0000FFFF)); // above the sprite (rows run top to bottom)

    auto src = Texture2D::FromImage(Image(8, 8, 0x00FF0080));
    auto dst = RenderTexture::Create(16, 16);
    RenderSystem::Get()->Blit(*src, *dst);
    Image out;
    ASSERT_TRUE(dst->ReadPixels(out));
    // Green stays 255 next to an alpha of 128, so the texel is copied and not blended by its
    // alpha.
    EXPECT_TRUE(Near(out.Pixel(8, 8), 0x00FF0080));
}

TEST_F(RenderFixture, OneChannelTargetAccumulatesCoverage) {
    auto rt = RenderTexture::Create(32, 32, RenderTextureFormat::R8);
    // Maps 0..1 on both axes to the whole target, so a quad up to x 0.5 fills columns 0..15.
    Mat4 unit = Mat4::Ortho(0, 1, 0, 1, -1, 1);
    // Half-transparent white stamped over the left half, twice.
    auto stamp = [](DrawContext& ctx) {
        Vertex q[4];
        float xs[4] = {0, 0.5f, 0.5f, 0}, ys[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i) {
            q[i].x = xs[i], q[i].y = ys[i];
            q[i].SetColor(Color(1, 1, 1, 0.5f));
        }
        ctx.AddQuad(q, DrawState{});
    };
    RenderSystem::Get()->DrawInto(rt.get(), unit, stamp, Color::Clear());
    Image img;
    ASSERT_TRUE(rt->ReadPixels(img));
    EXPECT_NEAR(static_cast<int>(img.At(8, 16)[0]), 128, 2);
    EXPECT_EQ(img.At(24, 16)[0], 0);
    // No clear colour this time, so the stamp lands on the first one: 0.5 + 0.5 * 0.5 = 0.75, or
    // 191.
    RenderSystem::Get()->DrawInto(rt.get(), unit, stamp);
    ASSERT_TRUE(rt->ReadPixels(img));
    EXPECT_NEAR(static_cast<int>(img.At(8, 16)[0]), 191, 3);

    // As a texture it is white with that coverage as alpha.
    auto* r = AddSprite(Sprite::FromTexture(rt, 32.f), {0, 0, 0});
    // 32 pixels at 32 per unit make one unit, screen x 50..150, with the stamped half ending at
    // 100. Red at coverage 0.75 over black is 0xBF.
    r->color = Color(1, 0, 0);
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 60, 100), 0xBF0000FF, 4));
    EXPECT_TRUE(Near(At(f, 140, 100), 0x000000FF));
}

TEST_F(RenderFixture, SpriteCacheAsksTheSourceAndKeepsWorldSize) {
    SpriteCache::Clear();
    SpriteCache::SetSource([](const std::string& name, int h, SpriteArtwork& out) {
        if (name != "dot") return false;
        // Twice as wide as high, so a world height of 0.5 gives a width of 1 whatever h is.
        out.image = std::make_shared<Image>(h * 2, h, 0x00FF00FF);
        out.pivot = {0, 0};
        out.worldHeight = 0.5f;
        return true;
    });
    LogCapture log;
    auto dot = SpriteCache::Get("dot", 50);
    // Name and pixel height together pick the cached sprite: asking for 50 again shares it, asking
    // for 200 makes another.
    EXPECT_EQ(dot, SpriteCache::Get("dot", 50));
    auto sharp = SpriteCache::Get("dot", 200);
    EXPECT_NE(dot, sharp);
    // Drawn at any pixel height, the sprite is half a unit tall and a unit wide.
    for (auto& s : {dot, sharp}) {
        EXPECT_FLOAT_EQ(s->size().x, 1.f);
        EXPECT_FLOAT_EQ(s->size().y, 0.5f);
    }
    auto missing = SpriteCache::Get("nope", 40);
    SpriteCache::Get("nope", 80);
    ASSERT_TRUE(missing && missing->texture());
    // Logged once for the name, though it was asked for at two heights.
    EXPECT_EQ(log.Count("nope"), 1);
    AddSprite(dot, {0, 0, 0}); // pivot bottom-left: covers x 0..1, y 0..0.5
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 150, 120), 0x00FF00FF));
    EXPECT_TRUE(Near(At(f, 50, 120), 0x000000FF));
    EXPECT_TRUE(Near(At(f, 150, 160), 0x000000FF));
    // The source outlives the test, so it has to be taken out before another test uses the cache.
    SpriteCache::SetSource(nullptr);
    SpriteCache::Clear();
}

TEST_F(RenderFixture, SpriteCacheDrawsProceduralArtByDefault) {
    SpriteCache::SetSource(nullptr);
    SpriteCache::Clear();
    SpriteRecipe recipe = SpriteArt::Recipe("Star");
    ASSERT_TRUE(recipe.draw);
    auto star = SpriteCache::Get("Star", 128);
    ASSERT_TRUE(star && star->texture());
    EXPECT_EQ(star->texture()->height(), 128);
    // The pixel height comes from the request, the world height from the recipe.
    EXPECT_NEAR(star->size().y, recipe.height, 1e-4f);
    camera->orthographicSize = recipe.height; // the star fills the height of the screen
    AddSprite(star, {0, 0, 0});
    Image f = Frame();
    EXPECT_NE(At(f, 100, 100), 0x000000FFu); // something drawn in the middle
    // An unknown name still draws (the art library's labelled placeholder).
    auto unknown = SpriteCache::Get("No Such Sprite", 64);
    ASSERT_TRUE(unknown && unknown->texture());
    EXPECT_EQ(unknown->texture()->height(), 64);
}

TEST_F(RenderFixture, ClipsCanAnimateSpriteColourAndSwapSprites) {
    auto* r = AddSprite(Solid(0xFFFFFFFF, 64), {0, 0, 0});
    const PropertyAccess* color = AnimationBindings::Find("SpriteRenderer", "color");
    ASSERT_NE(color, nullptr);
    // find gives the component on this object that set then writes to; the four floats are red,
    // green, blue and alpha.
    Object* target = color->find(*r->gameObject());
    ASSERT_EQ(target, r);
    const float red[4] = {1, 0, 0, 0.5f};
    color->set(*target, red);
    EXPECT_EQ(r->color, Color(1, 0, 0, 0.5f));
    const PropertyAccess* sprite = AnimationBindings::Find("SpriteRenderer", "sprite");
    ASSERT_NE(sprite, nullptr);
    // The text is a sprite's name, which is resolved to a sprite that replaces the current one.
    sprite->setText(*r, "Heart");
    ASSERT_TRUE(r->sprite);
    EXPECT_EQ(r->sprite->name, "Heart");
    EXPECT_EQ(r->sprite->texture()->height(), 64); // same resolution as the frame it replaced
}
