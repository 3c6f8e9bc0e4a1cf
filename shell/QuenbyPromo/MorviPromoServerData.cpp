#include "shell/QuenbyPromo/MorviPromoServerData.h"

#include <nlohmann/json.hpp>

#include "shell/MoreApps/MoreAppData.h"

namespace {
namespace MA = KidsAppPlugin::Modules::MoreApps;

template <class T>
T Field(const nlohmann::json& doc, const char* key, T def) {
    auto it = doc.find(key);
    if (it == doc.end()) return def;
    if constexpr (std::is_same_v<T, std::string>) return it->is_string() ? it->get<std::string>() : def;
    else return it->is_number() ? it->get<T>() : def;
}
} // namespace

std::optional<MorviPromoServerData> ParseMorviPromoServerData(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<MorviPromoServerData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("the text is not a JSON object");
    MorviPromoServerData d;
    d.thumbnailVideoLink = Field<std::string>(doc, "thumbnailVideoLink", "");
    if (d.thumbnailVideoLink.empty()) return fail("no thumbnailVideoLink");
    if (!MA::IsWebAddress(d.thumbnailVideoLink)) return fail("the video address is not a web address");
    if (!MA::SafeBaseName(MA::LastLinkPart(d.thumbnailVideoLink))) return fail("the video's file name is refused");
    d.appLink = Field<std::string>(doc, "appLink", "");
    d.campaignParameter = Field<std::string>(doc, "campaignParameter", "");
    d.thumbnailVideoVersion = Field<float>(doc, "thumbnailVideoVersion", 0.f);
    d.promoVideoVersion = Field<float>(doc, "promoVideoVersion", 0.f);
    d.appleAppId = Field<int>(doc, "appleAppId", 0);
    return d;
}

std::string ToJson(const MorviPromoServerData& d) {
    nlohmann::ordered_json doc;
    doc["thumbnailVideoLink"] = d.thumbnailVideoLink;
    doc["appLink"] = d.appLink;
    doc["campaignParameter"] = d.campaignParameter;
    doc["thumbnailVideoVersion"] = d.thumbnailVideoVersion;
    doc["promoVideoVersion"] = d.promoVideoVersion;
    doc["appleAppId"] = d.appleAppId;
    return doc.dump();
}
