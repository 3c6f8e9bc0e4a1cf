/*
 * Turns catalogue JSON into plain records and interprets some of their fields. Both parse
 * functions first demand a JSON object, then read it through small typed readers that fall back to
 * empty values, so a bad field costs that field and not the whole file. The remaining functions
 * work on finished records or text: they choose what a category opens, split music keys and read
 * colours.
 */
#include "core/GameRecords.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

using nlohmann::json;

// A key of the wrong JSON type reads like an absent one, so a hand-edited file cannot throw.
std::string Text(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
bool Flag(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_boolean() && it->get<bool>();
}
// A whole number in lo..hi. Another kind of value answers 0; a number out of range is refused with
// a line naming the key, and answers 0 too (unsigned JSON numbers are never wrapped into range).
int Integer(const json& o, const char* key, int lo, int hi) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) return 0;
    // Above INT64_MAX the signed read would turn negative: 18446744073709551615 would come out as
    // -1. Testing the unsigned value first keeps the range check right even for a lo below 0.
    bool wraps = it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
    bool fits = !wraps && it->get<int64_t>() >= lo && it->get<int64_t>() <= hi;
    if (!fits) {
        engine::Log::Warning(std::string("Category file: ") + key + " is outside " + std::to_string(lo) + ".." +
                             std::to_string(hi) + "; 0 is used");
        return 0;
    }
    return static_cast<int>(it->get<int64_t>());
}
template <class F>
void EachObject(const json& o, const char* key, F&& f) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_array()) return;
    // Elements that are not objects are skipped, so the resulting list can be shorter than the
    // JSON array.
    for (const auto& e : *it)
        if (e.is_object()) f(e);
}

std::optional<json> ParseObject(std::string_view text, const char* what) {
    // The last argument turns exceptions off; broken text yields a discarded value, which the next
    // test catches.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(std::string(what) + ": not a JSON object");
        return std::nullopt;
    }
    return doc;
}

CategoryData ReadCategory(const json& o) {
    CategoryData c;
    c.categoryName = Text(o, "categoryName");
    c.categoryType = Text(o, "categoryType");
    c.jsonFileName = Text(o, "jsonFileName");
    c.gamePrefabName = Text(o, "gamePrefabName");
    c.storeDataJsonLink = Text(o, "storeDataJsonLink");
    c.showAds = Flag(o, "showAds");
    return c;
}

GameData ReadGame(const json& o) {
    GameData g;
    g.gameName = Text(o, "gameName");
    g.spriteName = Text(o, "spriteName");
    g.gamePrefabName = Text(o, "gamePrefabName");
    g.bgMusic = Text(o, "bgMusic");
    g.showAds = Flag(o, "showAds");
    g.isNew = Flag(o, "isNew");
    return g;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// The first filled field decides. An entry with both jsonFileName and gamePrefabName opens its
// category screen, and the prefab name is not looked at.
CategoryKind KindOf(const CategoryData& category) {
    if (!category.storeDataJsonLink.empty()) return CategoryKind::PromotedApp;
    if (!category.jsonFileName.empty()) return CategoryKind::CategoryScreen;
    if (!category.gamePrefabName.empty()) return CategoryKind::SingleGame;
    return CategoryKind::Placeholder;
}

bool IsNewCategory(const CategoryData& category) { return category.categoryType == "New"; }

std::vector<std::string> SplitMusicKeys(std::string_view bgMusic) {
    std::vector<std::string> keys;
    if (bgMusic.empty()) return keys;
    size_t start = 0;
    while (true) {
        size_t bar = bgMusic.find('|', start);
        // Empty pieces are kept: "a||b" gives "a", "" and "b", and "a|" gives "a" and "". Callers
        // have to expect empty keys.
        keys.emplace_back(bgMusic.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return keys;
}

// The music field stays empty, so SplitMusicKeys gives no keys for such a game.
GameData MakeSingleGameData(const CategoryData& category) {
    GameData g;
    g.gamePrefabName = category.gamePrefabName;
    g.showAds = category.showAds;
    return g;
}

std::optional<CategoriesData> ParseCategoriesData(std::string_view text) {
    auto doc = ParseObject(text, "Category list");
    if (!doc) return std::nullopt;
    CategoriesData data;
    // A missing array gives an empty list, not a failed parse; file order is kept.
    EachObject(*doc, "categoryDataArray", [&](const json& e) { data.categoryDataArray.push_back(ReadCategory(e)); });
    return data;
}

std::optional<SubSelectionData> ParseSubSelectionData(std::string_view text) {
    auto doc = ParseObject(text, "Category file");
    if (!doc) return std::nullopt;
    const json& o = *doc;
    SubSelectionData d;
    d.categoryName = Text(o, "categoryName");
    d.spriteAtlas = Text(o, "spriteAtlas");
    d.selectionScreenPrefabName = Text(o, "selectionScreenPrefabName");
    d.bgColor = Text(o, "bgColor");
    d.bgPrefabName = Text(o, "bgPrefabName");
    d.category = Text(o, "category");
    d.textcolor = Text(o, "textcolor");
    d.buttonSize = Integer(o, "buttonSize", 0, kMaxButtonSize);
    EachObject(o, "gameDataArray", [&](const json& e) { d.gameDataArray.push_back(ReadGame(e)); });
    return d;
}

std::optional<engine::Color> ParseHtmlColor(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    std::string_view hex = text.substr(1);
    int digits[8];
    // Stops at the eight digits the array holds; longer text is refused by the switch below. Each
    // case there reads just the digits its length has filled.
    for (size_t i = 0; i < hex.size() && i < 8; ++i)
        if ((digits[i] = HexDigit(hex[i])) < 0) return std::nullopt;
    auto channel = [&](int i, bool shortForm) {
        // Times 17 doubles a short digit: in "#F80" the 8 becomes 8 * 17 = 136, the same as 0x88,
        // and F becomes 255. The long form joins two digits, so "80" gives 8 * 16 + 0 = 128.
        int v = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
        return static_cast<float>(v) / 255.f;
    };
    switch (hex.size()) {
    case 3: return engine::Color(channel(0, true), channel(1, true), channel(2, true), 1.f);
    case 4: return engine::Color(channel(0, true), channel(1, true), channel(2, true), channel(3, true));
    case 6: return engine::Color(channel(0, false), channel(1, false), channel(2, false), 1.f);
    case 8: return engine::Color(channel(0, false), channel(1, false), channel(2, false), channel(3, false));
    default: return std::nullopt;
    }
}
