/*
 * Keeps one process-wide list of asset entries and answers lookups by key or label from it.
 * Entries come from a JSON manifest or from code, both through Add, and a lookup reads the default
 * manifest first if none has been read. The header's Start copies the found entry into a
 * main-thread task, which later picks the LoadInto overload for the asset type. An empty string
 * from LoadInto or ParseEntry means success; other text is the reason for the failure.
 */
#include "engine/assets/AssetCatalog.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Entry order matters: Locations answers in it, and Add keeps it when replacing. manifestRead
// means no automatic read is due, which is also the case after a failed read or after Clear.
struct CatalogState {
    std::vector<AssetEntry> entries;
    bool manifestRead = false;
};

// A function-local static is built on the first call, so other static initialisers can already add
// entries.
CatalogState& State() {
    static CatalogState s;
    return s;
}

// Start adds one and the first Release of a load takes one away. Destroying a handle without
// Release leaves it counted, and copies of a handle share one count.
std::atomic<int> g_liveHandles{0};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The manifest is read on first use so that every caller sees the shipped catalogue.
void EnsureManifest() {
    // The flag is set before loading, so a missing or broken manifest is tried and logged once
    // instead of on each lookup.
    auto& s = State();
    if (s.manifestRead) return;
    s.manifestRead = true;
    std::string path = Paths::Join(Paths::AssetsDir(), "catalog.json");
    if (Files::IsFile(path)) AssetCatalog::LoadManifest(path);
    else Log::Warning("No asset catalogue manifest at " + path);
}

// A path wins over the type prefixes. "Json/Categories.json" is returned as it is, while a
// template entry named "Balloon" without a path gives "Templates/Balloon".
std::string InternalId(const AssetEntry& e) {
    if (!e.path.empty()) return e.path;
    switch (e.type) {
    case AssetType::GameObject: return "Templates/" + e.name;
    case AssetType::Sprite: return "Sprites/" + e.key;
    case AssetType::SpriteAtlas: return "SpriteAtlas/" + e.key;
    case AssetType::AudioClip: return "Audio/" + e.key;
    case AssetType::TextAsset: return "Text/" + e.key;
    }
    return e.key;
}

ResourceLocation ToLocation(const AssetEntry& e) { return {e.key, InternalId(e), e.type}; }

std::string FullPath(const AssetEntry& e) {
    return Paths::Join(e.baseDir.empty() ? Paths::AssetsDir() : e.baseDir, e.path);
}

// Tolerates wrong types: a value that is not an array gives an empty list, and items that are not
// strings are dropped without failing the entry.
std::vector<std::string> TextList(const nlohmann::json& v) {
    std::vector<std::string> out;
    if (v.is_array())
        for (auto& item : v)
            if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

// Why a manifest entry cannot be used; empty when it can.
std::string ParseEntry(const nlohmann::json& j, const std::string& baseDir, AssetEntry& e) {
    if (!j.is_object()) return "not an object";
    // A missing or non-string field reads as empty text, so the checks below treat both alike.
    auto text = [&](const char* k) { return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : std::string(); };
    auto type = ParseAssetType(text("type"));
    if (!type) return "unknown type \"" + text("type") + "\"";
    e.type = *type;
    e.path = text("path");
    e.baseDir = baseDir;
    e.labels = TextList(j.value("labels", nlohmann::json::array()));
    e.sprites = TextList(j.value("sprites", nlohmann::json::array()));
    // Checked here because FullPath later joins the path to baseDir without looking at it again.
    if (!e.path.empty() && !Paths::IsSafeRelative(e.path)) return "path leaves the assets folder";
    switch (e.type) {
    case AssetType::GameObject: e.name = text("template"); break;
    case AssetType::Sprite: e.name = text("recipe"); break;
    case AssetType::AudioClip: e.name = text("synth"); break;
    default: break;
    }
    e.key = text("key");
    // Without a key, the path's base name is used, else the type-specific name just read. A sprite
    // with only the recipe "Star" therefore gets the key "Star".
    if (e.key.empty()) e.key = !e.path.empty() ? Paths::BaseName(e.path) : e.name;
    if (e.key.empty()) return "no key";
    // The reverse fallback: a template entry with only a key uses it as the template name. It must
    // follow the key fallback, so that an entry with neither is refused first.
    if (e.type == AssetType::GameObject && e.name.empty()) e.name = e.key;
    if ((e.type == AssetType::TextAsset) && e.path.empty()) return "no path";
    if (e.type == AssetType::AudioClip && e.path.empty() && e.name.empty()) return "neither path nor synth";
    return {};
}

} // namespace

namespace detail {
void CountHandle(int delta) { g_liveHandles += delta; }
} // namespace detail

const char* AssetTypeName(AssetType type) {
    switch (type) {
    case AssetType::GameObject: return "GameObject";
    case AssetType::Sprite: return "Sprite";
    case AssetType::SpriteAtlas: return "SpriteAtlas";
    case AssetType::TextAsset: return "TextAsset";
    case AssetType::AudioClip: return "AudioClip";
    }
    return "?";
}

std::optional<AssetType> ParseAssetType(std::string_view name) {
    std::string n = Lower(name);
    if (n == "gameobject" || n == "template") return AssetType::GameObject;
    if (n == "sprite") return AssetType::Sprite;
    if (n == "spriteatlas" || n == "atlas") return AssetType::SpriteAtlas;
    if (n == "textasset" || n == "text" || n == "json") return AssetType::TextAsset;
    if (n == "audioclip" || n == "audio") return AssetType::AudioClip;
    return std::nullopt;
}

// Exact, case-sensitive match, unlike the type names in ParseAssetType.
bool SpriteAtlasAsset::Has(std::string_view sprite) const {
    return std::find(sprites.begin(), sprites.end(), sprite) != sprites.end();
}

// Counts as the manifest read even when the file is unreadable, so a later lookup does not load
// the default catalogue on top. The file's own folder becomes baseDir for its entries.
bool AssetCatalog::LoadManifest(const std::string& path) {
    std::string p = path.empty() ? Paths::Join(Paths::AssetsDir(), "catalog.json") : path;
    State().manifestRead = true;
    auto text = Files::ReadText(p);
    if (!text) {
        Log::Warning("Asset catalogue manifest cannot be read: " + p);
        return false;
    }
    return LoadManifestText(*text, Paths::DirName(p));
}

bool AssetCatalog::LoadManifestText(std::string_view json, const std::string& baseDir) {
    State().manifestRead = true;
    // With exceptions off, a syntax error yields a discarded value. The object test must come
    // before the "entries" access, because indexing a non-object by key throws.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("entries") || !doc["entries"].is_array()) {
        Log::Warning("Asset catalogue manifest is not an object with an \"entries\" list; nothing added");
        return false;
    }
    int index = 0;
    for (auto& j : doc["entries"]) {
        AssetEntry e;
        std::string problem = ParseEntry(j, baseDir, e);
        if (problem.empty()) Add(std::move(e));
        else Log::Warning("Asset catalogue entry " + std::to_string(index) + " skipped: " + problem);
        // Skipped entries are counted too, so the logged number is the zero-based position in the
        // manifest's list.
        ++index;
    }
    return true;
}

// Key and type together identify an entry, so a sprite and a template may share a key. This does
// not trigger the manifest read: an entry added before the first lookup is replaced if the
// manifest holds the same key and type.
void AssetCatalog::Add(AssetEntry entry) {
    auto& entries = State().entries;
    for (auto& e : entries)
        if (e.key == entry.key && e.type == entry.type) {
            e = std::move(entry);
            return;
        }
    entries.push_back(std::move(entry));
}

void AssetCatalog::RegisterTemplate(const std::string& name, std::vector<std::string> labels, Templates::Builder builder) {
    Templates::Register(name, std::move(builder));
    AddTemplate(name, std::move(labels));
}

void AssetCatalog::AddTemplate(const std::string& name, std::vector<std::string> labels) {
    AssetEntry e;
    e.key = name;
    e.name = name;
    e.type = AssetType::GameObject;
    e.labels = std::move(labels);
    Add(std::move(e));
}

// Entries go but live handles stay counted and usable, since each load owns its result and a
// queued load holds its own copy of the entry.
void AssetCatalog::Clear() {
    State().entries.clear();
    State().manifestRead = true;
}

void AssetCatalog::Reset() {
    State().entries.clear();
    State().manifestRead = false;
}

std::vector<ResourceLocation> AssetCatalog::Locations(std::string_view label, AssetType type) {
    EnsureManifest();
    std::vector<ResourceLocation> out;
    for (auto& e : State().entries)
        if (e.type == type && std::find(e.labels.begin(), e.labels.end(), label) != e.labels.end())
            out.push_back(ToLocation(e));
    return out;
}

std::optional<ResourceLocation> AssetCatalog::Locate(std::string_view key, AssetType type) {
    auto e = FindEntry(key, type);
    if (!e) return std::nullopt;
    return ToLocation(*e);
}

// The search runs now and only the answer waits, so entries added before the callback runs are not
// in it.
void AssetCatalog::LoadResourceLocations(const std::string& label, AssetType type, LocationsCallback callback) {
    auto found = Locations(label, type);
    // The lambda is mutable so that the captured list can be moved into the callback instead of
    // copied.
    MainThreadQueue::Post([found = std::move(found), callback = std::move(callback)]() mutable {
        if (!callback) return;
        if (found.empty()) callback(std::nullopt);
        else callback(std::move(found));
    });
}

int AssetCatalog::LiveHandles() { return g_liveHandles; }

// Returns a copy, because a later Add may reallocate the vector or overwrite the entry while a
// load is still queued.
std::optional<AssetEntry> AssetCatalog::FindEntry(std::string_view key, AssetType type) {
    EnsureManifest();
    for (auto& e : State().entries)
        if (e.key == key && e.type == type) return e;
    return std::nullopt;
}

void AssetCatalog::ReportFailure(const std::string& key, AssetType type, const std::string& error) {
    Log::Warning("Asset \"" + key + "\" (" + AssetTypeName(type) + ") failed to load: " + error);
}

// Checked when the load runs, not when the entry is added, so a template may be registered after
// its manifest entry is read.
std::string AssetCatalog::LoadInto(const AssetEntry& e, GameObjectAsset& out) {
    if (!Templates::Has(e.name)) return "template \"" + e.name + "\" is not registered";
    out.templateName = e.name;
    return {};
}

std::string AssetCatalog::LoadInto(const AssetEntry& e, SpriteAsset& out) {
    out.name = e.key;
    // The recipe name is not checked here, so a sprite load succeeds whatever the name is.
    out.recipe = e.name.empty() ? e.key : e.name;
    return {};
}

std::string AssetCatalog::LoadInto(const AssetEntry& e, SpriteAtlasAsset& out) {
    out.name = e.key;
    out.sprites = e.sprites;
    return {};
}

std::string AssetCatalog::LoadInto(const AssetEntry& e, TextAsset& out) {
    auto bytes = Files::ReadBytes(FullPath(e));
    if (!bytes) return "file cannot be read";
    out.name = e.key;
    // The text is decoded from the buffer before the next line moves that buffer away, so these
    // two steps cannot be swapped.
    out.text = Files::DecodeText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    out.bytes = std::move(*bytes);
    return {};
}

// Nothing is decoded here; a file is only tested for existence. An entry with both a path and a
// synth name fills both fields.
std::string AssetCatalog::LoadInto(const AssetEntry& e, AudioClipAsset& out) {
    out.name = e.key;
    out.synth = e.name;
    if (!e.path.empty()) {
        out.path = FullPath(e);
        if (!Files::IsFile(out.path)) return "sound file is missing";
    }
    return {};
}

} // namespace engine
