/*
 * Turns the ad value types into text for display and reads the house-ad settings that drive a
 * simulated load. HouseAdScript::FromSettings starts from a default-built script and passes each
 * default as the fallback of its setting, so an unset key leaves the built-in value.
 * CreativeRotation reads its list of names once, at construction, and then hands them out in a
 * circle.
 */
#include "engine/services/AdTypes.h"

#include "engine/platform/AppConfig.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace engine {

std::string AdError::ToString() const {
    return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain;
}

std::string ResponseInfo::ToString() const {
    // ordered_json keeps insertion order, so the keys are printed in the order they are assigned
    // here; a plain json object would sort them by name.
    nlohmann::ordered_json j;
    j["Response ID"] = responseId;
    j["Mediation Adapter Class Name"] = mediationAdapterClassName;
    auto list = nlohmann::ordered_json::array();
    for (auto& a : adapterResponses)
        list.push_back({{"Adapter", a.adapterClassName},
                        {"Ad Source Name", a.adSourceName},
                        {"Ad Source Instance Name", a.adSourceInstanceName},
                        {"Ad Source ID", a.adSourceId},
                        {"Latency", a.latencyMillis}});
    j["Adapter Responses"] = list;
    return j.dump();
}

const char* AdPositionName(AdPosition position) {
    switch (position) {
    case AdPosition::Top: return "Top";
    case AdPosition::Bottom: return "Bottom";
    case AdPosition::TopLeft: return "TopLeft";
    case AdPosition::TopRight: return "TopRight";
    case AdPosition::BottomLeft: return "BottomLeft";
    case AdPosition::BottomRight: return "BottomRight";
    case AdPosition::Center: return "Center";
    }
    // Reached only by a value cast from outside the enum, as the switch covers each enumerator.
    return "?";
}

HouseAdScript HouseAdScript::FromSettings() {
    HouseAdScript s;
    s.fill = AppConfig::GetBool("ads.house.fill", s.fill);
    // The bounds are those of a 32-bit int, so a value within them survives the narrowing cast.
    s.error.code = static_cast<int>(AppConfig::GetIntIn("ads.house.errorCode", s.error.code, INT32_MIN, INT32_MAX));
    s.error.message = AppConfig::GetString("ads.house.errorMessage", s.error.message);
    s.delaySeconds = static_cast<float>(AppConfig::GetDouble("ads.house.loadDelaySeconds", s.delaySeconds));
    // A million currency units per ad is far past any real value; a negative one is none.
    s.paidMicros = AppConfig::GetIntIn("ads.house.paidValueMicros", s.paidMicros, 0, 1'000'000'000'000);
    s.currency = AppConfig::GetString("ads.house.currency", s.currency);
    auto sources = AppConfig::GetStringList("ads.house.adSources");
    if (!sources.empty()) s.adSources = sources;
    return s;
}

CreativeRotation::CreativeRotation() : names_(AppConfig::GetStringList("ads.house.creatives")) {
    if (names_.empty()) names_ = {"HouseAd"};
}

std::string CreativeRotation::Next() {
    // The constructor guarantees at least one name, so the modulo never divides by zero. With
    // three names, calls 0, 1, 2 and 3 give the first, second, third and first again.
    std::string name = names_[next_ % names_.size()];
    ++next_;
    return name;
}

} // namespace engine
