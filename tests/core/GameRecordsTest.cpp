/*
 * Feeds literal JSON text to the category and game file parsers and compares the fields that come
 * back. Text that is malformed or whose root is not an object gives no result, while a missing or
 * wrongly typed field still gives a record with that field at its default. Further cases pass
 * records and strings built in code through the kind, music key and colour helpers. The last case
 * writes to two static holders shared by the whole process, so it puts empty records back before
 * it ends.
 */
#include "core/GameRecords.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {
// Makes real strings of the expected keys, so that EXPECT_EQ compares their text and not pointers.
std::vector<std::string> Keys(std::initializer_list<const char*> k) { return {k.begin(), k.end()}; }
} // namespace

TEST(GameRecords, CategoryListReadsPresentKeysAndDefaultsTheRest) {
    auto data = ParseCategoriesData(R"({
        "categoryDataArray": [
            {"categoryName": "Balloons", "categoryType": "New", "jsonFileName": "BalloonGames.json",
             "gamePrefabName": "", "storeDataJsonLink": "", "showAds": true, "somethingElse": [1, 2]},
            {"categoryName": "Pop"},
            {"categoryName": 7, "showAds": "yes", "gamePrefabName": null},
            "not an object"
        ],
        "version": 3
    })");
    ASSERT_TRUE(data);
    // Four elements go in and three come out: the bare string is skipped, while an object whose
    // fields are all unusable still makes a record.
    ASSERT_EQ(data->categoryDataArray.size(), 3u);
    const CategoryData& a = data->categoryDataArray[0];
    EXPECT_EQ(a.categoryName, "Balloons");
    EXPECT_EQ(a.categoryType, "New");
    EXPECT_EQ(a.jsonFileName, "BalloonGames.json");
    EXPECT_TRUE(a.showAds);
    const CategoryData& b = data->categoryDataArray[1];
    EXPECT_EQ(b.categoryName, "Pop");
    EXPECT_EQ(b.jsonFileName, "");
    EXPECT_FALSE(b.showAds);
    // Values of the wrong type read as absent ones.
    const CategoryData& c = data->categoryDataArray[2];
    EXPECT_EQ(c.categoryName, "");
    EXPECT_FALSE(c.showAds);
    EXPECT_EQ(c.gamePrefabName, "");

    // An empty object is a valid file without categories. "[1]" and a quoted string are valid JSON
    // too, but their root is no object, so they are refused like broken text.
    auto empty = ParseCategoriesData("{}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->categoryDataArray.empty());
    for (const char* bad : {"", "not json", "[1]", "\"text\"", "{\"categoryDataArray\": [}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseCategoriesData(bad));
    }
}

TEST(GameRecords, ExtraKeysChangeNothingInACategoryFile) {
    const char* plain = R"({"categoryName":"Farm","spriteAtlas":"FarmAtlas","selectionScreenPrefabName":"HorizontalPanel",
        "bgColor":"#A0E0FF","bgPrefabName":"FarmBg","category":"Farm Fun","textcolor":"#FFF","buttonSize":320,
        "gameDataArray":[{"gameName":"Harvest","spriteName":"harvest","gamePrefabName":"HarvestGame",
                          "bgMusic":"music_a|music_b","showAds":true,"isNew":true},{"gameName":"Hay"}]})";
    // Holds the same values as the plain text, plus unknown keys at both levels, one of them
    // nested. "Category" and "GameName" differ from real keys only in case and come after them,
    // which would expose a lookup that ignores case and lets the later key win.
    const char* extra = R"({"categoryName":"Farm","spriteAtlas":"FarmAtlas","selectionScreenPrefabName":"HorizontalPanel",
        "unused":{"deep":[1,2,3]},"bgColor":"#A0E0FF","bgPrefabName":"FarmBg","category":"Farm Fun","textcolor":"#FFF",
        "buttonSize":320,"Category":"wrong case","gameDataArray":[{"gameName":"Harvest","spriteName":"harvest",
        "gamePrefabName":"HarvestGame","bgMusic":"music_a|music_b","showAds":true,"isNew":true,"rating":5},
        {"gameName":"Hay","GameName":"other"}]})";
    auto a = ParseSubSelectionData(plain);
    auto b = ParseSubSelectionData(extra);
    ASSERT_TRUE(a && b);
    for (const auto* d : {&*a, &*b}) {
        EXPECT_EQ(d->categoryName, "Farm");
        EXPECT_EQ(d->spriteAtlas, "FarmAtlas");
        EXPECT_EQ(d->selectionScreenPrefabName, "HorizontalPanel");
        EXPECT_EQ(d->bgColor, "#A0E0FF");
        EXPECT_EQ(d->bgPrefabName, "FarmBg");
        EXPECT_EQ(d->category, "Farm Fun");
        EXPECT_EQ(d->textcolor, "#FFF");
        EXPECT_EQ(d->buttonSize, 320);
        ASSERT_EQ(d->gameDataArray.size(), 2u);
        const GameData& g = d->gameDataArray[0];
        EXPECT_EQ(g.gameName, "Harvest");
        EXPECT_EQ(g.spriteName, "harvest");
        EXPECT_EQ(g.gamePrefabName, "HarvestGame");
        EXPECT_EQ(g.bgMusic, "music_a|music_b");
        EXPECT_TRUE(g.showAds);
        EXPECT_TRUE(g.isNew);
        EXPECT_EQ(d->gameDataArray[1].gameName, "Hay");
        EXPECT_EQ(d->gameDataArray[1].gamePrefabName, "");
    }
    // A fraction is not rounded into a size and a lone object is not taken as a list of one. Both
    // fields fall back to their defaults and the record itself is kept.
    auto odd = ParseSubSelectionData(R"({"buttonSize": 1.5, "gameDataArray": {"gameName": "x"}})");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->buttonSize, 0);
    EXPECT_TRUE(odd->gameDataArray.empty());
    EXPECT_EQ(ParseSubSelectionData(R"({"buttonSize": 99999999999})")->buttonSize, 0);
}

TEST(GameRecords, AButtonSizeOutOfRangeIsRefusedWithALineNamingIt) {
    struct Case {
        const char* value;
        int expected;
        bool logged;
    };
    // The accepted range is 0 to 2000 with both ends included. The large values lie at the edges
    // of the 32 and 64 bit integer types, where a careless conversion would wrap.
    // 9223372036854775808 cut to 32 bits would be 0, the same as a refusal, so there only the log
    // check tells the two apart.
    const Case cases[] = {{"0", 0, false},           {"520", 520, false},         {"2000", 2000, false},
                          {"2001", 0, true},         {"-1", 0, true},             {"2147483647", 0, true},
                          {"-2147483648", 0, true},  {"2147483648", 0, true},     {"18446744073709551615", 0, true},
                          {"9223372036854775808", 0, true}};
    for (const auto& c : cases) {
        // Made anew for each value, so a line logged for one cannot satisfy the check of the next.
        engine::LogCapture log;
        auto d = ParseSubSelectionData(std::string(R"({"buttonSize": )") + c.value + "}");
        ASSERT_TRUE(d) << c.value;
        EXPECT_EQ(d->buttonSize, c.expected) << c.value;
        EXPECT_EQ(log.Contains("buttonSize is outside"), c.logged) << c.value;
    }
}

TEST(GameRecords, KindOfACategoryFollowsItsPrecedence) {
    struct Case {
        const char* store;
        const char* json;
        const char* prefab;
        CategoryKind kind;
    };
    // Each row empties one more field, which shows the order: a store link beats a file name, a
    // file name beats a prefab name, and with none of them the category is a placeholder.
    for (const Case& c : {Case{"StoreLinks.json", "Cat.json", "Game", CategoryKind::PromotedApp},
                          Case{"", "Cat.json", "Game", CategoryKind::CategoryScreen},
                          Case{"", "", "Game", CategoryKind::SingleGame},
                          Case{"", "", "", CategoryKind::Placeholder}}) {
        CategoryData d;
        d.storeDataJsonLink = c.store;
        d.jsonFileName = c.json;
        d.gamePrefabName = c.prefab;
        EXPECT_EQ(KindOf(d), c.kind) << c.store << "/" << c.json << "/" << c.prefab;
    }
    // The type is compared exactly, so "new" in lower case does not count.
    CategoryData cat;
    cat.categoryType = "New";
    EXPECT_TRUE(IsNewCategory(cat));
    cat.categoryType = "new";
    EXPECT_FALSE(IsNewCategory(cat));
}

TEST(GameRecords, SingleGameRecordCarriesOnlyTheTemplateAndTheAdsFlag) {
    // Filled by position, so reordering the fields of CategoryData would change what this record
    // means.
    CategoryData cat{"Pinata", "New", "", "PinataGame", "", true};
    GameData g = MakeSingleGameData(cat);
    EXPECT_EQ(g.gamePrefabName, "PinataGame");
    EXPECT_TRUE(g.showAds);
    EXPECT_EQ(g.gameName, "");
    EXPECT_EQ(g.spriteName, "");
    EXPECT_TRUE(SplitMusicKeys(g.bgMusic).empty());
    EXPECT_FALSE(g.isNew);
}

TEST(GameRecords, MusicKeysSplitOnBars) {
    EXPECT_EQ(SplitMusicKeys("a|b|c"), Keys({"a", "b", "c"}));
    EXPECT_EQ(SplitMusicKeys("music_twinkle"), Keys({"music_twinkle"}));
    EXPECT_TRUE(SplitMusicKeys("").empty());
    // Empty parts are kept once there is a bar: "a||b" gives three entries and "a|" gives two.
    // Only wholly empty text gives an empty list, so users of the result can meet empty keys.
    EXPECT_EQ(SplitMusicKeys("a||b"), Keys({"a", "", "b"}));
    EXPECT_EQ(SplitMusicKeys("a|"), Keys({"a", ""}));
}

TEST(GameRecords, HtmlColoursInEveryFormAndBadOnesRefused) {
    struct Case {
        const char* text;
        engine::Color color;
    };
    // In the short forms each digit is doubled: "#0F08" reads as 00 FF 00 88, and 88 in hex is
    // 136, hence an alpha of 136/255. Without alpha digits the colour is opaque. In "#336699" the
    // red 33 is 51, and 51/255 is 0.2.
    for (const Case& c : {Case{"#FF0000", {1, 0, 0, 1}}, Case{"#00ff0080", {0, 1, 0, 128 / 255.f}},
                          Case{"#FFF", {1, 1, 1, 1}}, Case{"#0F08", {0, 1, 0, 136 / 255.f}},
                          Case{"#336699", {0.2f, 0.4f, 0.6f, 1}}}) {
        SCOPED_TRACE(c.text);
        auto parsed = ParseHtmlColor(c.text);
        ASSERT_TRUE(parsed);
        EXPECT_NEAR(parsed->r, c.color.r, 1e-5);
        EXPECT_NEAR(parsed->g, c.color.g, 1e-5);
        EXPECT_NEAR(parsed->b, c.color.b, 1e-5);
        EXPECT_NEAR(parsed->a, c.color.a, 1e-5);
    }
    // These have 0, 2, 7 or 10 digits after the hash, lack the hash, or hold a character that is
    // no hex digit. "#FF 000" has six characters after the hash, so a check of the length alone
    // would let it pass.
    for (const char* bad : {"", "#", "FF0000", "#FF", "#GG0000", "#FF00000", "#FF0000FF00", " #FFF", "#FF 000"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseHtmlColor(bad));
    }
}

TEST(GameRecords, HoldersStartEmptyAndKeepWhatIsStored) {
    EXPECT_EQ(SelectionScreenPreference::CategoryData.categoryName, "");
    EXPECT_EQ(SubSelectionScreenPreference::gameData.gameName, "");
    SelectionScreenPreference::CategoryData.categoryName = "Farm";
    SubSelectionScreenPreference::gameData.gamePrefabName = "HayGame";
    EXPECT_EQ(SelectionScreenPreference::CategoryData.categoryName, "Farm");
    EXPECT_EQ(SubSelectionScreenPreference::gameData.gamePrefabName, "HayGame");
    // The holders are static and outlive the test, so they are emptied for whatever runs next in
    // this process.
    SelectionScreenPreference::CategoryData = {};
    SubSelectionScreenPreference::gameData = {};
    // Pins the number behind the enumerator, so renumbering the scenes makes this fail.
    EXPECT_EQ(static_cast<int>(GameScene::GameScreen), 3);
}
