#include "core/AnalyticsHandler.h"

#include "core/GameRecords.h"
#include "engine/core/Log.h"

namespace {
engine::AnalyticsService& Service() { return engine::AnalyticsService::Get(); }
} // namespace

std::string AnalyticsHandler::GameName() {
    const std::string& game = SubSelectionScreenPreference::gameData.gameName;
    return game.empty() ? SelectionScreenPreference::CategoryData.categoryName : game;
}

std::string AnalyticsHandler::GameLabel() { return SelectionScreenPreference::CategoryData.categoryName + " - " + GameName(); }

const char* AnalyticsHandler::TimeBucket(float time) {
    if (time > 120) return "120_above";
    if (time > 60) return "60_120";
    if (time > 30) return "30_60";
    return "0_30";
}

std::vector<std::string> AnalyticsHandler::PlayTimeEvents(float time) {
    std::vector<std::string> names;
    if (time > 90) names.push_back("gameplayed_for_90sec_or_more");
    if (time > 120) names.push_back("gameplayed_for_120sec_or_more");
    if (time > 180) names.push_back("gameplayed_for_180sec_or_more");
    return names;
}

void AnalyticsHandler::Firegameopenevent() { Service().LogEvent("game_opened", {{"game_name", GameLabel()}}); }

void AnalyticsHandler::FireGameOpenEvent() {
    const std::string& category = SelectionScreenPreference::CategoryData.categoryName;
    std::string game = GameName();
    Service().LogEvent("game_open", {{"category_name", category}, {"game_name", game}});
    engine::Log::Info("game_open: category " + category + ", game " + game);
}

void AnalyticsHandler::FireGameTimeEvent(float time) {
    std::string parameter = std::string("sec_") + TimeBucket(time);
    std::string label = GameLabel();
    Service().LogEvent("game_length", {{parameter, label}});
    engine::Log::Info("game_length: " + parameter + " = " + label);
}

void AnalyticsHandler::Fireeventnew(float time) {
    std::string label = GameLabel();
    for (const std::string& name : PlayTimeEvents(time)) Service().LogEvent(name, {{"game_name", label}});
}

void AnalyticsHandler::FireDevice(const std::string& deviceinfo, const std::string& devicetype) {
    Service().LogEvent("first_open", {{"device", devicetype}, {"device_type", deviceinfo}});
}

void AnalyticsHandler::FireOnboardingQuestionnaireEvent(const std::string& question, const std::string& answers) {
    Service().LogEvent("OnBoarding_Questions", {{"source", question}, {"user_response", answers}});
    engine::Log::Info("OnBoarding_Questions: " + question + " = " + answers);
}

void AnalyticsHandler::FireCustomEvent(const std::string& eventName, std::vector<engine::AnalyticsParameter> parameters) {
    Service().LogEvent(eventName, std::move(parameters));
}
