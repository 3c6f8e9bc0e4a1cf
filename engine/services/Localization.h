#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// One localised string table: per key, a text per language.
// File form (assets/Localization/<table>.json): {"entries": {"ok": {"en": "OK", "de": "OK"}, ...}}
class StringTable {
public:
    StringTable() = default;
    StringTable(std::string name, std::map<std::string, std::map<std::string, std::string>> entries);

    const std::string& name() const { return name_; }
    bool loaded() const { return loaded_; }
    bool Has(std::string_view key) const;
    // The text in the current language, else its base language ("pt" for "pt-br"), else the
    // fallback language; a missing key answers the key itself (logged once per key).
    std::string GetLocalizedString(std::string_view key) const;
    std::string GetLocalizedString(std::string_view key, std::string_view language) const;

private:
    std::string name_;
    bool loaded_ = false;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> entries_;
    mutable std::set<std::string, std::less<>> reported_;
};

// Localised string tables and the language they answer in. Main thread.
class Localization {
public:
    // Loads on a later frame; the callback always gets a table (an empty one, logged, when the file
    // is missing or malformed), so lookups still answer their keys.
    static void LoadTable(const std::string& name, std::function<void(std::shared_ptr<const StringTable>)> onLoaded);
    static std::shared_ptr<const StringTable> LoadTableNow(const std::string& name);
    static std::shared_ptr<const StringTable> ParseTable(const std::string& name, std::string_view json);

    // The current language code; starts as the system language.
    static std::string Language();
    static void SetLanguage(std::string code);
    static std::string FallbackLanguage();
    static void SetFallbackLanguage(std::string code);
    static void Reset();
};

} // namespace engine
