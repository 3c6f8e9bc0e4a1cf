/*
 * Supplies what the panels share: taking in the category's data, building a game's tap action and
 * choosing its picture.
 */
#include "shell/SubSelection/SubSelectionPanelHandler.h"

#include "core/PluginManager.h"
#include "engine/core/Log.h"
#include "shell/GameScreen/GameLoader.h"

void SubSelectionPanelHandler::Init(const SubSelectionData& data, const std::optional<engine::SpriteAtlasAsset>& atlas) {
    // Both fields are stored before SetUp, whose overrides read them straight away.
    subSelectionData = data;
    spriteAtlas = atlas;
    SetUp();
}

SubSelectionPanelHandler::Action SubSelectionPanelHandler::GetButtonAction(const GameData& gameData) {
    // The record is captured by value, so the action does not depend on the panel or its data
    // array when the tap comes.
    return [gameData] {
        SubSelectionScreenPreference::gameData = gameData;
        GameLoader::SourceScene = GameScene::SubSelectionScreen;
        if (auto* app = PluginManager::Instance()) app->SwitchSceneAndWait(GameScene::GameScreen);
    };
}

std::string SubSelectionPanelHandler::PictureFor(const GameData& game) const {
    if (spriteAtlas && spriteAtlas->Has(game.spriteName)) return game.spriteName;
    engine::Log::Warning("Category screen: no picture \"" + game.spriteName + "\" in atlas \"" +
                         (spriteAtlas ? spriteAtlas->name : subSelectionData.spriteAtlas) + "\" for " + game.gameName);
    return kMissingPicture;
}
