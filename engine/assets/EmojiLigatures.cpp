/*
 * Decodes the ligature part of a font's GSUB table and uses it to merge neighbouring glyphs. The
 * parser walks from the lookup list to its subtables and files each ligature under its first
 * glyph, reading through one Reader whose ok flag ends the loops after a read outside the data.
 * ApplyLigatures then edits a run in place and takes the first candidate that fits, so it depends
 * on the parser having sorted the candidates.
 */
#include "engine/assets/EmojiLigatures.h"

#include <algorithm>

namespace engine {

namespace {

// A failed read gives 0 and clears ok for good, so callers can make several reads and test once.
// It holds a reference, so the bytes must outlive it.
struct Reader {
    const std::vector<uint8_t>& data;
    bool ok = true;

    uint16_t U16(size_t at) {
        if (at + 2 > data.size()) {
            ok = false;
            return 0;
        }
        // Font tables are big-endian: bytes 01 02 read as 0x0102, or 258.
        return uint16_t(data[at] << 8 | data[at + 1]);
    }
    uint32_t U32(size_t at) { return uint32_t(U16(at)) << 16 | U16(at + 2); }
};

// Coverage tables list glyphs in coverage-index order.
std::vector<uint16_t> ReadCoverage(Reader& r, size_t at) {
    std::vector<uint16_t> glyphs;
    uint16_t format = r.U16(at);
    uint16_t count = r.U16(at + 2);
    if (format == 1) {
        for (uint16_t i = 0; i < count && r.ok; ++i) glyphs.push_back(r.U16(at + 4 + i * 2));
    } else if (format == 2) {
        // Format 2 stores ranges: first 10, last 12, index 3 puts glyphs 10, 11 and 12 in slots 3
        // to 5.
        for (uint16_t i = 0; i < count && r.ok; ++i) {
            size_t rec = at + 4 + i * 6;
            uint16_t first = r.U16(rec), last = r.U16(rec + 2), index = r.U16(rec + 4);
            if (last < first) continue;
            if (glyphs.size() < size_t(index) + (last - first) + 1) glyphs.resize(size_t(index) + (last - first) + 1);
            // The counter is wider than 16 bits so that a range ending at 0xFFFF still terminates.
            for (uint32_t g = first; g <= last; ++g) glyphs[index + (g - first)] = uint16_t(g);
        }
    }
    return glyphs;
}

void ReadLigatureSubtable(Reader& r, size_t at, LigatureLookup& out) {
    if (r.U16(at) != 1) return;
    std::vector<uint16_t> coverage = ReadCoverage(r, at + r.U16(at + 2));
    uint16_t setCount = r.U16(at + 4);
    for (uint16_t s = 0; s < setCount && s < coverage.size() && r.ok; ++s) {
        size_t set = at + r.U16(at + 6 + s * 2);
        uint16_t ligCount = r.U16(set);
        for (uint16_t l = 0; l < ligCount && r.ok; ++l) {
            size_t lig = set + r.U16(set + 2 + l * 2);
            LigatureLookup::Ligature entry;
            entry.glyph = r.U16(lig);
            uint16_t components = r.U16(lig + 2);
            // The component count includes the first glyph, which comes from the coverage table,
            // so a count of 3 reads two more glyphs.
            for (uint16_t c = 1; c < components && r.ok; ++c) entry.rest.push_back(r.U16(lig + 4 + (c - 1) * 2));
            if (r.ok && components >= 1) out.byFirst[coverage[s]].push_back(std::move(entry));
        }
    }
}

} // namespace

std::vector<LigatureLookup> ParseGsubLigatures(const std::vector<uint8_t>& gsub) {
    std::vector<LigatureLookup> lookups;
    Reader r{gsub};
    size_t list = r.U16(8);
    if (!r.ok || list == 0) return lookups;
    uint16_t count = r.U16(list);
    for (uint16_t i = 0; i < count && r.ok; ++i) {
        size_t lookup = list + r.U16(list + 2 + i * 2);
        uint16_t type = r.U16(lookup);
        uint16_t subtables = r.U16(lookup + 4);
        LigatureLookup parsed;
        for (uint16_t s = 0; s < subtables && r.ok; ++s) {
            size_t sub = lookup + r.U16(lookup + 6 + s * 2);
            if (type == 4) {
                ReadLigatureSubtable(r, sub, parsed);
            } else if (type == 7 && r.U16(sub) == 1 && r.U16(sub + 2) == 4) {
                // Type 7 wraps another lookup type behind a 32-bit offset, counted from the
                // wrapper subtable itself.
                ReadLigatureSubtable(r, sub + r.U32(sub + 4), parsed);
            }
        }
        if (!parsed.byFirst.empty()) {
            // Longest first, so a family sequence wins over the couple it starts with.
            for (auto& [first, ligs] : parsed.byFirst)
                std::stable_sort(ligs.begin(), ligs.end(),
                                 [](const auto& a, const auto& b) { return a.rest.size() > b.rest.size(); });
            lookups.push_back(std::move(parsed));
        }
    }
    return lookups;
}

void ApplyLigatures(const std::vector<LigatureLookup>& lookups, std::vector<ShapedGlyph>& run) {
    for (const auto& lookup : lookups) {
        for (size_t i = 0; i < run.size(); ++i) {
            auto it = lookup.byFirst.find(run[i].glyph);
            if (it == lookup.byFirst.end()) continue;
            for (const auto& lig : it->second) {
                // Too few glyphs remain for this ligature; a shorter one further down may still
                // fit.
                if (i + lig.rest.size() >= run.size()) continue;
                bool match = true;
                for (size_t k = 0; k < lig.rest.size() && match; ++k) match = run[i + 1 + k].glyph == lig.rest[k];
                if (!match) continue;
                const ShapedGlyph& last = run[i + lig.rest.size()];
                // Measured before the erase, which invalidates last. Three glyphs covering code
                // points 0, 1 and 2 become one with start 0 and length 3.
                run[i].length = last.start + last.length - run[i].start;
                run[i].glyph = lig.glyph;
                run.erase(run.begin() + std::ptrdiff_t(i) + 1, run.begin() + std::ptrdiff_t(i) + 1 + std::ptrdiff_t(lig.rest.size()));
                break;
            }
        }
    }
}

} // namespace engine
