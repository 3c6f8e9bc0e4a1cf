/*
 * Turns the downloaded app list into plain structs and back, and vets the strings it carries.
 * Parsing reports failure through a return value and an optional reason, never by throwing on
 * malformed text. The link helpers work on any string, so a caller chains them: the last part of a
 * link first, then the base name check.
 */
#include "shell/MoreApps/MoreAppData.h"

#include <nlohmann/json.hpp>

namespace KidsAppPlugin::Modules::MoreApps {

namespace {
// A field of another type, such as a number, counts as missing and reads as empty, so one odd
// field does not refuse the entry.
std::string StringField(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

std::optional<MoreAppData> ParseMoreAppData(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<MoreAppData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The last argument turns exceptions off; malformed text gives a discarded value instead.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("the text is not JSON");
    if (!doc.is_object()) return fail("the list is not an object");
    auto apps = doc.find("moreApps");
    if (apps == doc.end() || !apps->is_array()) return fail("no moreApps array");
    MoreAppData data;
    for (const auto& entry : *apps) {
        if (!entry.is_object()) return fail("an entry of moreApps is not an object");
        // The struct is filled by position, so this order must match the members of MoreAppEntry.
        data.moreApps.push_back({StringField(entry, "imageLink"), StringField(entry, "storeLink"),
                                 StringField(entry, "campaignParameter"), StringField(entry, "appleAppId")});
    }
    if (data.moreApps.empty()) return fail("moreApps is empty");
    return data;
}

std::string ToJson(const MoreAppData& data) {
    nlohmann::json apps = nlohmann::json::array();
    for (const auto& e : data.moreApps)
        apps.push_back({{"imageLink", e.imageLink}, {"storeLink", e.storeLink}, {"campaignParameter", e.campaignParameter},
                        {"appleAppId", e.appleAppId}});
    return nlohmann::json{{"moreApps", apps}}.dump();
}

std::string LastLinkPart(std::string_view link) {
    auto slash = link.rfind('/');
    return std::string(slash == std::string_view::npos ? link : link.substr(slash + 1));
}

std::optional<std::string> SafeBaseName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    // Where char is signed, UTF-8 bytes from 0x80 up are negative; without the cast they would
    // count as control characters.
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
    return std::string(name);
}

bool IsWebAddress(std::string_view link) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (link.size() > scheme.size() && link.substr(0, scheme.size()) == scheme && link[scheme.size()] != '/') return true;
    }
    return false;
}

} // namespace KidsAppPlugin::Modules::MoreApps
