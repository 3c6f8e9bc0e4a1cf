#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KidsAppPlugin::Modules::MoreApps {

// One entry of the downloaded app list.
struct MoreAppEntry {
    std::string imageLink;
    std::string storeLink;
    std::string campaignParameter; // carried, not read
    std::string appleAppId;        // carried, not read
};

// The downloaded app list: {"moreApps": [{imageLink, storeLink, campaignParameter, appleAppId}, ...]}.
struct MoreAppData {
    std::vector<MoreAppEntry> moreApps;
};

// The list when the text parses and holds at least one entry; otherwise nothing, with the reason
// in `error`. Missing string fields of an entry read as empty.
std::optional<MoreAppData> ParseMoreAppData(std::string_view text, std::string* error = nullptr);
std::string ToJson(const MoreAppData& data);

// The part of a link after its last "/".
std::string LastLinkPart(std::string_view link);

// The name a server-chosen file may have inside its cache folder: a plain base name. Empty, ".",
// "..", and names with a backslash, a colon or a control character are refused (nothing).
std::optional<std::string> SafeBaseName(std::string_view name);

// Only web addresses are fetched: http or https with a host.
bool IsWebAddress(std::string_view link);

} // namespace KidsAppPlugin::Modules::MoreApps
