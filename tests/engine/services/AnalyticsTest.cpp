/*
 * Follows analytics events from LogEvent to where they end up. LocalAnalytics writes a named event
 * as one JSON line to a file and repeats it on the JSON event stream; with a poster and a
 * collector address set, it posts the event too. The fixture starts from an empty configuration,
 * collects the stream in a vector and has a temporary folder for the file. Configuration and
 * listener are set through static calls, so TearDown undoes both.
 */
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Files.h"
#include "engine/services/Analytics.h"
#include "engine/services/JsonEventLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using namespace engine;

namespace {

// A file that cannot be read gives an empty list, and a malformed line throws, which fails the
// test. The ordered JSON type keeps keys as written; the plain one sorts them and would hide a
// wrong parameter order.
std::vector<nlohmann::ordered_json> ReadLines(const std::string& path) {
    std::vector<nlohmann::ordered_json> out;
    std::istringstream in(Files::ReadText(path).value_or(""));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig::LoadFromText("{}");
        JsonEventLog::SetListener([this](std::string_view line) { stream.emplace_back(line); });
    }
    void TearDown() override {
        // The listener captures the fixture, so it is removed before the fixture and its stream
        // vector go away.
        JsonEventLog::SetListener({});
        AppConfig::Clear();
    }
    testing_support::TempDir dir;
    std::vector<std::string> stream;
};

TEST_F(AnalyticsTest, EveryEventFormBecomesOneJsonLineWithParametersInOrder) {
    LocalAnalytics analytics(dir / "events.jsonl");
    analytics.LogEvent("Tablet");
    analytics.LogEvent("game_opened", "game_name", "Farm - Harvest");
    analytics.LogEvent("score", "points", 12);
    analytics.LogEvent("ad_impression", {{"ad_platform", "AdNet"},
                                         {"ad_format", "Banner"},
                                         {"ad_source", "House Ads"},
                                         {"value", 0.0015},
                                         {"currency", "USD"}});
    auto lines = ReadLines(dir / "events.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "Tablet");
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_EQ(lines[1]["params"]["game_name"], "Farm - Harvest");
    EXPECT_EQ(lines[2]["params"]["points"], 12);
    auto& params = lines[3]["params"];
    std::vector<std::string> names;
    for (auto it = params.begin(); it != params.end(); ++it) names.push_back(it.key());
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_format", "ad_source", "value", "currency"}));
    EXPECT_TRUE(params["value"].is_number_float());
    EXPECT_DOUBLE_EQ(params["value"].get<double>(), 0.0015);

    // The same events reach the JSON event stream, one line each.
    ASSERT_EQ(stream.size(), 4u);
    EXPECT_EQ(nlohmann::json::parse(stream[1])["type"], "analytics");
}

TEST_F(AnalyticsTest, SwitchedOffOrNamelessEventsAreNotWritten) {
    LocalAnalytics analytics(dir / "events.jsonl");
    analytics.LogEvent("");
    // The nameless event was logged while the service was on, so its empty name alone kept it out.
    // The switch is turned off after construction and still takes effect.
    AppConfig::Set("services.analytics", false);
    analytics.LogEvent("game_open");
    EXPECT_FALSE(Files::Exists(dir / "events.jsonl"));
    EXPECT_TRUE(stream.empty());
}

TEST_F(AnalyticsTest, ReplacedServiceReceivesEvents) {
    auto recording = std::make_shared<RecordingAnalytics>();
    AnalyticsService::Set(recording);
    AnalyticsService::Get().LogEvent("first_open", {{"device", "Phone"}, {"device_type", "Handheld"}});
    // The test holds its own shared pointer, so the recorded events can be read after the service
    // has let go of the recorder.
    AnalyticsService::Set(nullptr);
    ASSERT_EQ(recording->Events().size(), 1u);
    EXPECT_EQ(recording->Events()[0].parameters[1], AnalyticsParameter("device_type", "Handheld"));
}

} // namespace

namespace {

TEST_F(AnalyticsTest, EventsArePostedToTheCollectorWhenOneIsSet) {
    std::vector<std::pair<std::string, std::string>> posts;
    // Takes the place of the HTTP client: it notes the request and calls done at once with a 503,
    // before LogEvent returns.
    auto poster = [&](const std::string& url, const std::string& body, const std::string&, double,
                      std::function<void(FetchResponse)> done) {
        posts.emplace_back(url, body);
        done({false, 503, "", "HTTP 503", false});
    };
    LocalAnalytics analytics(dir / "events.jsonl");
    analytics.SetPoster(poster);
    analytics.LogEvent("before");
    EXPECT_TRUE(posts.empty()); // no collector configured

    AppConfig::Set("servers.analyticsCollector", "https://collector.example/events");
    LogCapture log;
    analytics.LogEvent("game_open", "category_name", "Farm");
    analytics.LogEvent("game_open", "category_name", "Space");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].first, "https://collector.example/events");
    EXPECT_EQ(nlohmann::json::parse(posts[1].second)["params"]["category_name"], "Space");
    // Both posts fail but the failure is logged once, so an unreachable collector does not flood
    // the log.
    EXPECT_EQ(log.Count("cannot reach the collector"), 1);
    // All three events are in the file, including the one from before the collector was set: a
    // failed post does not cost the local record.
    EXPECT_EQ(ReadLines(dir / "events.jsonl").size(), 3u);
}

} // namespace
