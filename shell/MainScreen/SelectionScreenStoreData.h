#pragma once
#include <optional>
#include <string>
#include <string_view>

// A promoted app's store file.
struct SelectionScreenStoreData {
    std::string appleStoreLink;
    std::string amazonStoreLink;
    std::string gpStoreLink; // the one this app opens
    std::string appleAppId;
    std::string campaignParameter;
};

class SelectionScreenMoreAppsHandler {
public:
    // Keys spelled exactly; absent keys or keys of another JSON type read as empty. Nothing for text
    // that is not a JSON object.
    static std::optional<SelectionScreenStoreData> GetSelectionScreenStoreData(std::string_view text);
};
