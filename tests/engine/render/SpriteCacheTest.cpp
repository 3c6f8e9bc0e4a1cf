#include "engine/render/SpriteCache.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "RenderFixture.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/core/GameObject.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {
// A source of flat pictures, h x h, counting what it draws.
struct CountingSource {
    std::map<std::string, int> drawn;
    void Install() {
        SpriteCache::Clear();
        SpriteCache::SetSource([this](const std::string& name, int h, SpriteArtwork& out) {
            ++drawn[name];
            out.image = std::make_shared<Image>(h, h, 0x3366CCFF);
            return true;
        });
    }
    ~CountingSource() {
        SpriteCache::SetSource(nullptr);
        SpriteCache::Clear();
    }
};
constexpr size_t Bytes(int side) { return static_cast<size_t>(side) * side * 4; }
} // namespace

TEST(SpriteCacheRelease, KeepsHeldSpritesAndTheMostRecentUnusedWithinTheBudget) {
    CountingSource source;
    source.Install();
    auto held = SpriteCache::Get("held", 64);
    SpriteCache::Get("old", 64);
    SpriteCache::Get("recent", 64);
    EXPECT_EQ(SpriteCache::Bytes(), 3 * Bytes(64));

    // Room for one unused sprite: the one asked for last stays, the older goes, the held one is untouched.
    EXPECT_EQ(SpriteCache::ReleaseUnused(Bytes(64)), Bytes(64));
    EXPECT_EQ(SpriteCache::Bytes(), 2 * Bytes(64));
    SpriteCache::Get("recent", 64);
    EXPECT_EQ(source.drawn["recent"], 1);
    SpriteCache::Get("old", 64);
    EXPECT_EQ(source.drawn["old"], 2);

    // Nothing kept unused: only what is held survives, and it is the same sprite as before.
    SpriteCache::ReleaseUnused(0);
    EXPECT_EQ(SpriteCache::Bytes(), Bytes(64));
    EXPECT_EQ(SpriteCache::Get("held", 64), held);
    EXPECT_EQ(source.drawn["held"], 1);
}

TEST(SpriteCacheRelease, AskingForAnUnusedSpriteAgainMakesItRecent) {
    CountingSource source;
    source.Install();
    SpriteCache::Get("a", 32);
    SpriteCache::Get("b", 32);
    SpriteCache::Get("a", 32); // now the most recent
    SpriteCache::ReleaseUnused(Bytes(32));
    SpriteCache::Get("a", 32);
    SpriteCache::Get("b", 32);
    EXPECT_EQ(source.drawn["a"], 1);
    EXPECT_EQ(source.drawn["b"], 2);
}

TEST(Texture2DSharing, SharesTheCachedPictureUntilItsPixelsChange) {
    auto picture = std::make_shared<const Image>(4, 2, 0x112233FF);
    auto texture = Texture2D::FromShared(picture, "shared");
    EXPECT_EQ(&texture->image(), picture.get());
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);

    // A change goes to the texture's own copy; the cache's picture stays as drawn.
    texture->UpdateRegion(1, 0, Image(1, 1, 0xFF0000FF));
    EXPECT_NE(&texture->image(), picture.get());
    EXPECT_EQ(picture->Pixel(1, 0), 0x112233FFu);
    EXPECT_EQ(texture->image().Pixel(1, 0), 0xFF0000FFu);
    EXPECT_EQ(texture->GetPixel(1, 1), 0xFF0000FFu); // texture space: row 0 of the image is the top
    EXPECT_EQ(texture->image().Pixel(0, 0), 0x112233FFu);

    // A null picture is an empty texture, not a crash.
    auto empty = Texture2D::FromShared(nullptr);
    EXPECT_EQ(empty->width(), 0);
    EXPECT_EQ(empty->GetPixel(0, 0), 0u);
}

TEST_F(RenderFixture, ASharedPictureDrawsAndItsChangesReachTheScreen) {
    auto picture = std::make_shared<const Image>(2, 2, 0x00FF00FF);
    auto texture = Texture2D::FromShared(picture);
    texture->SetFilterMode(FilterMode::Point);
    AddSprite(Sprite::FromTexture(texture, 2.f), {0, 0, 0}); // covers world -0.5..0.5, pixels 50..150
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 75, 75), 0x00FF00FF));
    // The top-right pixel of the picture turns red; the rest stays green.
    texture->UpdateRegion(1, 0, Image(1, 1, 0xFF0000FF));
    f = Frame();
    EXPECT_TRUE(Near(At(f, 125, 125), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 75, 75), 0x00FF00FF));
    EXPECT_EQ(picture->Pixel(1, 0), 0x00FF00FFu);
}

// A picture its owner keeps writing (the glyph atlas): the texture draws from it without a copy, a
// region the owner says it wrote reaches the screen, and a new picture of another size replaces it.
TEST_F(RenderFixture, AnOwnersPictureIsUploadedWhereItWroteWithoutACopy) {
    auto picture = std::make_shared<Image>(2, 2, 0x00FF00FF);
    auto texture = Texture2D::FromShared(picture);
    texture->SetFilterMode(FilterMode::Point);
    AddSprite(Sprite::FromTexture(texture, 2.f), {0, 0, 0}); // covers world -0.5..0.5, pixels 50..150
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 125, 125), 0x00FF00FF));

    picture->SetPixel(1, 0, 0xFF0000FF); // top right
    picture->SetPixel(0, 1, 0x0000FFFF); // bottom left, not said to be written: the GPU keeps green
    texture->SharedRegionChanged(1, 0, 2, 1);
    f = Frame();
    EXPECT_EQ(&texture->image(), picture.get());
    EXPECT_TRUE(Near(At(f, 125, 125), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 75, 75), 0x00FF00FF));
    texture->SharedRegionChanged(-5, -5, 50, 50); // clipped to the picture
    f = Frame();
    EXPECT_TRUE(Near(At(f, 75, 75), 0x0000FFFF));

    auto bigger = std::make_shared<const Image>(4, 4, 0xFFFF00FF);
    texture->SetShared(bigger);
    EXPECT_EQ(&texture->image(), bigger.get());
    EXPECT_EQ(texture->width(), 4);
    f = Frame();
    EXPECT_TRUE(Near(At(f, 75, 75), 0xFFFF00FF));
}

// A cached sprite's pixels stay on the GPU only once drawn; reading them back draws the picture again,
// the same, and an edit still starts from it.
TEST_F(RenderFixture, ACachedSpriteLetsItsPictureGoOnceUploadedAndDrawsItAgainToBeRead) {
    CountingSource source;
    source.Install();
    auto sprite = SpriteCache::Get("flat", 4);
    auto* texture = static_cast<Texture2D*>(sprite->texture().get());
    EXPECT_TRUE(texture->holdsPicture());
    AddSprite(sprite, {0, 0, 0});
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 100, 100), 0x3366CCFF));
    EXPECT_FALSE(texture->holdsPicture());
    EXPECT_EQ(source.drawn["flat"], 1);

    EXPECT_EQ(texture->GetPixel(1, 1), 0x3366CCFFu);
    EXPECT_EQ(source.drawn["flat"], 2);
    EXPECT_TRUE(texture->holdsPicture());
    f = Frame(); // nothing changed: no upload, the picture read back stays
    EXPECT_TRUE(texture->holdsPicture());

    texture->UpdateRegion(0, 0, Image(1, 1, 0xFF0000FF));
    f = Frame();
    EXPECT_TRUE(texture->holdsPicture()); // edited: its own now, kept
    EXPECT_EQ(texture->image().Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(texture->image().Pixel(3, 3), 0x3366CCFFu);
    EXPECT_TRUE(Near(At(f, 100, 100), 0x3366CCFF));
}

// A picture that cannot be drawn again reads as clear, with a log line, never a crash.
TEST_F(RenderFixture, APictureThatCannotBeDrawnAgainReadsAsClear) {
    auto texture = Texture2D::FromShared(std::make_shared<const Image>(2, 2, 0x00FF00FF), "gone");
    texture->DropPictureAfterUpload([] { return std::shared_ptr<const Image>(); });
    AddSprite(Sprite::FromTexture(texture, 2.f), {0, 0, 0});
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 100, 100), 0x00FF00FF));
    EXPECT_FALSE(texture->holdsPicture());
    EXPECT_EQ(texture->image().width, 2);
    EXPECT_EQ(texture->GetPixel(0, 0), 0u);
}

// The art library's sprites are painted off the main thread: the sprite has its size at once, and
// what it draws and reads back is what painting it on the spot gives.
TEST_F(RenderFixture, AnArtSpritePaintedInTheBackgroundDrawsAsOnePaintedOnTheSpot) {
    SpriteCache::Clear();
    auto direct = SpriteArt::Render("Balloon_Blue", 100);
    ASSERT_TRUE(direct);
    const std::vector<uint8_t> pixels = direct->pixels;
    const int width = direct->width;
    direct.reset();
    SpriteArt::ClearCache();

    auto sprite = SpriteCache::Get("Balloon_Blue", 100);
    auto* texture = static_cast<Texture2D*>(sprite->texture().get());
    EXPECT_EQ(texture->width(), width);
    EXPECT_EQ(texture->height(), 100);
    EXPECT_EQ(sprite->rect().width, static_cast<float>(width));
    EXPECT_TRUE(texture->holdsPicture());
    EXPECT_EQ(texture->image().pixels, pixels);

    // Drawn before its painting is awaited: the frame shows the painted picture, pixel for pixel as
    // a sprite from the picture painted on the spot beside it.
    auto background = SpriteCache::Get("Balloon_Blue", 100, 101.f);
    auto spot = Sprite::Create(Texture2D::FromImage(DrawRecipe(SpriteArt::Recipe("Balloon_Blue"), 100)), background->rect(),
                               background->pivot(), background->pixelsPerUnit(), background->border());
    AddSprite(background, {-0.5f, 0, 0});
    AddSprite(spot, {0.5f, 0, 0});
    Image f = Frame();
    EXPECT_FALSE(static_cast<Texture2D*>(background->texture().get())->painting());
    int differ = 0, coloured = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x) {
            differ += At(f, x, y) != At(f, x + 100, y);
            coloured += At(f, x, y) != 0x000000FFu;
        }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(coloured, 1000);
    SpriteCache::Clear();
}

// The height asked of an art sprite picks how sharp it is drawn; the art keeps its own world size
// (an emoji one unit), and ScaleToHeight makes it show as tall as wanted, mirrored or not.
TEST_F(RenderFixture, AnArtSpriteKeepsItsOwnSizeUntilScaledToTheHeightWanted) {
    SpriteRecipe tall;
    tall.width = 1, tall.height = 2;
    tall.draw = [](ArtPainter&) {};
    SpriteArt::Register("Test_TallArt", tall);
    auto* parent = GameObject::Create("Parent");
    for (const char* art : {"Test_TallArt", "emoji:\xF0\x9F\x90\xAC"}) {
        SCOPED_TRACE(art);
        auto* r = AddArtSprite(parent->transform(), "Picture", art, 3.f, {0, 0, 0}, 1, "Default", 0);
        ASSERT_TRUE(r->sprite);
        const float own = std::string(art) == "Test_TallArt" ? 2.f : 1.f;
        EXPECT_FLOAT_EQ(r->sprite->size().y, own);
        EXPECT_FLOAT_EQ(r->sprite->rect().height, 300.f);
        r->transform()->SetLocalScale({-1, 1, 1});
        ScaleToHeight(r, 3.f);
        EXPECT_FLOAT_EQ(r->transform()->localScale().x, -3.f / own);
        EXPECT_FLOAT_EQ(r->transform()->localScale().y, 3.f / own);
    }
    SpriteCache::Clear();
}

// A picture painted in the background waits for its upload as the GPU's pixels alone: it draws, knows
// whether it is opaque without its picture, and is drawn again, the same, only when read.
TEST_F(RenderFixture, APaintedPictureWaitsForItsUploadAsGpuPixelsAlone) {
    SpriteCache::Clear();
    struct Case {
        const char* name;
        bool opaque;
        float x; // where it is drawn
        std::shared_ptr<Sprite> sprite;
    };
    std::vector<Case> cases{{"Test_PaintedBlock", true, -0.5f, nullptr}, {"Test_PaintedDisc", false, 0.5f, nullptr}};
    for (Case& c : cases) {
        SpriteRecipe r;
        r.width = r.height = 1;
        const bool block = c.opaque;
        r.draw = [block](ArtPainter& p) {
            ArtPath shape = block ? ArtPath::RoundedRect(0, 0, p.Width(), p.Height(), 0)
                                  : ArtPath::Circle(p.Width() / 2, p.Height() / 2, p.Width() / 3);
            p.Fill(shape, Paint::Solid(PaintColor::Hex(0x3366CCFF)));
        };
        SpriteArt::Register(c.name, r);
        c.sprite = SpriteCache::Get(c.name, 32);
        AddSprite(c.sprite, {c.x, 0, 0});
    }
    Image f = Frame();
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* texture = static_cast<Texture2D*>(c.sprite->texture().get());
        EXPECT_TRUE(Near(At(f, c.x < 0 ? 50 : 150, 100), 0x3366CCFF));
        EXPECT_FALSE(texture->holdsPicture());
        EXPECT_EQ(texture->opaque(), c.opaque);
        // Read back: the same drawing as one painted on the spot.
        EXPECT_EQ(texture->image().pixels, DrawRecipe(SpriteArt::Recipe(c.name), 32).pixels);
    }
    SpriteCache::Clear();
}

TEST(SpriteArtPictures, OnePictureWhileHeldAndTheSameDrawingOnceLetGo) {
    auto first = SpriteArt::Render("Balloon_Red", 48);
    ASSERT_TRUE(first);
    EXPECT_EQ(SpriteArt::Render("Balloon_Red", 48), first);
    std::vector<uint8_t> pixels = first->pixels;
    first.reset();
    // Nobody holds it now, so it is drawn again on request: the same picture.
    auto again = SpriteArt::Render("Balloon_Red", 48);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels, pixels);
}
