/*
 * Checks UTF-8 decoding in both directions on well-formed text, and the replacement of malformed
 * bytes by U+FFFD.
 */
#include "engine/assets/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Utf8, DecodesAndEncodesAllLengths) {
    std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB6";  // a é € 🐶
    std::u32string cps = DecodeUtf8(text);
    ASSERT_EQ(cps, (std::u32string{U'a', 0xE9, 0x20AC, 0x1F436}));
    EXPECT_EQ(EncodeUtf8(cps), text);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string want;
    } cases[] = {
        {"\xFF" "a", {0xFFFD, U'a'}},
        {"\xC3", {0xFFFD}},                      // cut short
        {"\xE2\x82" "b", {0xFFFD, 0xFFFD, U'b'}},  // cut short, then the continuation byte alone
        {"\xC0\xAF", {0xFFFD}},                  // overlong slash
        {"\xED\xA0\x80", {0xFFFD}},              // surrogate
    };
    for (const auto& c : cases) {
        std::u32string got = DecodeUtf8(c.bytes);
        // Just the two ends are compared, so how many U+FFFD a bad sequence yields is left open:
        // C0 AF may give one or two. Both calls need a non-empty result.
        EXPECT_EQ(got.front(), c.want.front());
        EXPECT_EQ(got.back(), c.want.back());
    }
}
