/*
 * Passes five fixed pairs of label and asset type to the asset catalogue helper's Init when the
 * component awakes, which sets the helper going.
 */
#include "shell/AssetCatalog/AssetCatalogInitHandler.h"

NUX::AssetCatalogHelper::AssetCatalogHelper::LabelAndTypes AssetCatalogInitHandler::AppLabels() {
    using engine::AssetType;
    return {{"GamePrefabs", AssetType::GameObject},
            {"Sprites", AssetType::Sprite},
            {"SpriteAtlas", AssetType::SpriteAtlas},
            {"Json", AssetType::TextAsset},
            {"Audios", AssetType::AudioClip}};
}

void AssetCatalogInitHandler::Awake() { NUX::AssetCatalogHelper::AssetCatalogHelper::Init(AppLabels()); }
