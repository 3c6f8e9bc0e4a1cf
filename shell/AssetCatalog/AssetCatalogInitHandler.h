#pragma once
#include "engine/core/Component.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

// Starts the asset catalogue helper with the app's labels as soon as it is created, so every screen
// can load templates, sprites, atlases, JSON files and sounds by name. Belongs in the first scene.
class AssetCatalogInitHandler : public engine::Component {
public:
    // (label, asset type), in the order the helper resolves them.
    static NUX::AssetCatalogHelper::AssetCatalogHelper::LabelAndTypes AppLabels();
    void Awake() override;
};
