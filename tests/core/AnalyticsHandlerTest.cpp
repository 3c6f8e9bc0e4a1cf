// The app's analytics vocabulary: names, parameters and the moments' buckets.
#include "core/AdImpressionReport.h"
#include "core/AnalyticsHandler.h"
#include "core/GameRecords.h"
#include "engine/services/Analytics.h"

#include <gtest/gtest.h>

using engine::AnalyticsEvent;
using engine::AnalyticsParameter;

namespace {

// Runs each test with a recorder as the analytics service and a known category and game in the
// static records that the events take their names from. Both are global, so TearDown clears them
// for other tests.
class AnalyticsHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AnalyticsService::Set(recorder);
        SelectionScreenPreference::CategoryData = {};
        SelectionScreenPreference::CategoryData.categoryName = "Balloons";
        SubSelectionScreenPreference::gameData = {};
        SubSelectionScreenPreference::gameData.gameName = "RisingBalloons";
    }
    void TearDown() override {
        engine::AnalyticsService::Set(nullptr);
        SelectionScreenPreference::CategoryData = {};
        SubSelectionScreenPreference::gameData = {};
    }
    // gtest builds a new fixture for each test, so the recorder starts out empty.
    std::shared_ptr<engine::RecordingAnalytics> recorder = std::make_shared<engine::RecordingAnalytics>();
};

TEST_F(AnalyticsHandlerTest, LeavingAGameReportsItsBucketAndTheCumulativePlayTimeEvents) {
    struct Case {
        float seconds;
        const char* bucket;
        std::vector<std::string> playTime;
    };
    // The play-time events add up: a longer game also sends those of the shorter thresholds, in
    // rising order.
    const std::vector<std::string> n90 = {"gameplayed_for_90sec_or_more"};
    const std::vector<std::string> n120 = {"gameplayed_for_90sec_or_more", "gameplayed_for_120sec_or_more"};
    const std::vector<std::string> n180 = {"gameplayed_for_90sec_or_more", "gameplayed_for_120sec_or_more",
                                           "gameplayed_for_180sec_or_more"};
    // Each limit belongs to the lower side: 30 seconds is still sec_0_30 and 30.5 is sec_30_60; 90
    // sends no play-time event and 91 sends the first. The bucket limits and the play-time
    // thresholds are separate, so 91 and 120 both stay in sec_60_120.
    const Case cases[] = {
        {0, "sec_0_30", {}},        {30, "sec_0_30", {}},       {30.5f, "sec_30_60", {}},   {60, "sec_30_60", {}},
        {89, "sec_60_120", {}},     {90, "sec_60_120", {}},     {91, "sec_60_120", n90},    {95, "sec_60_120", n90},
        {120, "sec_60_120", n90},   {121, "sec_120_above", n120}, {180, "sec_120_above", n120},
        {181, "sec_120_above", n180}, {200, "sec_120_above", n180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Without this the events of earlier cases would shift the indexes below.
        recorder->Clear();
        AnalyticsHandler::FireGameTimeEvent(c.seconds);
        AnalyticsHandler::Fireeventnew(c.seconds);
        auto events = recorder->Events();
        // One game_length event comes first, then the play-time events: 95 seconds gives 1 + 1,
        // 200 seconds gives 1 + 3.
        ASSERT_EQ(events.size(), 1 + c.playTime.size());
        EXPECT_EQ(events[0].name, "game_length");
        // The bucket is the parameter's name, and the category and game are its value.
        EXPECT_EQ(events[0].parameters, (std::vector<AnalyticsParameter>{{c.bucket, "Balloons - RisingBalloons"}}));
        for (size_t i = 0; i < c.playTime.size(); ++i) {
            EXPECT_EQ(events[i + 1].name, c.playTime[i]);
            EXPECT_EQ(events[i + 1].parameters, (std::vector<AnalyticsParameter>{{"game_name", "Balloons - RisingBalloons"}}));
        }
    }
}

TEST_F(AnalyticsHandlerTest, GameEventsNameTheCategoryForASingleGameCategory) {
    // Two functions whose names differ in letter case alone send different events:
    // Firegameopenevent sends game_opened with category and game joined in one value,
    // FireGameOpenEvent sends game_open with a parameter for each.
    AnalyticsHandler::Firegameopenevent();
    AnalyticsHandler::FireGameOpenEvent();
    // With no game name the category name takes its place, which gives "Balloons - Balloons" in
    // the joined form.
    SubSelectionScreenPreference::gameData.gameName.clear();
    AnalyticsHandler::Firegameopenevent();
    AnalyticsHandler::FireGameOpenEvent();
    auto e = recorder->Events();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].name, "game_opened");
    EXPECT_EQ(e[0].parameters, (std::vector<AnalyticsParameter>{{"game_name", "Balloons - RisingBalloons"}}));
    EXPECT_EQ(e[1].name, "game_open");
    EXPECT_EQ(e[1].parameters, (std::vector<AnalyticsParameter>{{"category_name", "Balloons"}, {"game_name", "RisingBalloons"}}));
    EXPECT_EQ(e[2].parameters, (std::vector<AnalyticsParameter>{{"game_name", "Balloons - Balloons"}}));
    EXPECT_EQ(e[3].parameters, (std::vector<AnalyticsParameter>{{"category_name", "Balloons"}, {"game_name", "Balloons"}}));
}

TEST_F(AnalyticsHandlerTest, DeviceOnboardingAndCustomEventsCarryTheirParameters) {
    // The second argument becomes device and the first device_type; both are text, so the compiler
    // would not notice a swap.
    AnalyticsHandler::FireDevice("Handheld", "Tablet");
    AnalyticsHandler::FireOnboardingQuestionnaireEvent("favourite_animal", "Cat");
    AnalyticsHandler::FireCustomEvent("FarmBoard", {{"Compartment", "Barn"}, {"Game_Name", "Farm"}});
    auto e = recorder->Events();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].name, "first_open");
    EXPECT_EQ(e[0].parameters, (std::vector<AnalyticsParameter>{{"device", "Tablet"}, {"device_type", "Handheld"}}));
    EXPECT_EQ(e[1].name, "OnBoarding_Questions");
    EXPECT_EQ(e[1].parameters, (std::vector<AnalyticsParameter>{{"source", "favourite_animal"}, {"user_response", "Cat"}}));
    EXPECT_EQ(e[2].name, "FarmBoard");
    EXPECT_EQ(e[2].parameters, (std::vector<AnalyticsParameter>{{"Compartment", "Barn"}, {"Game_Name", "Farm"}}));
}

TEST_F(AnalyticsHandlerTest, AnImpressionReportsTheLastAdapterSourceAndTheValueInCurrencyUnits) {
    engine::ResponseInfo two;
    two.adapterResponses = {{"First", "First instance"}, {"Second", "Second instance"}};
    // The value arrives in millionths of the currency unit: 2500 / 1000000 = 0.0025. Of the two
    // adapters, the last one listed is reported as the source.
    KidsAppPlugin::Scripts::ReportAdImpression({"Banner view paid ", "banner per imprestion value", "Banner"}, {2500, "EUR"}, two);
    // An empty response has no adapter, so the source is an empty string; the parameter is still
    // sent and keeps its position.
    KidsAppPlugin::Scripts::ReportAdImpression({"MrecBanner view paid ", "x", "MrecBanner", true}, {0, "USD"}, {});
    auto e = recorder->Events();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].name, "ad_impression");
    EXPECT_EQ(e[0].parameters, (std::vector<AnalyticsParameter>{{"ad_platform", "AdNet"},
                                                                 {"ad_format", "Banner"},
                                                                 {"ad_source", "Second"},
                                                                 {"value", 0.0025},
                                                                 {"currency", "EUR"}}));
    EXPECT_EQ(e[1].parameters[1], AnalyticsParameter("ad_format", "MrecBanner"));
    EXPECT_EQ(e[1].parameters[2], AnalyticsParameter("ad_source", ""));
}

} // namespace
