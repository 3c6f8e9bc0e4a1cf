#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace engine {

// The ligature substitutions of an OpenType GSUB table: enough shaping to turn emoji sequences
// (ZWJ families, skin tones, flags, keycaps) into the single glyph the font draws for them.
struct LigatureLookup {
    struct Ligature {
        std::vector<uint16_t> rest;  // components after the first
        uint16_t glyph = 0;
    };
    std::map<uint16_t, std::vector<Ligature>> byFirst;
};

// Malformed or truncated tables give fewer (or no) lookups, never a read past the end.
std::vector<LigatureLookup> ParseGsubLigatures(const std::vector<uint8_t>& gsub);

// A run of glyphs with the count of source code points each one stands for.
struct ShapedGlyph {
    uint16_t glyph = 0;
    size_t start = 0;   // index of its first code point
    size_t length = 1;  // code points it covers
};

// Applies every lookup in order, longest ligature first at each position.
void ApplyLigatures(const std::vector<LigatureLookup>& lookups, std::vector<ShapedGlyph>& run);

} // namespace engine
