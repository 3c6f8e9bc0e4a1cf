/*
 * Checks how rectangles and pictures are packed into one sheet. Insert gives a place or nothing
 * when there is no room, and PackImages packs a list of pictures and repeats their borders into
 * the padding. Places exclude the padding, so neighbours must be two paddings apart.
 */
#include "engine/assets/AtlasPacker.h"

#include <gtest/gtest.h>

#include <random>

using namespace engine;

namespace {
// True when the rectangles are closer than gap on both axes. With a at x = 2, width 10 and gap 4,
// b at x = 16 is just far enough and x = 15 is not.
bool Overlap(const PackRect& a, const PackRect& b, int gap) {
    return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap && b.y < a.y + a.h + gap;
}
} // namespace

TEST(AtlasPacker, RectsStayApartAndInside) {
    std::mt19937 rng(42);
    AtlasPacker packer(512, 512, 2);
    std::vector<PackRect> placed;
    for (int i = 0; i < 400; ++i) {
        int w = 4 + int(rng() % 60), h = 4 + int(rng() % 60);
        auto r = packer.Insert(w, h);
        // Refusals are expected: 400 boxes average about 1400 units with padding, roughly twice
        // the sheet. The density check below catches a packer that refuses too many.
        if (!r) continue;
        EXPECT_EQ(r->w, w);
        EXPECT_EQ(r->h, h);
        EXPECT_GE(r->x, 2);
        EXPECT_GE(r->y, 2);
        EXPECT_LE(r->x + w + 2, 512);
        EXPECT_LE(r->y + h + 2, 512);
        for (const auto& other : placed) ASSERT_FALSE(Overlap(*r, other, 4)) << i;
        placed.push_back(*r);
    }
    // Reasonably dense: skyline packing of random boxes should fill well over half the area.
    long long area = 0;
    // Counts each box with its padding of 2 on every side, since that space is used up as well.
    for (const auto& r : placed) area += (long long)(r.w + 4) * (r.h + 4);
    EXPECT_GT(area, 512LL * 512 * 6 / 10);
    EXPECT_FALSE(packer.Insert(600, 10));
}

TEST(AtlasPacker, PackImagesFitsEverythingAndExtrudesEdges) {
    std::vector<Image> pictures;
    // The index goes into the blue byte, so each picture has its own colour and a mix-up shows.
    for (int i = 0; i < 30; ++i) pictures.emplace_back(10 + i * 3, 40 - i, 0x10000000u | uint32_t(i + 1) << 8 | 0xFF);
    pictures[0].SetPixel(0, 0, 0xFF0000FF);
    std::vector<const Image*> ptrs;
    // Addresses are taken only once the vector has stopped growing, as reallocation would leave
    // them dangling.
    for (const auto& p : pictures) ptrs.push_back(&p);
    PackedAtlas atlas = PackImages(ptrs, 1024, 2);
    ASSERT_TRUE(atlas.ok);
    ASSERT_EQ(atlas.rects.size(), pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        const PackRect& r = atlas.rects[i];
        EXPECT_EQ(r.w, pictures[i].width);
        EXPECT_LE(r.x + r.w + 2, atlas.image.width);
        EXPECT_LE(r.y + r.h + 2, atlas.image.height);
        EXPECT_EQ(atlas.image.Pixel(r.x + 1, r.y + 1), pictures[i].Pixel(1, 1));
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(r, atlas.rects[j], 4));
        // The padding repeats the border pixels.
        EXPECT_EQ(atlas.image.Pixel(r.x - 2, r.y + r.h / 2), pictures[i].Pixel(0, r.h / 2));
        EXPECT_EQ(atlas.image.Pixel(r.x + r.w + 1, r.y + r.h - 1), pictures[i].Pixel(r.w - 1, r.h - 1));
    }
    const PackRect& first = atlas.rects[0];
    EXPECT_EQ(atlas.image.Pixel(first.x - 1, first.y - 1), 0xFF0000FFu);  // corner extruded diagonally too

    Image huge(300, 300);
    EXPECT_FALSE(PackImages({&huge}, 256, 2).ok);
    EXPECT_TRUE(PackImages({}, 256, 2).ok);
}

TEST(AtlasPacker, GrowingKeepsEarlierPlacesAndAddsRoom) {
    AtlasPacker packer(64, 64, 1);
    auto a = packer.Insert(60, 60);
    ASSERT_TRUE(a);
    // The first box takes 62 of the 64 units with its padding, so 30 more cannot fit until the
    // sheet grows.
    EXPECT_FALSE(packer.Insert(30, 30));
    packer.Grow(128, 128);
    auto b = packer.Insert(30, 30);
    ASSERT_TRUE(b);
    EXPECT_FALSE(Overlap(*a, *b, 2));
}
