/*
 * Turns one paid ad impression into log lines and an analytics event. ReportAdImpression builds
 * the parameter list through AdImpressionParameters, writes the lines, sends the list and returns
 * that same list, while ParametersText renders such a list as text. Nothing is kept between calls.
 */
#include "core/AdImpressionReport.h"

#include <sstream>

#include "core/Log.h"
#include "engine/core/Log.h"

namespace KidsAppPlugin::Scripts {

namespace {
constexpr const char* kAdPlatform = "AdNet";
}

std::vector<engine::AnalyticsParameter> AdImpressionParameters(const char* format, const engine::AdValue& value,
                                                               const engine::ResponseInfo& response) {
    // back() on an empty vector is undefined, so an impression without adapter responses reports
    // an empty source.
    std::string source = response.adapterResponses.empty() ? "" : response.adapterResponses.back().adSourceName;
    // valueMicros counts millionths of a currency unit: 2500000 is sent as 2.5.
    return {{"ad_platform", kAdPlatform},
            {"ad_format", format},
            {"ad_source", source},
            {"value", static_cast<double>(value.valueMicros) / 1000000.0},
            {"currency", value.currencyCode}};
}

std::string ParametersText(const std::vector<engine::AnalyticsParameter>& parameters) {
    std::ostringstream out;
    out << "[";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i) out << ", ";
        out << parameters[i].name << "=";
        // The generic lambda is compiled for each type the value can hold, so a new alternative
        // needs a stream operator.
        std::visit([&](const auto& v) { out << v; }, parameters[i].value);
    }
    out << "]";
    return out.str();
}

std::vector<engine::AnalyticsParameter> ReportAdImpression(const AdImpressionTexts& texts, const engine::AdValue& value,
                                                           const engine::ResponseInfo& response) {
    auto write = [&](const std::string& line) {
        if (texts.detailsToDeveloperLog) Modules::Misc::Log::Print(line);
        else engine::Log::Info(line);
    };
    engine::Log::Info(std::string(texts.paidLine) + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
    auto parameters = AdImpressionParameters(texts.format, value, response);
    // A default stream keeps six significant digits: 1234567 micros are logged as 1.23457, while
    // the event carries the unrounded double.
    std::ostringstream valueText;
    valueText << static_cast<double>(value.valueMicros) / 1000000.0;
    write(texts.valueLine + valueText.str());
    for (const auto& adapter : response.adapterResponses) {
        write(std::string("Ad Platform: ") + kAdPlatform);
        write(std::string("Ad Format: ") + texts.format);
        write("Ad Source Name: " + adapter.adSourceName);
        write("Ad Source Instance Name: " + adapter.adSourceInstanceName);
    }
    engine::AnalyticsService::Get().LogEvent("ad_impression", parameters);
    return parameters;
}

} // namespace KidsAppPlugin::Scripts
