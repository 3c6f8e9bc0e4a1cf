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

#include "support/ImageChecks.h"

// A tiny file that declares a huge picture is refused from its header, before any pixel is
// decoded; the bound is the caller's.
TEST(Png, APictureLargerThanItsUseIsRefusedFromItsHeader) {
    struct Case {
        uint32_t w, h;
        int maxSide;
        bool taken;
    };
    const Case cases[] = {{16384, 16384, 2048, false}, {2049, 1, 2048, false}, {1, 2049, 2048, false},
                          {16385, 16385, engine::kMaxPngSide, false}, {16384, 16385, engine::kMaxPngSide, false}};
    for (const auto& c : cases) {
        auto bytes = testing_support::PngDeclaring(c.w, c.h);
        EXPECT_LT(bytes.size(), 200u);
        engine::Image out;
        std::string why;
        EXPECT_EQ(engine::DecodePng(bytes, out, &why, c.maxSide), c.taken) << c.w << "x" << c.h;
        EXPECT_NE(why.find("out of range"), std::string::npos) << why;
        EXPECT_TRUE(out.Empty());
    }
    // Within the bound the same header check lets a real picture through.
    std::vector<uint8_t> small;
    ASSERT_TRUE(engine::EncodePng(engine::Image(64, 32, 0x336699FF), small));
    engine::Image out;
    EXPECT_TRUE(engine::DecodePng(small, out, nullptr, 64));
    EXPECT_FALSE(engine::DecodePng(small, out, nullptr, 63));
}
