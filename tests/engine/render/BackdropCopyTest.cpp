#include "RenderFixture.h"

#include <cmath>
#include <vector>

#include "engine/render/BackdropCopy.h"

using namespace engine;

namespace {

// A tile whose every pixel differs from its neighbours, so a copy one pixel off shows.
std::shared_ptr<Sprite> Tile(uint8_t alpha = 255) {
    Image img(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = static_cast<uint8_t>(x * 2 + 30), p[1] = static_cast<uint8_t>(y * 2 + 20), p[2] = static_cast<uint8_t>((x * 7 + y * 3) % 256);
            p[3] = alpha;
        }
    return Sprite::FromTexture(Texture2D::FromImage(std::move(img)), 100.f);
}

size_t Differing(const Image& a, const Image& b, int tol = 1) {
    if (a.width != b.width || a.height != b.height) return SIZE_MAX;
    size_t n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) n += !Near(a.Pixel(x, y), b.Pixel(x, y), tol);
    return n;
}

// A grid of tiles one unit apart (100 pixels), its bottom-left corner at `origin`, shown either as
// themselves or through a backdrop that copies them.
struct BackdropCopyTest : RenderFixture {
    std::vector<SpriteRenderer*> tiles;
    BackdropCopy* backdrop = nullptr;
    Vec2 origin{0, 0};
    int columns = 4, rows = 1;

    void Make(Vec2 period, Rect window, uint8_t alpha = 255) {
        camera->backgroundColor = Color(0.1f, 0.1f, 0.3f, 1);
        auto sprite = Tile(alpha);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) tiles.push_back(AddSprite(sprite, {}, "Default", 0));
        Place(origin);
        auto* go = GameObject::Create("backdrop");
        backdrop = go->AddComponent<BackdropCopy>();
        backdrop->period = period;
        backdrop->window = window;
        backdrop->drawContent = [this](DrawContext& ctx) {
            for (SpriteRenderer* t : tiles) t->Emit(ctx);
        };
        backdrop->contentPosition = [this] { return origin; };
        Show(true);
    }

    void Place(Vec2 at) {
        origin = at;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) tiles[static_cast<size_t>(r * columns + c)]->transform()->SetPosition({at.x + c + 0.5f, at.y + r + 0.5f, 0});
    }

    // Through the backdrop, or the tiles drawn as themselves.
    void Show(bool copies) {
        backdrop->SetEnabled(copies);
        for (SpriteRenderer* t : tiles) t->SetEnabled(!copies);
    }

    // The tiles drawn as themselves at `at`.
    Image Direct(Vec2 at) {
        const Vec2 keep = origin;
        Show(false);
        Place(at);
        Image img = Frame();
        Show(true);
        Place(keep);
        return img;
    }
};

TEST_F(BackdropCopyTest, StripCopiesThePixelsItsTilesDrawAtTheNearestWholePixel) {
    origin = {-2.f, -0.5f};
    Make({1, 0}, {-100, -0.5f, 200, 1});
    Image first = Frame();
    EXPECT_TRUE(backdrop->copying());
    // Copied as pixels, not shaded as quads: the whole screen is four pieces of tiles at most.
    EXPECT_GT(RenderSystem::Current()->frameStats().copies, 0);
    EXPECT_LE(RenderSystem::Current()->frameStats().copies, 4);
    EXPECT_EQ(backdrop->pictureWidth(), 100);
    EXPECT_EQ(backdrop->pictureHeight(), 100);
    EXPECT_EQ(Differing(first, Direct({-2.f, -0.5f})), 0u);
    // Scrolled by fractions of a pixel and across whole periods: the same as the tiles one whole pixel
    // step away, and the rows outside the window keep the background.
    for (float x : {-2.0037f, -2.4163f, -1.5551f, -2.9968f, -1.0024f}) {
        Place({x, -0.5f});
        Image copied = Frame();
        ASSERT_TRUE(backdrop->copying());
        const float snapped = std::round(x * 100.f) / 100.f;
        EXPECT_EQ(Differing(copied, Direct({snapped, -0.5f})), 0u) << "at " << x;
        EXPECT_TRUE(Near(At(copied, 100, 160), 0x1A1A4DFF, 2));
        EXPECT_TRUE(Near(At(copied, 100, 40), 0x1A1A4DFF, 2));
    }
}

TEST_F(BackdropCopyTest, RepeatsBothWaysUnderAMovingCamera) {
    columns = rows = 4;
    origin = {-2.f, -2.f};
    Make({1, 1}, {-3, -3, 6, 6});
    Frame();
    EXPECT_TRUE(backdrop->copying());
    for (Vec2 cam : {Vec2{0.31f, -0.17f}, Vec2{-0.45f, 0.52f}, Vec2{0.02f, 0.08f}}) {
        camera->transform()->SetPosition({cam.x, cam.y, -10});
        // A content point one period from the last keeps the picture as it is.
        origin = {-2.f + std::floor(cam.x), -2.f + std::floor(cam.y)};
        Image copied = Frame();
        ASSERT_TRUE(backdrop->copying());
        EXPECT_GE(RenderSystem::Current()->frameStats().copies, 4);
        EXPECT_EQ(Differing(copied, Direct(origin)), 0u) << cam.x << ", " << cam.y;
    }
}

TEST_F(BackdropCopyTest, SeeThroughContentIsDrawnAsItIs) {
    origin = {-2.f, -0.5f};
    Make({1, 0}, {-100, -0.5f, 200, 1}, 128);
    Place({-2.0037f, -0.5f});
    Image drawn = Frame();
    EXPECT_FALSE(backdrop->copying());
    EXPECT_EQ(Differing(drawn, Direct({-2.0037f, -0.5f})), 0u);
}

TEST_F(BackdropCopyTest, FramesDrawnWhereTheyChangedMatchWholeRedraws) {
    origin = {-2.f, -0.5f};
    Make({1, 0}, {-100, -0.5f, 200, 1});
    // A still layer under it, kept as a picture of its own once it has held for a while.
    AddSprite(Solid(0x30A0F0FF, 300), {0, 0, 0}, "Default", -5);
    auto* mover = AddSprite(Solid(0xF0C040FF, 30), {0.3f, 0.7f, 0}, "Default", 5);
    RenderSystem* rs = RenderSystem::Current();
    rs->SetSkipUnchangedFrames(true);
    bool kept = false;
    for (int i = 0; i < 48; ++i) {
        // Still for a while, then scrolling under a mover that crosses the window's edge.
        if (i > 36) Place({origin.x - 0.0523f, -0.5f});
        mover->transform()->SetPosition({0.3f - 0.023f * i, 0.55f, 0});
        Image parts = Frame();
        kept = kept || (i > 36 && rs->keptLayers().used);
        // Compared while the layer is new and once it is kept (a whole redraw starts the watch again).
        if (i != 10 && i != 47) continue;
        rs->SetSkipUnchangedFrames(false);
        rs->Render();
        Image whole;
        ASSERT_TRUE(Renderer::CaptureScreen(whole));
        rs->SetSkipUnchangedFrames(true);
        EXPECT_EQ(Differing(parts, whole, 0), 0u) << "frame " << i;
    }
    EXPECT_TRUE(kept);
}

} // namespace
