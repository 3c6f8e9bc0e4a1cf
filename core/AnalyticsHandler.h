#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Analytics.h"

// The app's analytics vocabulary: fixed event and parameter names, filled from the chosen category
// and game. Main thread.
class AnalyticsHandler {
public:
    // "game_opened" with the game label.
    static void Firegameopenevent();
    // "game_open" with the category and the game name.
    static void FireGameOpenEvent();
    // "game_length" with one parameter naming the play-time bucket; `time` in seconds.
    static void FireGameTimeEvent(float time);
    // The cumulative play-time events past 90, 120 and 180 seconds.
    static void Fireeventnew(float time);
    // "first_open": "device" gets `devicetype` (Phone or Tablet), "device_type" gets `deviceinfo`.
    static void FireDevice(const std::string& deviceinfo, const std::string& devicetype);
    static void FireOnboardingQuestionnaireEvent(const std::string& question, const std::string& answers);
    static void FireCustomEvent(const std::string& eventName, std::vector<engine::AnalyticsParameter> parameters);

    // Pure pieces, for the callers and tests.
    static std::string GameName();   // the game's name, or the category's when it has none
    static std::string GameLabel();  // "category - game"
    static const char* TimeBucket(float time);
    static std::vector<std::string> PlayTimeEvents(float time);
};
