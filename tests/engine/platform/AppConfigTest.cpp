/*
 * Checks a settings store that lays a user's JSON document over a defaults document and answers
 * typed reads by dotted path. The defaults also decide which user keys are known and what kind of
 * value each may hold. Bad input is never fatal: a broken user document is dropped whole, a bad
 * entry is dropped alone, and a read that cannot be answered gives the caller's fallback. The
 * store is static, so tests load it afresh and the fixture clears it, and a log capture must be
 * created before the calls whose messages it counts.
 */
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using engine::AppConfig;

namespace {

// The tests depend on these values. The word "secret" in the unit id is a marker that they search
// for in the log, to show that messages do not quote settings.
constexpr const char* kDefaults = R"({
  "servers": {"remoteConfig": "https://config.example/doc.json", "appList": "https://apps.example/list"},
  "ads": {"bannerUnitId": "secret-unit-123", "house": {"fill": true, "loadDelaySeconds": 0.5}},
  "assetPacks": {"downloadFrames": 30},
  "names": ["a", "b"]
})";

class AppConfigTest : public ::testing::Test {
protected:
    // Without this, values loaded by one test would still answer reads in the next.
    void TearDown() override { AppConfig::Clear(); }
    testing_support::TempDir dir;
};

TEST_F(AppConfigTest, UserFileOverridesSingleNestedKeysAndKeepsTheRest) {
    AppConfig::LoadFromText(kDefaults, R"({"ads": {"house": {"fill": false}}, "servers": {"appList": "file://list.json"}})");
    // The fallback is the opposite of the expected value, so a setting that was not found would
    // fail the check.
    EXPECT_FALSE(AppConfig::GetBool("ads.house.fill", true));
    // A sibling of the overridden key survives, which shows that objects are merged rather than
    // replaced.
    EXPECT_DOUBLE_EQ(AppConfig::GetDouble("ads.house.loadDelaySeconds"), 0.5);
    EXPECT_EQ(AppConfig::GetString("servers.appList"), "file://list.json");
    EXPECT_EQ(AppConfig::GetString("servers.remoteConfig"), "https://config.example/doc.json");
    EXPECT_EQ(AppConfig::GetInt("assetPacks.downloadFrames"), 30);
    EXPECT_EQ(AppConfig::GetStringList("names"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(AppConfigTest, MalformedUserFileFallsBackToDefaultsWithALogLine) {
    auto defaults = dir / "defaults.json";
    auto user = dir / "settings.json";
    ASSERT_TRUE(engine::Files::WriteTextAtomic(defaults, kDefaults));
    // The text breaks off after 30 characters, in the middle of a literal, so the error is placed
    // at column 31, one past the end.
    ASSERT_TRUE(engine::Files::WriteTextAtomic(user, "{\"ads\": {\"house\": {\"fill\": fal"));
    engine::LogCapture log;
    AppConfig::Load(defaults, user);
    EXPECT_TRUE(AppConfig::GetBool("ads.house.fill"));
    EXPECT_EQ(log.Count("is not valid JSON (line 1, column 31: the text ends before the document does)"), 1);

    // A document that parses but is not an object is refused the same way.
    ASSERT_TRUE(engine::Files::WriteTextAtomic(user, "[1, 2, 3]"));
    AppConfig::Load(defaults, user);
    EXPECT_EQ(AppConfig::GetInt("assetPacks.downloadFrames"), 30);
    EXPECT_EQ(log.Count("is not a JSON object"), 1);
}

TEST_F(AppConfigTest, ABadByteIsReportedWithItsLineAndColumnAndNoValue) {
    struct Case {
        std::string user;
        const char* where;
    };
    // The position is where the parser gave up. In the second case that is the closing quote of
    // "mrec" at column 47, not its start at 42. In the third, 0xC3 opens a two-byte UTF-8 sequence
    // that "(" cannot complete.
    const Case cases[] = {
        {"{\n  \"ads\": {\"house\": {\"fill\": false}},\n  \"servers\": {\xFF\"appList\": \"x\"}\n}", "line 3, column 15: unexpected byte 0xFF"},
        {"{\"ads\": {\"bannerUnitId\": \"secret-unit-9\" \"mrec\": 1}}", "line 1, column 47: unexpected character '\"'"},
        {"{\"ads\": {\"bannerUnitId\": \"secret\xC3(\"}}", "line 1, column 33: unexpected byte 0xC3"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        AppConfig::LoadFromText(kDefaults, c.user);
        EXPECT_EQ(log.Count(std::string("is not valid JSON (") + c.where + ")"), 1) << log.Lines().front();
        for (auto& line : log.Lines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        // The first document sets this key to false before its bad byte, so reading true shows
        // that nothing from a broken document is applied.
        EXPECT_TRUE(AppConfig::GetBool("ads.house.fill"));
    }
}

TEST_F(AppConfigTest, UnknownKeysAreLoggedOnceEachAndAFloodIsCounted) {
    nlohmann::json user = nlohmann::json::object();
    for (int i = 0; i < 5000; ++i) user["unknown" + std::to_string(i)] = i;
    user["ads"] = {{"typo", 1}};
    engine::LogCapture log;
    AppConfig::LoadFromText(kDefaults, user.dump());
    // There are 5001 unknown keys, 5000 at the top and one inside ads. The first 20 get a line
    // each and the other 4981 share one, which makes 21 lines.
    EXPECT_EQ(log.Count("is not a known setting"), 20);
    EXPECT_EQ(log.Count("4981 more unknown settings are ignored"), 1);
    EXPECT_EQ(log.Lines().size(), 21u);
}

TEST_F(AppConfigTest, MissingDefaultsFileAnswersCallerDefaults) {
    engine::LogCapture log;
    // Neither file exists, so nothing is loaded and each read below falls back to what its caller
    // passed, or reports the key as absent.
    AppConfig::Load(dir / "none.json", dir / "none-either.json");
    EXPECT_TRUE(log.Contains("Settings defaults missing"));
    EXPECT_EQ(AppConfig::GetString("servers.remoteConfig", "fallback"), "fallback");
    EXPECT_EQ(AppConfig::GetInt("assetPacks.downloadFrames", 7), 7);
    EXPECT_FALSE(AppConfig::Has("ads"));
}

TEST_F(AppConfigTest, UserValuesOfTheWrongKindOrUnknownKeysKeepTheShippedDefaults) {
    engine::LogCapture log;
    // Four entries are refused one by one, while 12.5 is accepted because it replaces another
    // number, even though the default is whole.
    AppConfig::LoadFromText(kDefaults, R"({"ads": {"bannerUnitId": 42, "house": {"fill": "nope", "typo": 1}},
                                           "assetPacks": {"downloadFrames": 12.5}, "extra": true})");
    EXPECT_EQ(AppConfig::GetString("ads.bannerUnitId"), "secret-unit-123");
    EXPECT_TRUE(AppConfig::GetBool("ads.house.fill"));
    EXPECT_FALSE(AppConfig::Has("ads.house.typo"));
    EXPECT_FALSE(AppConfig::Has("extra"));
    EXPECT_EQ(log.Count("ads.bannerUnitId holds the wrong kind"), 1);
    EXPECT_EQ(log.Count("ads.house.fill holds the wrong kind"), 1);
    EXPECT_EQ(log.Count("ads.house.typo is not a known setting"), 1);
    EXPECT_EQ(log.Count("extra is not a known setting"), 1);
    // A number for a number is taken; read as a whole number it is the caller's default, once logged.
    EXPECT_EQ(AppConfig::GetInt("assetPacks.downloadFrames", 30), 30);
    EXPECT_EQ(AppConfig::GetInt("assetPacks.downloadFrames", 30), 30);
    EXPECT_DOUBLE_EQ(AppConfig::GetDouble("assetPacks.downloadFrames"), 12.5);
    EXPECT_EQ(log.Count("assetPacks.downloadFrames is not a whole number"), 1);
    // The messages name the key but must not repeat the value, whether it came from the user or
    // from the defaults.
    for (auto& line : log.Lines()) {
        EXPECT_EQ(line.find("42"), std::string::npos) << line;
        EXPECT_EQ(line.find("nope"), std::string::npos) << line;
        EXPECT_EQ(line.find("secret-unit"), std::string::npos) << line;
    }
}

TEST_F(AppConfigTest, WrongTypeForTheCallerAnswersTheCallersDefault) {
    AppConfig::LoadFromText(kDefaults);
    engine::LogCapture log;
    // Here the document is valid and the caller asks for the wrong type. The stored text is not
    // converted, and each mismatch is logged under its path.
    EXPECT_EQ(AppConfig::GetInt("ads.bannerUnitId", 7), 7);
    EXPECT_FALSE(AppConfig::GetBool("servers.appList", false));
    EXPECT_EQ(log.Count("ads.bannerUnitId"), 1);
    EXPECT_EQ(log.Count("servers.appList"), 1);
    // A path through a non-object, or past the end, is just missing.
    EXPECT_EQ(AppConfig::GetInt("ads.bannerUnitId.deeper", 3), 3);
    EXPECT_EQ(AppConfig::GetInt("nothing.here", -1), -1);
}

TEST_F(AppConfigTest, WholeNumbersOutOfRangeAreRefusedNotWrapped) {
    // The first number is the largest unsigned 64-bit value and the second is one above the signed
    // maximum. A plain cast would turn both negative, so they must be refused, while the two
    // signed limits themselves are accepted.
    AppConfig::LoadFromText(R"({"big": 18446744073709551615, "justOver": 9223372036854775808, "max": 9223372036854775807,
                                "min": -9223372036854775808, "rate": 5000, "paid": 2500})");
    engine::LogCapture log;
    EXPECT_EQ(AppConfig::GetInt("big", 7), 7);
    EXPECT_EQ(AppConfig::GetInt("justOver", 7), 7);
    EXPECT_EQ(AppConfig::GetInt("max"), INT64_MAX);
    EXPECT_EQ(AppConfig::GetInt("min"), INT64_MIN);
    // An out-of-range value gives the fallback of 60 and is not clamped to 1000. The repeated read
    // shows that the warning is logged once.
    EXPECT_EQ(AppConfig::GetIntIn("rate", 60, -1, 1000), 60);
    EXPECT_EQ(AppConfig::GetIntIn("rate", 60, -1, 1000), 60);
    EXPECT_EQ(AppConfig::GetIntIn("paid", 0, 0, 1'000'000), 2500);
    EXPECT_EQ(log.Count("Setting big is outside"), 1);
    EXPECT_EQ(log.Count("Setting justOver is outside"), 1);
    EXPECT_EQ(log.Count("Setting rate is outside -1..1000"), 1);
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(AppConfigTest, SetReplacesOneValueInMemory) {
    AppConfig::LoadFromText(kDefaults);
    AppConfig::Set("ads.house.fill", false);
    // None of the parent objects exist yet, so Set has to create them. Unlike a user document, it
    // may add keys that the defaults do not know.
    AppConfig::Set("new.branch.value", 5);
    EXPECT_FALSE(AppConfig::GetBool("ads.house.fill", true));
    EXPECT_DOUBLE_EQ(AppConfig::GetDouble("ads.house.loadDelaySeconds"), 0.5);
    EXPECT_EQ(AppConfig::GetInt("new.branch.value"), 5);
    // Whole numbers read as doubles too.
    EXPECT_DOUBLE_EQ(AppConfig::GetDouble("new.branch.value"), 5.0);
}

TEST_F(AppConfigTest, ShippedDefaultsParse) {
    // Load without arguments chooses its own files, so the data directory points at the test's
    // temporary directory during that call and is set again right afterwards.
    engine::Paths::SetDataDir(dir.path());
    engine::LogCapture log;
    AppConfig::Load();
    engine::Paths::SetDataDir("");
    EXPECT_FALSE(log.Contains("is not a JSON object"));
    EXPECT_FALSE(log.Contains("Settings defaults missing"));
    // These two keys must stay filled in the shipped defaults; renaming or emptying either one
    // fails here.
    EXPECT_FALSE(AppConfig::GetString("app.identifier").empty());
    EXPECT_FALSE(AppConfig::GetString("ads.interstitialUnitId").empty());
}

} // namespace
