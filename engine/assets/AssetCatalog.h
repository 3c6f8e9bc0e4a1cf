#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Templates.h"

namespace engine {

// One asset the catalogue knows: a key, its labels, its type and where it comes from.
struct AssetEntry {
    std::string key;
    std::vector<std::string> labels;
    AssetType type = AssetType::TextAsset;
    std::string path;                  // file, relative to baseDir (text, audio)
    std::string name;                  // template name, sprite recipe or synthesized sound
    std::vector<std::string> sprites;  // sprite atlas members
    std::string baseDir;               // folder `path` is inside (empty: the assets folder)
};

// The asset catalogue: assets found by key or by label, loaded asynchronously. Every answer comes
// through a callback on the main thread on a later frame, failures included. Entries come from the
// manifest (assets/catalog.json, read on first use) and from code. Main thread only.
//
// Manifest: {"entries": [{"key": "Categories.json", "labels": ["Json"], "type": "TextAsset",
//            "path": "Json/Categories.json"}, {"key": "Balloon", "labels": ["GamePrefabs"],
//            "type": "GameObject", "template": "Balloon"}, {"type": "Sprite", "recipe": ...},
//            {"type": "SpriteAtlas", "sprites": [...]}, {"type": "AudioClip", "path"|"synth": ...}]}
class AssetCatalog {
public:
    // Adds the entries of a manifest file (empty: assets/catalog.json). Entries that make no sense
    // are skipped with a log line; false when the file cannot be read or is not a manifest.
    static bool LoadManifest(const std::string& path = "");
    static bool LoadManifestText(std::string_view json, const std::string& baseDir = "");
    // Adds an entry; one with the same key and type is replaced in place.
    static void Add(AssetEntry entry);
    // Registers a template builder and lists it under `labels`.
    static void RegisterTemplate(const std::string& name, std::vector<std::string> labels, Templates::Builder builder);
    // Lists an already registered template under `labels`.
    static void AddTemplate(const std::string& name, std::vector<std::string> labels);
    // Empties the catalogue (the manifest is not read again).
    static void Clear();
    // Back to the start state: the manifest is read again on next use.
    static void Reset();

    // Locations of a label restricted to a type, in the order the entries were added.
    static std::vector<ResourceLocation> Locations(std::string_view label, AssetType type);
    static std::optional<ResourceLocation> Locate(std::string_view key, AssetType type);

    // The same on a later frame; no list when nothing matches.
    using LocationsCallback = std::function<void(std::optional<std::vector<ResourceLocation>>)>;
    static void LoadResourceLocations(const std::string& label, AssetType type, LocationsCallback callback);

    // Loads by key, or by a location that Locations gave. The callback runs on a later frame with
    // the handle Succeeded or Failed (unknown key, wrong type, missing file or template); a handle
    // released before then gets no callback.
    template <class T>
    static AssetHandle<T> LoadAsset(const std::string& key, std::function<void(AssetHandle<T>)> callback = {}) {
        return Start<T>(key, FindEntry(key, AssetTypeOf<T>()), std::move(callback));
    }
    template <class T>
    static AssetHandle<T> LoadAsset(const ResourceLocation& location, std::function<void(AssetHandle<T>)> callback = {}) {
        auto entry = location.type == AssetTypeOf<T>() ? FindEntry(location.primaryKey, location.type) : std::nullopt;
        return Start<T>(location.primaryKey, std::move(entry), std::move(callback));
    }

    // Handles not yet released.
    static int LiveHandles();

private:
    static std::optional<AssetEntry> FindEntry(std::string_view key, AssetType type);

    template <class T>
    static AssetHandle<T> Start(const std::string& key, std::optional<AssetEntry> entry,
                                std::function<void(AssetHandle<T>)> callback) {
        auto state = std::make_shared<typename AssetHandle<T>::State>();
        state->key = key;
        detail::CountHandle(1);
        MainThreadQueue::Post([state, entry = std::move(entry), callback = std::move(callback)] {
            if (state->released) return;
            T value;
            std::string error = entry ? LoadInto(*entry, value) : std::string("no such asset");
            if (error.empty()) {
                state->result = std::move(value);
                state->status = AsyncOperationStatus::Succeeded;
            } else {
                state->error = error;
                state->status = AsyncOperationStatus::Failed;
                ReportFailure(state->key, AssetTypeOf<T>(), error);
            }
            if (callback) callback(AssetHandle<T>(state));
        });
        return AssetHandle<T>(state);
    }

    // Each answers an empty text on success, else why it failed.
    static std::string LoadInto(const AssetEntry& e, GameObjectAsset& out);
    static std::string LoadInto(const AssetEntry& e, SpriteAsset& out);
    static std::string LoadInto(const AssetEntry& e, SpriteAtlasAsset& out);
    static std::string LoadInto(const AssetEntry& e, TextAsset& out);
    static std::string LoadInto(const AssetEntry& e, AudioClipAsset& out);
    static void ReportFailure(const std::string& key, AssetType type, const std::string& error);
};

} // namespace engine
