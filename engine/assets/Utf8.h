#pragma once
#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8 into code points; malformed bytes become U+FFFD so text never stalls.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);

// Code points drawn from the colour emoji font rather than the text font by default.
bool IsEmojiCodePoint(char32_t cp);
// Joiners and selectors that glue an emoji sequence together and have no look of their own.
bool IsEmojiJoiner(char32_t cp);

} // namespace engine
