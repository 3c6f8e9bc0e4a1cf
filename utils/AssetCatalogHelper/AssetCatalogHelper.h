#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/MainThreadQueue.h"
#include "utils/AssetCatalogHelper/WaitForAssetCatalogHelper.h"

namespace NUX::AssetCatalogHelper {

// The app's one door to the asset catalogue. Started once with (label, type) pairs, it resolves the
// locations of each pair in turn, then loads assets by short name and releases what it loaded at the
// next scene unload (unless asked to keep it).
class AssetCatalogHelper {
public:
    using LabelAndTypes = std::vector<std::pair<std::string, engine::AssetType>>;
    // The catalogue's answer for a label is this late at the most before start-up goes on without it.
    static constexpr float kResolveTimeout = 10.f;

    // Starts the helper (again: a second call starts afresh).
    static void Init(const LabelAndTypes& labelAndTypes);
    // Null, with an error line, before Init.
    static AssetCatalogHelper* Instance();
    // Released once every pair has been resolved, or given up on with an error line.
    static const WaitForAssetCatalogHelper& WaitForInit();
    static bool IsReady();
    // Back to the state before Init (tests; a new engine).
    static void Shutdown();

    // Loads the asset of type T whose location matches `assetName`: the location named exactly so
    // (its key, or its file name with or without extension) first, else the first location whose
    // text contains the name. `onComplete` gets the asset, or null when there is none or the load
    // failed, on a later frame; the returned wait is over once it has run. Before the helper is
    // ready nothing starts: the wait returned is empty and `onComplete` never runs.
    template <class T>
    WaitForAssetCatalogHelper LoadAsset(const std::string& assetName, std::function<void(const T*)> onComplete,
                                        bool keepAcrossScenes = false);

    // The locations resolved for a type, in label order then catalogue order.
    const std::vector<engine::ResourceLocation>* LocationsOf(engine::AssetType type) const;
    // The location LoadAsset would use; null when none matches.
    const engine::ResourceLocation* FindLocation(engine::AssetType type, const std::string& assetName) const;

    // Handles waiting for the next scene unload.
    static int HeldHandleCount();

    // Where locations come from: the asset catalogue unless replaced (tests of a catalogue that
    // fails or never answers). Empty goes back to the catalogue.
    using Resolver = std::function<void(const std::string& label, engine::AssetType type,
                                        engine::AssetCatalog::LocationsCallback callback)>;
    static void SetResolver(Resolver resolver);

private:
    struct Held {
        std::function<bool()> isValid;
        std::function<void()> release;
    };
    AssetCatalogHelper() = default;
    void ResolveNext(std::shared_ptr<LabelAndTypes> pairs, size_t index, int generation);
    void FinishResolving(int generation);
    static void OnSceneUnloaded();
    static void Hold(Held held);
    static void Refuse(const std::string& why);

    std::map<engine::AssetType, std::vector<engine::ResourceLocation>> _resourceLocations;
};

template <class T>
WaitForAssetCatalogHelper AssetCatalogHelper::LoadAsset(const std::string& assetName, std::function<void(const T*)> onComplete,
                                                        bool keepAcrossScenes) {
    if (WaitForInit().keepWaiting()) {
        Refuse("Asset \"" + assetName + "\" asked for before the asset catalogue helper is ready; nothing loaded");
        return {};
    }
    auto wait = WaitForAssetCatalogHelper::Waiting();
    const engine::ResourceLocation* location = FindLocation(engine::AssetTypeOf<T>(), assetName);
    if (!location) {
        Refuse(std::string("No ") + engine::AssetTypeName(engine::AssetTypeOf<T>()) + " asset named \"" + assetName + "\"");
        // The caller still hears back, so whatever waits on the callback can go on.
        engine::MainThreadQueue::Post([onComplete, wait] {
            if (onComplete) onComplete(nullptr);
            wait.StopWaiting();
        });
        return wait;
    }
    engine::AssetCatalog::LoadAsset<T>(*location, [onComplete, wait, keepAcrossScenes](engine::AssetHandle<T> handle) {
        if (onComplete) onComplete(handle.Result());
        wait.StopWaiting();
        if (!keepAcrossScenes)
            Hold({[handle] { return handle.IsValid(); }, [handle]() mutable { handle.Release(); }});
    });
    return wait;
}

} // namespace NUX::AssetCatalogHelper
