/*
 * Answers texts by key and language from tables built out of JSON. LoadTable posts LoadTableNow to
 * the main-thread queue, which reads the file and hands its text to ParseTable. The current and
 * fallback languages are shared by all tables and read at each lookup, so changing them also
 * affects tables that are already loaded. Nothing here takes a lock.
 */
#include "engine/services/Localization.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

std::string g_language;
std::string g_fallback = "en";

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

StringTable::StringTable(std::string name, std::map<std::string, std::map<std::string, std::string>> entries)
    : name_(std::move(name)), loaded_(true) {
    for (auto& [key, texts] : entries) {
        auto& row = entries_[key];
        // Codes are stored in lower case because lookups lower theirs too. Of two codes that
        // differ only in case, the later one in map order wins.
        for (auto& [lang, text] : texts) row[Lower(lang)] = text;
    }
}

bool StringTable::Has(std::string_view key) const { return entries_.find(key) != entries_.end(); }

std::string StringTable::GetLocalizedString(std::string_view key) const {
    return GetLocalizedString(key, Localization::Language());
}

std::string StringTable::GetLocalizedString(std::string_view key, std::string_view language) const {
    auto row = entries_.find(key);
    if (row != entries_.end()) {
        std::string lang = Lower(language);
        // "pt-BR" has become "pt-br" here and gives "pt". Without a separator find_first_of
        // returns npos, so base equals lang.
        std::string base = lang.substr(0, lang.find_first_of("-_"));
        for (const std::string& l : {lang, base, Lower(Localization::FallbackLanguage())}) {
            auto it = row->second.find(l);
            if (it != row->second.end()) return it->second;
        }
    }
    // Also reached when the key exists but has no text in the three languages tried. insert
    // reports true only for a new element, which limits the warning to one per key and table
    // object.
    if (reported_.insert(std::string(key)).second)
        Log::Warning("String table \"" + name_ + "\" has no text for \"" + std::string(key) + "\"");
    return std::string(key);
}

std::shared_ptr<const StringTable> Localization::ParseTable(const std::string& name, std::string_view json) {
    // With exceptions off, a syntax error gives a discarded value, which the object check below
    // turns into an empty table.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_object() && doc.contains("entries")) doc = doc["entries"];
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("String table \"" + name + "\" is not a JSON object of entries; it is empty");
        return std::make_shared<StringTable>();
    }
    std::map<std::string, std::map<std::string, std::string>> entries;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // Entries that are not objects and texts that are not strings are skipped one by one; the
        // rest of the table stays usable. A key without a single string text gets no row, so Has
        // answers false for it.
        if (!it->is_object()) continue;
        for (auto t = it->begin(); t != it->end(); ++t)
            if (t->is_string()) entries[it.key()][t.key()] = t->get<std::string>();
    }
    return std::make_shared<StringTable>(name, std::move(entries));
}

std::shared_ptr<const StringTable> Localization::LoadTableNow(const std::string& name) {
    auto path = Paths::JoinInside(Paths::Join(Paths::AssetsDir(), "Localization"), name + ".json");
    if (!path || !Files::IsFile(*path)) {
        Log::Warning("String table \"" + name + "\" not found; it is empty");
        return std::make_shared<StringTable>();
    }
    auto text = Files::ReadText(*path);
    // An unreadable file becomes empty text, which does not parse, so ParseTable logs it and
    // returns the empty table.
    return ParseTable(name, text.value_or(""));
}

void Localization::LoadTable(const std::string& name, std::function<void(std::shared_ptr<const StringTable>)> onLoaded) {
    MainThreadQueue::Post([name, onLoaded = std::move(onLoaded)] {
        auto table = LoadTableNow(name);
        if (onLoaded) onLoaded(table);
    });
}

std::string Localization::Language() {
    // The device is asked on first use, and again after Reset or after SetLanguage with an empty
    // code.
    if (g_language.empty()) g_language = Device::LanguageCode();
    return g_language;
}
void Localization::SetLanguage(std::string code) { g_language = Lower(code); }
std::string Localization::FallbackLanguage() { return g_fallback; }
void Localization::SetFallbackLanguage(std::string code) { g_fallback = Lower(code); }
void Localization::Reset() {
    g_language.clear();
    g_fallback = "en";
}

} // namespace engine
