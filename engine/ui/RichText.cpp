/*
 * Turns marked-up text into plain UTF-8 plus a parallel list of styles. One pass walks the bytes:
 * a recognised tag changes a stack of styles and is dropped, while other characters are copied
 * together with the style on top of the stack. Opening tags start from a copy of the current
 * style, so nested tags add up.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cstdlib>

namespace engine::ui {
namespace {
bool StartsWith(const std::string& s, size_t at, const char* prefix) { return s.compare(at, std::char_traits<char>::length(prefix), prefix) == 0; }

std::optional<Color> ParseHex(const std::string& hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    for (char ch : hex)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return std::nullopt;
    uint32_t v = static_cast<uint32_t>(std::strtoul(hex.c_str(), nullptr, 16));
    // Six digits carry no alpha, so they are moved up a byte and made opaque: FF8000 becomes
    // FF8000FF.
    if (hex.size() == 6) v = (v << 8) | 0xFF;
    return Color::FromRGBA8(v);
}
} // namespace

RichText ParseRichText(const std::string& text) {
    RichText out;
    std::vector<RichStyle> stack{RichStyle{}};
    // Which kind each open tag was, so a closing tag pops only its own kind.
    std::vector<char> kinds;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                RichStyle next = stack.back();
                bool handled = true;
                if (tag == "b") {
                    next.bold = true;
                    stack.push_back(next);
                    kinds.push_back('b');
                } else if (StartsWith(tag, 0, "color=#") && ParseHex(tag.substr(7))) {
                    next.color = ParseHex(tag.substr(7));
                    stack.push_back(next);
                    kinds.push_back('c');
                } else if (StartsWith(tag, 0, "size=") && std::atoi(tag.c_str() + 5) > 0) {
                    next.size = std::atoi(tag.c_str() + 5);
                    stack.push_back(next);
                    kinds.push_back('s');
                } else if ((tag == "/b" || tag == "/color" || tag == "/size") && !kinds.empty() &&
                           kinds.back() == (tag == "/b" ? 'b' : tag == "/color" ? 'c' : 's')) {
                    // kinds has no entry for the base style, so a matched close leaves at least
                    // that one in stack and back() stays valid.
                    stack.pop_back();
                    kinds.pop_back();
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the code point: 0xE2 >> 4 is 14, so three bytes. A
        // stray byte counts as one, and append stops at the end of the text if a sequence is cut
        // short.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        out.plain.append(text, i, len);
        out.styles.push_back(stack.back());
        i += len;
    }
    return out;
}

} // namespace engine::ui
