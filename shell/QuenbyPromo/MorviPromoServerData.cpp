/*
 * Turns a promotion's JSON text into a checked struct and back into text for the cache. The video
 * link is required and must pass every check, while the other fields fall back to defaults when
 * absent or of the wrong type. Both directions use the same keys, so cached text can be read by
 * the same parser.
 */
#include "shell/QuenbyPromo/MorviPromoServerData.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

#include "shell/MoreApps/MoreAppData.h"

namespace {
namespace MA = KidsAppPlugin::Modules::MoreApps;

template <class T>
T Field(const nlohmann::json& doc, const char* key, T def) {
    auto it = doc.find(key);
    if (it == doc.end()) return def;
    if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->get<std::string>() : def;
    } else {
        // A number the field cannot hold (1e99 as an id, an endless version) is refused, not converted.
        if (!it->is_number()) return def;
        const double v = it->get<double>();
        // The range is tested as a double before the cast, since casting a value the type cannot
        // hold is undefined. For an int, 3000000000 exceeds 2147483647 and gives the default.
        bool fits = std::isfinite(v) && v >= double(std::numeric_limits<T>::lowest()) && v <= double(std::numeric_limits<T>::max());
        // Whole numbers written with a decimal point pass for integer fields: 12.0 becomes 12,
        // while 12.5 is refused.
        if constexpr (std::is_integral_v<T>) fits = fits && (it->is_number_integer() || v == std::floor(v));
        if (!fits) {
            engine::Log::Warning(std::string("Promotion description: \"") + key + "\" is out of range; using the default");
            return def;
        }
        return static_cast<T>(v);
    }
}
} // namespace

std::optional<MorviPromoServerData> ParseMorviPromoServerData(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<MorviPromoServerData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // With exceptions turned off, bad text yields a discarded value, which the next line turns
    // into a failure.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("the text is not a JSON object");
    MorviPromoServerData d;
    d.thumbnailVideoLink = Field<std::string>(doc, "thumbnailVideoLink", "");
    if (d.thumbnailVideoLink.empty()) return fail("no thumbnailVideoLink");
    if (!MA::IsWebAddress(d.thumbnailVideoLink)) return fail("the video address is not a web address");
    // The name is checked here because it later becomes the name of a local file.
    if (!MA::SafeBaseName(MA::LastLinkPart(d.thumbnailVideoLink))) return fail("the video's file name is refused");
    d.appLink = Field<std::string>(doc, "appLink", "");
    d.campaignParameter = Field<std::string>(doc, "campaignParameter", "");
    d.thumbnailVideoVersion = Field<float>(doc, "thumbnailVideoVersion", 0.f);
    d.promoVideoVersion = Field<float>(doc, "promoVideoVersion", 0.f);
    d.appleAppId = Field<int>(doc, "appleAppId", 0);
    return d;
}

std::string ToJson(const MorviPromoServerData& d) {
    // The ordered type writes keys in the order they are set. Floats are written as doubles and
    // cast back on reading, so a cached version still compares equal to the one it came from.
    nlohmann::ordered_json doc;
    doc["thumbnailVideoLink"] = d.thumbnailVideoLink;
    doc["appLink"] = d.appLink;
    doc["campaignParameter"] = d.campaignParameter;
    doc["thumbnailVideoVersion"] = d.thumbnailVideoVersion;
    doc["promoVideoVersion"] = d.promoVideoVersion;
    doc["appleAppId"] = d.appleAppId;
    return doc.dump();
}
