#pragma once
#include <string>
#include <vector>

namespace Tinyvale::Games::StickerBook {

inline constexpr const char* kStickerBookTemplate = "StickerBook";
inline constexpr const char* kPaletteButtonTemplate = "StickerBook_PaletteButton";

// The sticker templates ("StickerBook_Sticker_<n>"), in palette order.
const std::vector<std::string>& StickerTemplates();
// Three pages (meadow, sea, night sky), a palette of emoji stickers five to a page, a bin, size and
// turn sliders, and clear-all, done and camera buttons.
void RegisterStickerBook();

} // namespace Tinyvale::Games::StickerBook
