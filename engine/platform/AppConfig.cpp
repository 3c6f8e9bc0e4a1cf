/*
 * Keeps one JSON tree of settings in memory and answers typed lookups by dotted key. The tree is
 * the defaults document with the user's document merged over it; it is read by Load or
 * LoadFromText, or by the first lookup or Set that finds nothing loaded. Lookups take the lock,
 * make sure the tree is loaded, walk to the key and check the kind of the value before converting
 * it. A value that fails the check gives the caller's default, or no entry in a list, and one
 * warning per key until the settings are loaded anew or cleared.
 */
#include "engine/platform/AppConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>

namespace engine {
namespace {

using nlohmann::json;

// Guards the three variables below. It is not recursive, so a function that holds it must not call
// a public getter; the helpers that touch this state expect it to be held already.
std::mutex g_mutex;
json g_values = json::object();
bool g_loaded = false;
// Keys already warned about. Load, LoadFromText and Clear empty it, but Set does not, so a key
// replaced by Set with another bad value stays quiet.
std::set<std::string, std::less<>> g_reportedKeys;

// The JSON library has separate types for signed, unsigned and floating numbers. Without the first
// test a user's -1 or 0.5 could not replace a default of 60, which parses as unsigned.
bool SameKind(const json& a, const json& b) { return (a.is_number() && b.is_number()) || a.type() == b.type(); }

// A file of thousands of unknown keys gets this many lines, then one that counts the rest.
constexpr int kUnknownKeyLines = 20;

// One report is shared by all levels of a merge, so the limit holds for the whole document. With
// 25 unknown keys, 20 get a line and the destructor logs "5 more" when the merge ends.
struct MergeReport {
    std::set<std::string> unknown;
    void Unknown(const std::string& key) {
        if (unknown.insert(key).second && unknown.size() <= kUnknownKeyLines)
            Log::Warning("Setting " + key + " is not a known setting; it is ignored");
    }
    ~MergeReport() {
        if (unknown.size() > kUnknownKeyLines)
            Log::Warning(std::to_string(unknown.size() - kUnknownKeyLines) + " more unknown settings are ignored");
    }
};

// Values of `over` replace those of `base`, object by object, so a user file may change one key.
// Keys the shipped defaults lack, and values of another kind, are ignored with a line naming the
// key (never the value).
void Merge(json& base, const json& over, MergeReport& report, const std::string& prefix = "") {
    for (auto it = over.begin(); it != over.end(); ++it) {
        std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        auto found = base.find(it.key());
        if (found == base.end()) {
            report.Unknown(key);
        } else if (found->is_object() && it->is_object()) {
            // Only objects are merged key by key; an array in the user's file replaces the default
            // array whole. A null default accepts any kind of value, while a null from the user
            // does not displace a default that is not null.
            Merge(*found, *it, report, key);
        } else if (!found->is_null() && !SameKind(*found, *it)) {
            Log::Warning("Setting " + key + " holds the wrong kind of value; the default is kept");
        } else {
            *found = *it;
        }
    }
}

void Merge(json& base, const json& over) {
    MergeReport report;
    Merge(base, over, report);
}

// Where the text stops being JSON and why, in words: "line 3, column 7: unexpected byte 0xFF".
// At most the one offending character is shown, since values may be private.
std::string WhereParsingFailed(std::string_view text, size_t byte) {
    size_t at = byte > 0 ? std::min(byte - 1, text.size()) : 0;
    // Ill-formed UTF-8 is noticed at the byte after the bad one: name the bad one.
    auto high = [&](size_t i) { return i < text.size() && static_cast<unsigned char>(text[i]) >= 0x80; };
    if (at > 0 && !high(at) && high(at - 1)) --at;
    // Columns count bytes, so a character of several UTF-8 bytes moves the column by more than
    // one.
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    std::string why;
    if (at >= text.size()) {
        why = "the text ends before the document does";
    } else {
        auto c = static_cast<unsigned char>(text[at]);
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", c);
        why = c >= 0x21 && c < 0x7F ? std::string("unexpected character '") + static_cast<char>(c) + "'"
                                    : std::string("unexpected byte ") + hex;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + why;
}

// The result is an object on every path, which Merge and the lookups build on. Blank text is an
// empty document and gives no warning.
json ParseDocument(std::string_view text, const std::string& what) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return json::object();
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // Only the position and our own wording are logged, because the library's message can
        // quote the text it last read.
        Log::Warning("Settings file " + what + " is not valid JSON (" + WhereParsingFailed(text, e.byte) +
                     "); its values are ignored");
        return json::object();
    } catch (const json::exception&) {
        Log::Warning("Settings file " + what + " is not valid JSON; its values are ignored");
        return json::object();
    }
    if (!doc.is_object()) {
        Log::Warning("Settings file " + what + " is not a JSON object; its values are ignored");
        return json::object();
    }
    return doc;
}

// Follows the key one part at a time: "a.b" looks up "a", then "b" inside it. Arrays cannot be
// entered, and an empty key answers the root. The pointer leads into the tree, so use it only
// while the lock is held.
const json* Find(const json& root, std::string_view key) {
    const json* node = &root;
    while (!key.empty()) {
        size_t dot = key.find('.');
        std::string_view part = key.substr(0, dot);
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        key = dot == std::string_view::npos ? std::string_view() : key.substr(dot + 1);
    }
    return node;
}

// Touches none of the shared state, so Load can run it without the lock.
json ReadFiles(const std::string& defaultsPath, const std::string& userPath) {
    auto defaults = Files::ReadText(defaultsPath);
    if (!defaults) Log::Warning("Settings defaults missing at " + defaultsPath + "; built-in values are used");
    json values = ParseDocument(defaults.value_or(""), defaultsPath);
    if (Files::IsFile(userPath))
        if (auto text = Files::ReadText(userPath)) Merge(values, ParseDocument(*text, userPath));
    return values;
}

// Loaded lazily so any caller gets the shipped defaults without an explicit start-up step.
void EnsureLoadedLocked() {
    if (g_loaded) return;
    // Reading happens under the caller's lock, so other threads wait for the finished tree.
    g_loaded = true;
    g_values = ReadFiles(AppConfig::DefaultsPath(), AppConfig::UserPath());
}

// One line per key whose stored value has the wrong type; the value itself is not shown.
void ReportWrongType(std::string_view key, const char* wanted) {
    if (g_reportedKeys.insert(std::string(key)).second)
        Log::Warning("Setting " + std::string(key) + " is not " + wanted + "; the default is used");
}

template <class T, class Check>
T GetTyped(std::string_view key, T def, Check check, const char* wanted) {
    std::lock_guard lock(g_mutex);
    EnsureLoadedLocked();
    const json* v = Find(g_values, key);
    if (!v || v->is_null()) return def;
    // The check must come before get, which throws when the type does not fit. A null counts as
    // missing and is not reported.
    if (!check(*v)) {
        ReportWrongType(key, wanted);
        return def;
    }
    return v->get<T>();
}

} // namespace

std::string AppConfig::DefaultsPath() { return Paths::Join(Paths::AssetsDir(), "config/settings.json"); }
std::string AppConfig::UserPath() { return Paths::Join(Paths::DataDir(), "settings.json"); }

void AppConfig::Load(const std::string& defaultsPath, const std::string& userPath) {
    // Files are read before the lock is taken, so other threads keep getting the old values until
    // the new tree is moved in at once.
    json values = ReadFiles(defaultsPath.empty() ? DefaultsPath() : defaultsPath, userPath.empty() ? UserPath() : userPath);
    std::lock_guard lock(g_mutex);
    g_values = std::move(values);
    g_loaded = true;
    g_reportedKeys.clear();
}

void AppConfig::LoadFromText(std::string_view defaultsJson, std::string_view userJson) {
    json values = ParseDocument(defaultsJson, "(defaults)");
    Merge(values, ParseDocument(userJson, "(user)"));
    std::lock_guard lock(g_mutex);
    g_values = std::move(values);
    // Marks the texts as loaded, or the next lookup would replace them with the files.
    g_loaded = true;
    g_reportedKeys.clear();
}

void AppConfig::Set(std::string_view key, nlohmann::json value) {
    std::lock_guard lock(g_mutex);
    // Load first; otherwise a later lazy load would overwrite the value set here.
    EnsureLoadedLocked();
    json* node = &g_values;
    while (true) {
        size_t dot = key.find('.');
        std::string part(key.substr(0, dot));
        // A new level starts as null and becomes an object here. A plain value in the way is
        // replaced too: with "a" holding 5, setting "a.b" to 1 leaves {"a":{"b":1}}.
        if (!node->is_object()) *node = json::object();
        if (dot == std::string_view::npos) {
            (*node)[part] = std::move(value);
            return;
        }
        node = &(*node)[part];
        key = key.substr(dot + 1);
    }
}

void AppConfig::Clear() {
    std::lock_guard lock(g_mutex);
    g_values = json::object();
    // The next lookup reads the files again.
    g_loaded = false;
    g_reportedKeys.clear();
}

bool AppConfig::Has(std::string_view key) {
    std::lock_guard lock(g_mutex);
    EnsureLoadedLocked();
    const json* v = Find(g_values, key);
    // A value of any kind counts, so a typed getter may still answer its default for this key.
    return v && !v->is_null();
}

bool AppConfig::GetBool(std::string_view key, bool def) {
    return GetTyped<bool>(key, def, [](const json& v) { return v.is_boolean(); }, "true or false");
}

int64_t AppConfig::GetInt(std::string_view key, int64_t def) {
    return GetIntIn(key, def, INT64_MIN, INT64_MAX);
}

int64_t AppConfig::GetIntIn(std::string_view key, int64_t def, int64_t lo, int64_t hi) {
    std::lock_guard lock(g_mutex);
    EnsureLoadedLocked();
    const json* v = Find(g_values, key);
    if (!v || v->is_null()) return def;
    // A number written with a fraction, even 60.0, is not an integer here and gives the default.
    if (!v->is_number_integer()) {
        ReportWrongType(key, "a whole number");
        return def;
    }
    // 9223372036854775808 fits uint64_t but would turn negative as int64_t, so it is caught before
    // the signed comparisons. Both limits are inclusive, and `def` itself is not checked against
    // them.
    bool wraps = v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
    if (wraps || v->get<int64_t>() < lo || v->get<int64_t>() > hi) {
        if (g_reportedKeys.insert(std::string(key)).second)
            Log::Warning("Setting " + std::string(key) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                         "; the default is used");
        return def;
    }
    return v->get<int64_t>();
}

double AppConfig::GetDouble(std::string_view key, double def) {
    // Whole numbers are accepted too and converted, so 3 answers 3.0.
    return GetTyped<double>(key, def, [](const json& v) { return v.is_number(); }, "a number");
}

std::string AppConfig::GetString(std::string_view key, std::string_view def) {
    return GetTyped<std::string>(key, std::string(def), [](const json& v) { return v.is_string(); }, "a text");
}

std::vector<std::string> AppConfig::GetStringList(std::string_view key) {
    std::lock_guard lock(g_mutex);
    EnsureLoadedLocked();
    std::vector<std::string> out;
    const json* v = Find(g_values, key);
    if (!v || v->is_null()) return out;
    if (!v->is_array()) {
        ReportWrongType(key, "a list of texts");
        return out;
    }
    for (auto& item : *v) {
        // Items that are not texts are left out and the rest keep their order; several bad items
        // still give one warning.
        if (item.is_string()) out.push_back(item.get<std::string>());
        else ReportWrongType(key, "a list of texts");
    }
    return out;
}

nlohmann::json AppConfig::Get(std::string_view key) {
    std::lock_guard lock(g_mutex);
    EnsureLoadedLocked();
    const json* v = Find(g_values, key);
    // Returns a copy, so the caller can use it after the lock is released.
    return v ? *v : json();
}

} // namespace engine
