#pragma once
#include <string>
#include <vector>

#include "engine/services/AdTypes.h"
#include "engine/services/Analytics.h"

namespace KidsAppPlugin::Scripts {

// The wording of one viewer's revenue lines.
struct AdImpressionTexts {
    const char* paidLine;  // "Banner view paid "
    const char* valueLine; // "banner per imprestion value"
    const char* format;    // "Banner", "MrecBanner" or "Interstitial"
    bool detailsToDeveloperLog = false; // the value and source lines go to the developer log
};

// The "ad_impression" parameters of one paid impression: the platform, the format, the last
// adapter's source, the value in currency units and the currency.
std::vector<engine::AnalyticsParameter> AdImpressionParameters(const char* format, const engine::AdValue& value,
                                                               const engine::ResponseInfo& response);
// Writes the revenue lines and sends "ad_impression"; returns what was sent.
std::vector<engine::AnalyticsParameter> ReportAdImpression(const AdImpressionTexts& texts, const engine::AdValue& value,
                                                           const engine::ResponseInfo& response);
std::string ParametersText(const std::vector<engine::AnalyticsParameter>& parameters);

} // namespace KidsAppPlugin::Scripts
