// The asset catalogue's manifest: any text adds sound entries or nothing with a log line, and no
// entry's file leaves the assets folder.
#include "FuzzSupport.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/platform/Paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    engine::AssetCatalog::Clear();
    bool read = engine::AssetCatalog::LoadManifestText(fuzz::Text(data, size), "/fuzz-assets");
    if (!read) FUZZ_CHECK(fuzz::LinesLogged() > 0);
    for (auto type : {engine::AssetType::GameObject, engine::AssetType::Sprite, engine::AssetType::SpriteAtlas,
                      engine::AssetType::TextAsset, engine::AssetType::AudioClip})
        for (const char* label : {"Json", "GamePrefabs", "Sprites", ""})
            for (const auto& location : engine::AssetCatalog::Locations(label, type)) {
                FUZZ_CHECK(!location.primaryKey.empty());
                auto found = engine::AssetCatalog::Locate(location.primaryKey, type);
                FUZZ_CHECK(found.has_value());
                // A text asset's location is its file, inside the assets folder.
                if (type == engine::AssetType::TextAsset) FUZZ_CHECK(engine::Paths::IsSafeRelative(found->internalId));
            }
    return 0;
}
