#include "RenderFixture.h"

#include <functional>

#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {
// A soft disc, so edges blend and partly covered pixels show any difference.
std::shared_ptr<Sprite> Disc(uint8_t r, uint8_t g, uint8_t b, int px = 40) {
    Image img(px, px);
    for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x) {
            float dx = (x + 0.5f) / px * 2 - 1, dy = (y + 0.5f) / px * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = img.At(x, y);
            p[0] = r, p[1] = g, p[2] = b;
            p[3] = static_cast<uint8_t>(d < 0.8f ? 255 : d < 1.f ? (1.f - d) / 0.2f * 255 : 0);
        }
    return Sprite::FromTexture(Texture2D::FromImage(std::move(img)), 100.f);
}

struct UnchangedFrameTest : RenderFixture {
    SpriteRenderer* back = nullptr;
    SpriteRenderer* mover = nullptr;
    SpriteRenderer* other = nullptr;

    void SetUp() override {
        RenderFixture::SetUp();
        camera->backgroundColor = Color(0.2f, 0.4f, 0.8f, 1);
        back = AddSprite(Solid(0x40C060FF, 120), {0.2f, -0.3f, 0}, "Default", 0);
        mover = AddSprite(Disc(250, 80, 40), {-0.5f, 0.4f, 0}, "Default", 1);
        mover->color = Color(1, 1, 1, 0.8f);
        other = AddSprite(Disc(255, 230, 60), {0.6f, 0.6f, 0}, "Default", 2);
        RenderSystem::Current()->SetSkipUnchangedFrames(true);
    }

    // The same scene drawn whole, as without the comparison.
    Image WholeFrame() {
        RenderSystem::Current()->SetSkipUnchangedFrames(false);
        Image img = Frame();
        RenderSystem::Current()->SetSkipUnchangedFrames(true);
        return img;
    }

    static void PaintScreen(uint32_t rgba) {
        auto* dev = GraphicsDevice::Instance();
        glBindFramebuffer(GL_FRAMEBUFFER, dev->screenFramebuffer());
        glClearColor(((rgba >> 24) & 255) / 255.f, ((rgba >> 16) & 255) / 255.f, ((rgba >> 8) & 255) / 255.f, (rgba & 255) / 255.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

TEST_F(UnchangedFrameTest, AnUnchangedFrameIsNotDrawnAgain) {
    Image first = Frame();
    EXPECT_TRUE(RenderSystem::Current()->frameChanged());
    EXPECT_EQ(RenderSystem::Current()->redrawnRect(), (ScreenRect{0, 0, 200, 200}));
    Image second = Frame();
    EXPECT_FALSE(RenderSystem::Current()->frameChanged());
    EXPECT_EQ(RenderSystem::Current()->redrawnRect().width, 0);
    EXPECT_EQ(first.pixels, second.pixels);
    // Counters still describe the frame shown.
    EXPECT_EQ(RenderSystem::Current()->frameStats().quads, 3);
    EXPECT_GE(RenderSystem::Current()->frameStats().drawCalls, 1);

    // Nothing is drawn at all: a screen painted over behind the system's back stays painted.
    PaintScreen(0xFF00FFFF);
    Image painted = Frame();
    EXPECT_EQ(At(painted, 100, 100), 0xFF00FFFFu);
    // Turning the comparison off (or on again) draws the next frame whole.
    RenderSystem::Current()->SetSkipUnchangedFrames(true);
    EXPECT_EQ(Frame().pixels, first.pixels);
}

TEST_F(UnchangedFrameTest, MovedGeometryIsDrawnAgainInItsBoxWithTheWholeFramesPixels) {
    Frame();
    mover->transform()->SetPosition({-0.35f, 0.25f, 0});
    Image partial = Frame();
    ScreenRect box = RenderSystem::Current()->redrawnRect();
    // The disc's old and new places: about 40 + 15 pixels across, far from the whole 200.
    EXPECT_GT(box.width, 40);
    EXPECT_LT(box.width, 80);
    EXPECT_LT(box.height, 80);
    EXPECT_EQ(partial.pixels, WholeFrame().pixels);

    // Moving under the others, scaled and turned, the same holds.
    Frame();
    mover->transform()->SetPosition({0.5f, 0.5f, 0});
    mover->transform()->SetLocalScale({1.3f, 0.8f, 1});
    mover->transform()->SetRotation(Quat::Euler(0, 0, 30));
    Image again = Frame();
    EXPECT_LT(RenderSystem::Current()->redrawnRect().width, 200);
    EXPECT_EQ(again.pixels, WholeFrame().pixels);
}

TEST_F(UnchangedFrameTest, APixelSnappedSpriteDrawsAgainOnlyWhenItCrossesAPixel) {
    // One unit is 100 pixels: 0.001 is a tenth of a pixel.
    mover->pixelSnap = true;
    mover->transform()->SetPosition({-0.5f, 0.4f, 0});
    Image start = Frame();
    for (int i = 1; i <= 4; ++i) {
        mover->transform()->SetPosition({-0.5f + 0.001f * static_cast<float>(i), 0.4f - 0.0008f * static_cast<float>(i), 0});
        Image drifted = Frame();
        EXPECT_FALSE(RenderSystem::Current()->frameChanged()) << "step " << i;
        EXPECT_EQ(drifted.pixels, start.pixels) << "step " << i;
    }
    // Past half a pixel it moves a whole one, drawn in its box with the whole frame's pixels.
    mover->transform()->SetPosition({-0.5f + 0.0062f, 0.4f, 0});
    Image moved = Frame();
    EXPECT_TRUE(RenderSystem::Current()->frameChanged());
    EXPECT_LT(RenderSystem::Current()->redrawnRect().width, 80);
    EXPECT_EQ(moved.pixels, WholeFrame().pixels);
    // Those are the pixels of the sprite placed one pixel over, unsnapped.
    mover->pixelSnap = false;
    mover->transform()->SetPosition({-0.49f, 0.4f, 0});
    EXPECT_EQ(WholeFrame().pixels, moved.pixels);

    // Turned and swaying by a quarter of a degree a frame (its 40 pixels' corners move about a tenth
    // of a pixel), it draws again only every few frames, and what shows is what a whole redraw shows.
    mover->pixelSnap = true;
    mover->transform()->SetRotation(Quat::Euler(0, 0, 20));
    Frame();
    int changed = 0;
    Image swayed;
    for (int i = 1; i <= 20; ++i) {
        mover->transform()->SetRotation(Quat::Euler(0, 0, 20 + 0.25f * static_cast<float>(i)));
        mover->transform()->SetLocalScale({1 + 0.001f * static_cast<float>(i), 1, 1});
        swayed = Frame();
        changed += RenderSystem::Current()->frameChanged();
    }
    EXPECT_GE(changed, 1);
    EXPECT_LE(changed, 10);
    EXPECT_EQ(swayed.pixels, WholeFrame().pixels);
}

TEST_F(UnchangedFrameTest, AGrowingTrailIsDrawnAgainOnlyAtItsNewEndWithTheWholeFramesPixels) {
    // A glowing stroke (added light, a texture that is the same all along, run by length) and an opaque
    // one of one colour with round corners and caps.
    auto profile = Material::Create("profile");
    profile->blend = BlendMode::Additive;
    Image across(4, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 4; ++x) across.SetPixel(x, y, 0xFFFFFF00u | static_cast<uint32_t>(255 - std::abs(2 * y - 15) * 16));
    profile->mainTexture = Texture2D::FromImage(std::move(across));
    for (bool glow : {true, false}) {
        auto* go = GameObject::Create("stroke");
        auto* trail = go->AddComponent<TrailRenderer>();
        trail->time = 1e6f;
        trail->minVertexDistance = 0.02f;
        trail->startWidth = trail->endWidth = 0.12f;
        trail->startColor = trail->endColor = glow ? Color(1, 0.3f, 0.2f, 1) : Color(0.1f, 0.7f, 0.3f, 1);
        trail->numCornerVertices = glow ? 4 : 3;
        trail->numCapVertices = glow ? 0 : 3;
        if (glow) {
            trail->material = profile;
            trail->textureMode = LineTextureMode::Tile;
        }
        auto at = [](int i) { return Vec3{-0.8f + 0.04f * static_cast<float>(i), 0.5f * std::sin(0.15f * static_cast<float>(i)), 0}; };
        for (int i = 0; i < 25; ++i) {
            go->transform()->SetPosition(at(i));
            Frame();
        }
        for (int i = 25; i < 35; ++i) {
            go->transform()->SetPosition(at(i));
            Image partial = Frame();
            // The stroke spans about 140 x 100 pixels; each frame only its head's few segments (but for
            // the frame after a whole one).
            const ScreenRect box = RenderSystem::Current()->redrawnRect();
            if (i % 5 != 1) EXPECT_LT(box.width * box.height, 40 * 40) << (glow ? "glow" : "opaque") << " frame " << i;
            if (i % 5 == 0) EXPECT_EQ(partial.pixels, WholeFrame().pixels) << (glow ? "glow" : "opaque") << " frame " << i;
        }
        Destroy(go);
        Frame();
    }
}

TEST_F(UnchangedFrameTest, ThingsFarApartAreDrawnAgainInBoxesOfTheirOwn) {
    auto area = [](const std::vector<ScreenRect>& rects) {
        int64_t sum = 0;
        for (const ScreenRect& r : rects) sum += static_cast<int64_t>(r.width) * r.height;
        return sum;
    };
    auto disjoint = [](const std::vector<ScreenRect>& rects) {
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const ScreenRect &a = rects[i], &b = rects[j];
                if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height) return false;
            }
        return true;
    };
    struct Case {
        const char* what;
        std::function<void(UnchangedFrameTest&)> place, change;
    };
    auto corners = [](UnchangedFrameTest& t) {
        t.mover->transform()->SetPosition({-0.75f, 0.75f, 0});
        t.other->transform()->SetPosition({0.75f, -0.75f, 0});
    };
    const Case cases[] = {
        {"two movers in opposite corners", corners,
         [](UnchangedFrameTest& t) {
             t.mover->transform()->SetPosition({-0.72f, 0.72f, 0});
             t.other->transform()->SetPosition({0.72f, -0.7f, 0});
         }},
        {"one jumping across the screen", corners, [](UnchangedFrameTest& t) { t.mover->transform()->SetPosition({0.7f, -0.2f, 0}); }},
        {"a tint and a mover apart", corners,
         [](UnchangedFrameTest& t) {
             t.other->color = Color(0.3f, 1, 1, 1);
             t.mover->transform()->SetPosition({-0.7f, 0.7f, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.place(*this);
        Frame();
        c.change(*this);
        Image drawn = Frame();
        const std::vector<ScreenRect> rects = RenderSystem::Current()->redrawnRects();
        ASSERT_EQ(rects.size(), 2u);
        EXPECT_TRUE(disjoint(rects));
        ScreenRect box = RenderSystem::Current()->redrawnRect();
        EXPECT_LT(area(rects) * 2, static_cast<int64_t>(box.width) * box.height);
        EXPECT_EQ(drawn.pixels, WholeFrame().pixels);
    }

    // Boxes that touch are drawn as one, and never more boxes than the limit however many things move.
    Frame();
    mover->transform()->SetPosition({-0.45f, 0.4f, 0});
    Frame();
    EXPECT_EQ(RenderSystem::Current()->redrawnRects().size(), 1u);
    Frame();
    std::vector<SpriteRenderer*> dots;
    for (int i = 0; i < 12; ++i)
        dots.push_back(AddSprite(Solid(0xFFFFFFFF, 4), {-0.9f + 0.15f * i, (i % 2 ? 0.8f : -0.8f), 0}, "Default", 10 + i));
    Frame();
    Frame();
    for (size_t i = 0; i < dots.size(); ++i) dots[i]->transform()->SetPosition({-0.9f + 0.15f * i, (i % 2 ? -0.8f : 0.8f), 0});
    Image many = Frame();
    EXPECT_LE(RenderSystem::Current()->redrawnRects().size(), kMaxDamageRects);
    EXPECT_TRUE(disjoint(RenderSystem::Current()->redrawnRects()));
    EXPECT_EQ(many.pixels, WholeFrame().pixels);
}

TEST_F(UnchangedFrameTest, ChangedLooksAreDrawnAgainWhereTheyShow) {
    struct Case {
        const char* what;
        std::function<void(UnchangedFrameTest&)> change;
        bool whole; // drawn again everywhere
    };
    const Case cases[] = {
        {"tint", [](UnchangedFrameTest& t) { t.other->color = Color(0.3f, 1, 1, 1); }, false},
        {"material colour", [](UnchangedFrameTest& t) { t.other->materialInstance().color = Color(1, 0.5f, 0.5f, 1); }, false},
        {"shine band",
         [](UnchangedFrameTest& t) {
             Material& m = t.other->materialInstance();
             m.shineEnabled = true;
             m.shineLocation = 0.5f;
         },
         false},
        {"texture pixels", [](UnchangedFrameTest& t) {
             auto tex = std::static_pointer_cast<Texture2D>(t.back->sprite->texture());
             tex->UpdateRegion(10, 10, Image(20, 20, 0xFF0000FFu));
         }, false},
        {"another sprite", [](UnchangedFrameTest& t) { t.AddSprite(Solid(0xFFFFFFFF, 10), {0, 0, 0}, "Default", 5); }, false},
        {"background", [](UnchangedFrameTest& t) { t.camera->backgroundColor = Color(0, 0, 0, 1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame();
        c.change(*this);
        Image drawn = Frame();
        EXPECT_TRUE(RenderSystem::Current()->frameChanged());
        ScreenRect box = RenderSystem::Current()->redrawnRect();
        if (c.whole) EXPECT_EQ(box, (ScreenRect{0, 0, 200, 200}));
        else EXPECT_LT(box.width * box.height, 80 * 80);
        EXPECT_EQ(drawn.pixels, WholeFrame().pixels);
    }
}

// Things that come or go (a sprite more in a batch, one gone from the middle of the order, one of a
// new texture between others) are drawn again only in their boxes.
TEST_F(UnchangedFrameTest, ThingsThatComeOrGoAreDrawnAgainOnlyWhereTheyAre) {
    SpriteRenderer* twin = nullptr;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"one more in a batch", [&] { twin = AddSprite(other->sprite, {-0.7f, -0.7f, 0}, "Default", 2); }},
        {"gone from a batch", [&] { twin->gameObject()->SetActive(false); }},
        {"gone from the middle", [&] { mover->gameObject()->SetActive(false); }},
        {"back in the middle", [&] { mover->gameObject()->SetActive(true); }},
        {"a new texture between", [&] { AddSprite(Disc(40, 200, 90, 30), {-0.2f, 0.7f, 0}, "Default", 1); }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        Frame();
        change();
        Image drawn = Frame();
        EXPECT_TRUE(RenderSystem::Current()->frameChanged());
        ScreenRect box = RenderSystem::Current()->redrawnRect();
        EXPECT_LT(box.width * box.height, 200 * 200);
        EXPECT_EQ(drawn.pixels, WholeFrame().pixels);
    }
}

// A long wavy strip of many triangles over the whole screen (a slide, a canvas batch), drawn over and
// under two small movers far apart: only the strip's triangles near each box are drawn there, and the
// frame shows what a whole redraw shows.
TEST_F(UnchangedFrameTest, ALongStripOverSmallMoversShowsTheWholeFramesPixels) {
    auto mesh = std::make_shared<Mesh>();
    constexpr int kQuads = 150;
    for (int i = 0; i <= kQuads; ++i) {
        const float x = -1.f + 2.f * static_cast<float>(i) / kQuads, y = 0.5f * std::sin(static_cast<float>(i) * 0.13f);
        mesh->vertices.push_back({x, y - 0.08f, 0});
        mesh->vertices.push_back({x, y + 0.08f, 0});
        mesh->colors.push_back(Color(1, 1, 1, 0.6f));
        mesh->colors.push_back(Color(0.3f, 0.9f, 1, 0.9f));
    }
    for (int i = 0; i < kQuads; ++i)
        for (int k : {0, 1, 3, 3, 2, 0}) mesh->triangles.push_back(2 * i + k);
    auto* go = GameObject::Create("strip");
    auto* strip = go->AddComponent<MeshRenderer>();
    strip->mesh = mesh;
    for (int order : {5, -5}) {
        SCOPED_TRACE(order);
        strip->sortingOrder = order;
        mover->transform()->SetPosition({-0.7f, 0.3f, 0});
        other->transform()->SetPosition({0.6f, -0.4f, 0});
        Frame();
        mover->transform()->SetPosition({-0.68f, 0.33f, 0});
        other->transform()->SetPosition({0.62f, -0.41f, 0});
        Image drawn = Frame();
        EXPECT_EQ(RenderSystem::Current()->redrawnRects().size(), 2u);
        EXPECT_EQ(drawn.pixels, WholeFrame().pixels);
    }
}

// Pixels changed in a part of a texture (a brush, a new glyph) are drawn again only where that part
// shows, however the texture is placed, turned, stretched, shared or offset.
TEST_F(UnchangedFrameTest, TexturePixelsChangedInPartAreDrawnAgainOnlyWhereThatPartShows) {
    auto tex = std::static_pointer_cast<Texture2D>(back->sprite->texture());
    auto backTex = [&] { return std::static_pointer_cast<Texture2D>(back->sprite->texture()); };
    struct Case {
        const char* what;
        std::function<void()> place;
        int x, y;        // texture pixel changed (Image coordinates), 12 x 12
        int64_t maxArea; // of the boxes drawn again
    };
    const Case cases[] = {
        {"as it is", [] {}, 30, 40, 20 * 20},
        {"turned and stretched", [&] {
             back->transform()->SetEulerAngles({0, 0, 30});
             back->transform()->SetLocalScale({1.4f, 0.8f, 1});
         }, 50, 50, 40 * 40},
        {"at the texture's edge", [] {}, 0, 108, 20 * 20},
        {"offset and tiled by its material", [&] {
             Material& m = back->materialInstance();
             m.textureScale = {0.5f, 0.5f};
             m.textureOffset = {0.25f, 0.25f};
         }, 50, 50, 40 * 40},
        {"shared by a second sprite", [&] { AddSprite(back->sprite, {-0.6f, -0.6f, 0}, "Default", 0); }, 60, 60, 100 * 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        back->transform()->SetRotation(Quat::Identity());
        back->transform()->SetLocalScale({1, 1, 1});
        c.place();
        Frame();
        Frame();
        backTex()->UpdateRegion(c.x, c.y, Image(12, 12, 0xFF2020FFu));
        Image drawn = Frame();
        EXPECT_TRUE(RenderSystem::Current()->frameChanged());
        int64_t area = 0;
        for (const ScreenRect& r : RenderSystem::Current()->redrawnRects()) area += static_cast<int64_t>(r.width) * r.height;
        EXPECT_GT(area, 0);
        EXPECT_LE(area, c.maxArea);
        EXPECT_EQ(drawn.pixels, WholeFrame().pixels);
    }
    // A change to a texture nothing on screen draws from draws nothing.
    Frame();
    auto unseen = Texture2D::FromImage(Image(16, 16, 0xFFFFFFFFu));
    unseen->UpdateRegion(0, 0, Image(4, 4, 0x000000FFu));
    Frame();
    EXPECT_FALSE(RenderSystem::Current()->frameChanged());
    (void)tex;
}

// What changes under an opaque cover does not show and is not drawn again; through a hole in the
// cover, or above it, it is.
TEST_F(UnchangedFrameTest, ChangesHiddenUnderAnOpaqueCoverDrawNothing) {
    Image picture(220, 220, 0xE8F0FFFFu);
    for (int y = 150; y < 200; ++y)
        for (int x = 150; x < 200; ++x) picture.SetPixel(x, y, 0x00000000u); // a hole near the lower right
    auto* cover = AddSprite(Sprite::FromTexture(Texture2D::FromImage(std::move(picture)), 100.f), {0, 0, 0}, "Default", 10);
    other->sortingOrder = 20; // above the cover
    Frame();
    Frame();
    auto drawnAgain = [] {
        int64_t area = 0;
        for (const ScreenRect& r : RenderSystem::Current()->redrawnRects()) area += static_cast<int64_t>(r.width) * r.height;
        return area;
    };
    // Under the cover, away from its hole: nothing to draw.
    mover->transform()->SetPosition({-0.4f, 0.3f, 0});
    mover->color = Color(0.5f, 1, 0.5f, 0.8f);
    Image hidden = Frame();
    EXPECT_FALSE(RenderSystem::Current()->frameChanged());
    EXPECT_EQ(hidden.pixels, WholeFrame().pixels);
    // Under the hole (the hole's pixels are sampled from the cover's own texture).
    mover->transform()->SetPosition({0.4f, -0.55f, 0});
    Image throughHole = Frame();
    EXPECT_GT(drawnAgain(), 0);
    EXPECT_EQ(throughHole.pixels, WholeFrame().pixels);
    // Above the cover.
    Frame();
    other->transform()->SetPosition({0.5f, 0.5f, 0});
    Image above = Frame();
    EXPECT_GT(drawnAgain(), 0);
    EXPECT_EQ(above.pixels, WholeFrame().pixels);
    // The cover scratched open where something moved earlier shows it.
    Frame();
    std::static_pointer_cast<Texture2D>(cover->sprite->texture())->UpdateRegion(40, 60, Image(30, 30, 0x00000000u));
    Image scratched = Frame();
    EXPECT_GT(drawnAgain(), 0);
    EXPECT_EQ(scratched.pixels, WholeFrame().pixels);
    mover->transform()->SetPosition({-0.3f, 0.35f, 0});
    Image underScratch = Frame();
    EXPECT_GT(drawnAgain(), 0);
    EXPECT_EQ(underScratch.pixels, WholeFrame().pixels);
}

TEST_F(UnchangedFrameTest, LayersLongUnchangedUnderAMoverAreCopiedInWithTheWholeFramesPixels) {
    // Long enough for the backdrop (and the clear under it) to be kept as a picture of their own.
    int step = 0;
    auto moveOn = [&] {
        ++step;
        mover->transform()->SetPosition({-0.6f + 0.01f * static_cast<float>(step % 100), 0.4f - 0.008f * static_cast<float>(step % 100), 0});
    };
    auto settle = [&] {
        for (int i = 0; i < 45; ++i) {
            moveOn();
            Frame();
        }
    };
    settle();
    moveOn();
    Image partial = Frame();
    EXPECT_LT(RenderSystem::Current()->redrawnRect().width, 200);
    EXPECT_EQ(partial.pixels, WholeFrame().pixels);

    // Whatever changes under the kept layers shows at once, with the whole frame's pixels.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"backdrop tint", [&] { back->color = Color(1, 0.6f, 0.6f, 1); }},
        {"backdrop moved", [&] { back->transform()->SetPosition({0.25f, -0.25f, 0}); }},
        {"backdrop pixels",
         [&] { std::static_pointer_cast<Texture2D>(back->sprite->texture())->UpdateRegion(5, 5, Image(30, 30, 0x2020FFFFu)); }},
        {"background", [&] { camera->backgroundColor = Color(0.9f, 0.9f, 0.2f, 1); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        settle();
        change();
        moveOn();
        Image drawn = Frame();
        EXPECT_EQ(drawn.pixels, WholeFrame().pixels);
    }
}

TEST_F(UnchangedFrameTest, KeptLayersGrowWhenMoreOfThemHoldStill) {
    // While the middle disc and the top one both move, only the backdrop is kept; once the middle one
    // rests, it joins the kept layers. Each frame as the window draws it, then drawn whole.
    auto wobble = [](SpriteRenderer* r, int i) {
        r->transform()->SetPosition({0.5f + 0.02f * std::sin(static_cast<float>(i) * 0.7f), 0.5f, 0});
    };
    auto place = [&](int i) {
        if (i < 40) wobble(mover, i);
        wobble(other, i + 3);
    };
    // The stillness is watched thirty frames at a time: the third watch sees the middle disc at rest.
    constexpr int kFrames = 100;
    std::vector<Image> parts;
    RenderSystem::KeptLayers low;
    for (int i = 0; i < kFrames; ++i) {
        place(i);
        parts.push_back(Frame());
        if (i == 39) low = RenderSystem::Current()->keptLayers();
    }
    const RenderSystem::KeptLayers grown = RenderSystem::Current()->keptLayers();
    EXPECT_EQ(low.commands, 1u);
    EXPECT_TRUE(low.used);
    EXPECT_EQ(grown.commands, 2u);
    EXPECT_TRUE(grown.used);
    // Drawn once more for the larger set, not every frame.
    EXPECT_EQ(grown.made, low.made + 1);
    RenderSystem::Current()->SetSkipUnchangedFrames(false);
    for (int i = 0; i < kFrames; ++i) {
        place(i);
        EXPECT_EQ(parts[static_cast<size_t>(i)].pixels, Frame().pixels) << "frame " << i;
    }
}

TEST_F(UnchangedFrameTest, BoxesDrawnWithoutTheStencilLeaveNoneForAMaskThatComesLater) {
    // A mask draws, goes away while frames are drawn in boxes (which then leave the stencil as it was),
    // and comes back elsewhere: each frame shows the whole frame's pixels.
    auto* maskGo = GameObject::Create("mask");
    maskGo->transform()->SetPosition({-0.4f, 0.3f, 0});
    maskGo->AddComponent<SpriteMask>()->sprite = Solid(0xFFFFFFFF, 60);
    auto* masked = AddSprite(Solid(0xFF00FFFF, 200), {0, 0, 0}, "Default", 3);
    masked->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto step = [&](int i) {
        if (i == 1) maskGo->SetActive(false), masked->gameObject()->SetActive(false);
        if (i == 6) maskGo->transform()->SetPosition({0.3f, -0.2f, 0}), maskGo->SetActive(true), masked->gameObject()->SetActive(true);
        if (i >= 2) mover->transform()->SetPosition({-0.5f + 0.01f * static_cast<float>(i), 0.4f, 0});
    };
    constexpr int kFrames = 10;
    std::vector<Image> parts;
    for (int i = 0; i < kFrames; ++i) {
        step(i);
        parts.push_back(Frame());
        if (i >= 2 && i != 6) EXPECT_LT(RenderSystem::Current()->redrawnRect().width, 100) << "frame " << i;
    }
    maskGo->transform()->SetPosition({-0.4f, 0.3f, 0});
    maskGo->SetActive(true), masked->gameObject()->SetActive(true);
    mover->transform()->SetPosition({-0.5f, 0.4f, 0});
    RenderSystem::Current()->SetSkipUnchangedFrames(false);
    for (int i = 0; i < kFrames; ++i) {
        step(i);
        EXPECT_EQ(parts[static_cast<size_t>(i)].pixels, Frame().pixels) << "frame " << i;
    }
}

TEST_F(UnchangedFrameTest, FramesWithRenderTargetsOrAGlowAreDrawnWholeWhenTheyChangeAndNotAtAllWhenTheyDoNot) {
    auto* shotCam = GameObject::Create("Shot")->AddComponent<Camera>();
    shotCam->transform()->SetPosition({0, 0, -10});
    auto target = std::make_shared<RenderTexture>(50, 50);
    shotCam->targetTexture = target;
    Frame();
    Frame();
    EXPECT_FALSE(RenderSystem::Current()->frameChanged());
    mover->transform()->SetPosition({-0.3f, 0.2f, 0});
    Image moved = Frame();
    EXPECT_TRUE(RenderSystem::Current()->frameChanged());
    EXPECT_EQ(RenderSystem::Current()->redrawnRect(), (ScreenRect{0, 0, 200, 200}));
    EXPECT_EQ(moved.pixels, WholeFrame().pixels);

    shotCam->gameObject()->SetActive(false);
    camera->bloom.enabled = true;
    camera->bloom.threshold = 0.3f;
    // The glow's programs are built a step a frame, then it fades in.
    for (int i = 0; i < 60 && !(RenderSystem::Current()->bloomReady()); ++i) Frame();
    ASSERT_TRUE(RenderSystem::Current()->bloomReady());
    Image fading = Frame();
    EXPECT_TRUE(RenderSystem::Current()->frameChanged());
    for (int i = 0; i < 30; ++i) Frame();
    Image glowing = Frame();
    EXPECT_FALSE(RenderSystem::Current()->frameChanged());
    EXPECT_NE(glowing.pixels, fading.pixels);
    mover->transform()->SetPosition({-0.1f, 0.1f, 0});
    Image glowMoved = Frame();
    EXPECT_TRUE(RenderSystem::Current()->frameChanged());
    EXPECT_EQ(RenderSystem::Current()->redrawnRect(), (ScreenRect{0, 0, 200, 200}));
    EXPECT_EQ(glowMoved.pixels, WholeFrame().pixels);
    // Frame after frame the glow's stack is drawn again only where it changed, into the picture it keeps.
    Frame();
    for (int i = 0; i < 5; ++i) {
        mover->transform()->SetPosition({-0.1f + 0.1f * static_cast<float>(i), 0.1f - 0.05f * static_cast<float>(i), 0});
        Frame();
    }
    other->color = Color(0.4f, 1, 0.6f, 1);
    Image glowMovedOn = Frame();
    EXPECT_EQ(RenderSystem::Current()->redrawnRect(), (ScreenRect{0, 0, 200, 200}));
    EXPECT_EQ(glowMovedOn.pixels, WholeFrame().pixels);
    Frame(); // the first frame compared again is drawn whole
    Frame();
    EXPECT_FALSE(RenderSystem::Current()->frameChanged());

    camera->bloom.enabled = false;
    Frame();
    EXPECT_TRUE(RenderSystem::Current()->frameChanged());
    Frame();
    EXPECT_FALSE(RenderSystem::Current()->frameChanged());
}

TEST_F(UnchangedFrameTest, AGlowingFrameIsDrawnAgainWhereItsPictureOrItsLightChangedWithTheWholeFramesPixels) {
    // A wide screen, the glowing things on its left: a move there changes the light only so far.
    Screen::SetResolution(600, 200);
    camera->backgroundColor = Color::Black();
    camera->bloom.enabled = true;
    camera->bloom.threshold = 0.3f;
    back->transform()->SetPosition({-2.2f, -0.3f, 0});
    other->transform()->SetPosition({-2.4f, 0.6f, 0});
    for (int i = 0; i < 60 && !(RenderSystem::Current()->bloomReady()); ++i) Frame();
    ASSERT_TRUE(RenderSystem::Current()->bloomReady());
    for (int i = 0; i < 30; ++i) Frame(); // faded in
    auto right = [] {
        int x = 0;
        for (const ScreenRect& r : RenderSystem::Current()->redrawnRects()) x = std::max(x, r.x + r.width);
        return x;
    };
    for (int i = 0; i < 12; ++i) {
        mover->transform()->SetPosition({-2.5f + 0.1f * static_cast<float>(i), 0.3f - 0.06f * static_cast<float>(i), 0});
        Image partial = Frame();
        EXPECT_TRUE(RenderSystem::Current()->frameChanged()) << "frame " << i;
        // Every fourth frame is compared with a whole redraw, and the one after it is drawn whole.
        if (i % 4 != 0) EXPECT_LT(right(), 420) << "frame " << i;
        if (i % 4 == 3) EXPECT_EQ(partial.pixels, WholeFrame().pixels) << "frame " << i;
    }
    // A change of the glow's strength changes the light everywhere.
    camera->bloom.intensity = 0.6f;
    Image weaker = Frame();
    EXPECT_EQ(RenderSystem::Current()->redrawnRect(), (ScreenRect{0, 0, 600, 200}));
    EXPECT_EQ(weaker.pixels, WholeFrame().pixels);
    Frame();
    Frame();
    EXPECT_FALSE(RenderSystem::Current()->frameChanged());
    camera->bloom.enabled = false;
}

} // namespace

namespace {
// The first pass may draw nothing (a camera that only clears) and a later one the whole screen (the
// menu's canvas): that pass's unchanged first layers are kept as well, the clear before them with them.
struct StillLayersInALaterPass : UnchangedFrameTest {
    void SetUp() override {
        UnchangedFrameTest::SetUp();
        camera->cullingMask = 0; // clears only
        auto* go = GameObject::Create("Drawing Camera");
        go->transform()->SetPosition({0, 0, -10});
        drawing = go->AddComponent<Camera>();
        drawing->orthographicSize = 1.f;
        drawing->depth = 1;
        drawing->clearFlags = CameraClearFlags::Nothing;
        other->transform()->SetPosition({0.45f, 0.5f, 0}); // over the mover
    }
    // The mover wobbles in place under the other disc.
    void Place(int i) {
        mover->transform()->SetPosition({0.35f + 0.02f * std::sin(i * 0.7f), 0.45f, 0});
        mover->transform()->SetLocalScale({1.f + 0.1f * std::sin(i * 0.9f), 1.f - 0.1f * std::sin(i * 0.9f), 1});
    }
    Camera* drawing = nullptr;
};

TEST_F(StillLayersInALaterPass, AreKeptAndCopiedInWithTheWholeFramesPixels) {
    // Long enough for the layers under the mover to be kept; each frame as the window draws it and
    // drawn whole from the start.
    constexpr int kFrames = 50;
    std::vector<Image> parts;
    for (int i = 0; i < kFrames; ++i) {
        if (i == 44) camera->backgroundColor = Color(0.9f, 0.9f, 0.2f, 1); // the clear under them changes
        Place(i);
        parts.push_back(Frame());
        if (i > 0 && i != 44) EXPECT_LT(RenderSystem::Current()->redrawnRect().width, 100) << "frame " << i;
    }
    camera->backgroundColor = Color(0.2f, 0.4f, 0.8f, 1);
    RenderSystem::Current()->SetSkipUnchangedFrames(false);
    for (int i = 0; i < kFrames; ++i) {
        if (i == 44) camera->backgroundColor = Color(0.9f, 0.9f, 0.2f, 1);
        Place(i);
        EXPECT_EQ(parts[static_cast<size_t>(i)].pixels, Frame().pixels) << "frame " << i;
    }
}

} // namespace
