#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

// The style of one code point of marked-up text.
struct RichStyle {
    bool bold = false;
    std::optional<Color> color;
    int size = 0; // 0: the text's own size
};

struct RichText {
    std::string plain;             // the text without tags (UTF-8)
    std::vector<RichStyle> styles; // one per code point of `plain`
};

// Reads <b>, <color=#RRGGBB> (or #RRGGBBAA) and <size=N> with their closing tags. Anything else,
// including a tag that does not parse, stays in the text as written.
RichText ParseRichText(const std::string& text);

} // namespace engine::ui
