#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The program's settings file: server addresses, ad unit ids, service and developer switches.
// Shipped defaults live in assets/config/settings.json; a settings.json in the data folder may
// override any of them. Keys are dotted paths ("servers.remoteConfig"). A missing key, or one
// holding another type, answers the caller's default. Values are never logged, since unit ids and
// keys may be private. Safe to call from any thread.
class AppConfig {
public:
    // Reads the shipped defaults and the user's file (empty paths: the standard places).
    // A missing user file is normal; a malformed one is logged and ignored.
    static void Load(const std::string& defaultsPath = "", const std::string& userPath = "");
    // The same from texts, for tests. An empty text counts as an empty document.
    static void LoadFromText(std::string_view defaultsJson, std::string_view userJson = "");
    // Replaces one value in memory only (tests, command-line switches).
    static void Set(std::string_view key, nlohmann::json value);
    static void Clear();

    static bool Has(std::string_view key);
    static bool GetBool(std::string_view key, bool def = false);
    // A whole number; one past the 64-bit range is refused (never wrapped) like a wrong type.
    static int64_t GetInt(std::string_view key, int64_t def = 0);
    // The same within lo..hi: a value outside is refused with a line naming the key, and answers `def`.
    static int64_t GetIntIn(std::string_view key, int64_t def, int64_t lo, int64_t hi);
    static double GetDouble(std::string_view key, double def = 0);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static std::vector<std::string> GetStringList(std::string_view key);
    // The value as it stands (null when missing).
    static nlohmann::json Get(std::string_view key);

    static std::string DefaultsPath();
    static std::string UserPath();
};

} // namespace engine
