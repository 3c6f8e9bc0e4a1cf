#include "engine/assets/Image.h"
#include <gtest/gtest.h>

TEST(Png, RoundTripKeepsPixelsAndGarbageIsRefused) {
    engine::Image img(3, 2, 0x11223344);
    img.SetPixel(2, 1, 0xFF0000FF);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::EncodePng(img, bytes));
    engine::Image back;
    ASSERT_TRUE(engine::DecodePng(bytes, back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.Pixel(0, 0), 0x11223344u);
    EXPECT_EQ(back.Pixel(2, 1), 0xFF0000FFu);

    std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
    std::string why;
    EXPECT_FALSE(engine::DecodePng(junk, back, &why));
    EXPECT_FALSE(why.empty());
    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(engine::DecodePng(bytes, back, &why));
}
