#pragma once
#include <optional>
#include <string>
#include <string_view>

// The flagship promotion's description as the content server sends it (and as it is cached).
struct MorviPromoServerData {
    std::string thumbnailVideoLink;
    std::string appLink;
    std::string campaignParameter;
    float thumbnailVideoVersion = 0;
    float promoVideoVersion = 0; // carried and cached, not compared
    int appleAppId = 0;
};

// The promotion as the panel uses it: the cached video's full path and the store details.
struct MorviPromoLocalData {
    std::string ThumbnailVideoLink;
    std::string AppLink;
    std::string CampaignParameter;
    int AppleAppId = 0;
};

// The description when the text parses and names a video to fetch (a web address whose last part
// is a safe file name); otherwise nothing, with the reason in `error`.
std::optional<MorviPromoServerData> ParseMorviPromoServerData(std::string_view text, std::string* error = nullptr);
std::string ToJson(const MorviPromoServerData& data);
