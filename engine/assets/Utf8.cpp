/*
 * Converts text between UTF-8 bytes and code points, and classifies code points for emoji
 * handling. Both converters replace invalid values with U+FFFD instead of reporting an error, so
 * malformed input does not come back byte for byte. The two emoji tests decide where
 * TextRasterizer starts and extends an emoji run.
 */
#include "engine/assets/Utf8.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each byte yields at most one code point, so the string never has to grow beyond this.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= text.size()) {
                ok = false;
                break;
            }
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a valid character right after a broken sequence
            // survives: E2 82 41 gives U+FFFD for E2, another for the stray 82, then A.
            ++i;
            continue;
        }
        static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, such as C0 80 for 0, by the smallest value each length may
        // carry; the whole sequence becomes one U+FFFD.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    for (char32_t cp : codePoints) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            // U+1F600 takes this branch and becomes F0 9F 98 80.
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

bool IsEmojiCodePoint(char32_t cp) {
    // Pictographs, symbols and dingbats, flags. Signs such as (c) or TM stay text unless FE0F follows.
    return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x2B00 && cp <= 0x2BFF) ||
           (cp >= 0x231A && cp <= 0x23FF);
}

bool IsEmojiJoiner(char32_t cp) {
    return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E ||
           (cp >= 0xE0020 && cp <= 0xE007F) || cp == 0x20E3;
}

} // namespace engine
