/*
 * Reads a promoted app's store file from JSON text into a plain record, tolerating missing fields
 * but not a wrong top-level type.
 */
#include "shell/MainScreen/SelectionScreenStoreData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

std::optional<SelectionScreenStoreData> SelectionScreenMoreAppsHandler::GetSelectionScreenStoreData(std::string_view text) {
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object and so takes the warning path below.
    auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc.is_object()) {
        engine::Log::Warning("Selection screen: a promoted app's store file is not a JSON object");
        return std::nullopt;
    }
    auto read = [&doc](const char* key) {
        auto it = doc.find(key);
        return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string{};
    };
    SelectionScreenStoreData data;
    data.appleStoreLink = read("appleStoreLink");
    data.amazonStoreLink = read("amazonStoreLink");
    data.gpStoreLink = read("gpStoreLink");
    data.appleAppId = read("appleAppId");
    data.campaignParameter = read("campaignParameter");
    return data;
}
