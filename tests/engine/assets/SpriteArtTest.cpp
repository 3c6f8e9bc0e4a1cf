/*
 * Exercises SpriteArt, which turns a name and a pixel height into a picture. A name is drawn from
 * its registered recipe, from an "emoji:" or "text:" prefix, or as a logged placeholder when it is
 * unknown. Finished renders are kept between calls, so asking again for the same name and size
 * gives the same picture until the name is registered anew. The last test calls in from several
 * threads at once.
 */
#include "engine/assets/SpriteArt.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace engine;

namespace {
// Matches the whole packed 0xRRGGBBAA value, so a pixel blended at an edge does not count.
bool Has(const Image& img, uint32_t rgba) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.Pixel(x, y) == rgba) return true;
    return false;
}
} // namespace

TEST(SpriteArt, UnknownNameDrawsAPlaceholderAndLogsOnce) {
    LogCapture log;
    auto a = SpriteArt::Render("No_Such_Sprite_A", 64);
    auto b = SpriteArt::Render("No_Such_Sprite_A", 100);
    SpriteArt::Render("No_Such_Sprite_B", 64);
    // Two renders at different sizes give one line, so logging goes by name and not by size; the
    // line for B shows that one missing name does not silence another.
    EXPECT_EQ(log.Count("No_Such_Sprite_A"), 1);
    EXPECT_EQ(log.Count("No_Such_Sprite_B"), 1);
    ASSERT_EQ(a->height, 64);
    EXPECT_EQ(b->height, 100);
    EXPECT_TRUE(Has(*a, 0xFF00FFFF));
    EXPECT_TRUE(Has(*a, 0xFFFFFFFF));
    EXPECT_TRUE(Has(*b, 0x000000FF)) << "the name is written on it";
    EXPECT_FALSE(SpriteArt::Has("No_Such_Sprite_A"));
}

TEST(SpriteArt, RendersAreCachedPerSizeAndFollowTheRecipeShape) {
    SpriteRecipe wide;
    wide.width = 2;
    wide.height = 1;
    wide.draw = [](ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(0, 0, p.Width() / 2, p.Height(), 0), Paint::Solid(PaintColor::Hex(0x00FF00FF)));
    };
    SpriteArt::Register("Test_Wide", wide);
    auto small = SpriteArt::Render("Test_Wide", 50);
    EXPECT_EQ(small, SpriteArt::Render("Test_Wide", 50));
    EXPECT_NE(small, SpriteArt::Render("Test_Wide", 51));
    // The size passed to Render is the height: 50 rows of a 2 by 1 recipe make 100 columns. The
    // recipe fills the left half, so x = 25 is green and x = 75 stays transparent.
    EXPECT_EQ(small->width, 100);
    EXPECT_EQ(small->Pixel(25, 25), 0x00FF00FFu);
    EXPECT_EQ(small->Pixel(75, 25), 0u);
    EXPECT_FLOAT_EQ(SpriteArt::Recipe("Test_Wide").width, 2);

    // Registering again replaces the picture under the name.
    wide.draw = [](ArtPainter& p) { p.Clear(PaintColor::Hex(0x0000FFFF)); };
    // This must also drop the finished 50-pixel render, or the next line would still read the
    // transparent pixel of the old recipe.
    SpriteArt::Register("Test_Wide", wide);
    EXPECT_EQ(SpriteArt::Render("Test_Wide", 50)->Pixel(75, 25), 0x0000FFFFu);
}

TEST(SpriteArt, StarterShapesHaveTheirColours) {
    struct Case {
        const char* name;
        float fx, fy;  // a point on the body, as fractions of the picture
        int channel;   // the channel that must dominate there
    } cases[] = {
        {"Balloon_Red", 0.5f, 0.35f, 0}, {"Balloon_Green", 0.5f, 0.35f, 1}, {"Balloon_Blue", 0.5f, 0.35f, 2},
        {"Heart", 0.5f, 0.6f, 0},        {"Button_Square_Green", 0.5f, 0.6f, 1}, {"Popit_Bubble_Blue", 0.6f, 0.6f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SpriteArt::Has(c.name));
        auto img = SpriteArt::Render(c.name, 120);
        const uint8_t* p = img->At(int(c.fx * img->width), int(c.fy * img->height));
        EXPECT_EQ(p[3], 255);
        for (int ch = 0; ch < 3; ++ch) {
            if (ch == c.channel) continue;
            // The sum is an int, so it does not wrap at 255. A red of 200 beside a green of 170
            // fails, as 200 is not above 210.
            EXPECT_GT(p[c.channel], p[ch] + 40);
        }
    }
    auto corner = SpriteArt::Render("Balloon_Red", 120);
    EXPECT_EQ(corner->Pixel(0, 0), 0u);
}

TEST(SpriteArt, EmojiAndTextNamesNeedNoRecipe) {
    LogCapture log;
    ASSERT_TRUE(SpriteArt::Has("emoji:\xF0\x9F\x8D\x8E"));
    auto apple = SpriteArt::Render("emoji:\xF0\x9F\x8D\x8E", 64);
    EXPECT_EQ(apple->width, 64);
    EXPECT_GT(apple->At(32, 40)[0], 150);  // a red apple
    EXPECT_EQ(apple->At(32, 40)[3], 255);

    auto shortLabel = SpriteArt::Render("text:Go", 64);
    auto longLabel = SpriteArt::Render("text:Go and play", 64);
    EXPECT_EQ(longLabel->height, 64);
    EXPECT_GT(longLabel->width, shortLabel->width * 2);
    EXPECT_TRUE(Has(*longLabel, 0xFFFFFFFF));
    EXPECT_FALSE(log.Contains("placeholder"));
}

TEST(SpriteArt, LoaderThreadsCanRenderAtTheSameTime) {
    const char* names[] = {"Balloon_Blue", "Star", "emoji:\xF0\x9F\x90\xB8", "text:Yay", "Cloud", "Missing_In_Thread"};
    std::atomic<int> drawn{0};
    std::vector<std::thread> threads;
    // Four threads make six renders each, 24 in all. Each starts at a different name, and t is
    // captured by value because the loop changes it while threads run. The missing name counts
    // too, since its placeholder is not empty.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 6; ++i) {
                auto img = SpriteArt::Render(names[(i + t) % 6], 40 + t);
                drawn += img && !img->Empty();
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(drawn, 24);
}
