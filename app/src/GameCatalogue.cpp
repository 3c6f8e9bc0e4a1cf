/*
 * Answers which games the app can open, and opens one by name, from the category data on disk.
 * Lookups read the JSON files afresh and keep no copy; a list that can't be read gives an empty
 * result or a bare record, not an error. Opening a game finds its record, stores it in the shared
 * preference and only then asks for the switch.
 */
#include "app/src/GameCatalogue.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "RyxBase/Samples/FrameworkSamples.h"
#include "RyxBase/Samples/TracingSamples.h"
#include "core/PluginManager.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Templates.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "shell/GameScreen/GameLoader.h"

namespace tinyvale::program {
namespace {

std::optional<CategoriesData> ReadCategories() {
    auto list = engine::Files::ReadText(engine::Paths::Join(engine::Paths::AssetsDir(), "Json/Categories.json"));
    return list ? ParseCategoriesData(*list) : std::nullopt;
}

std::optional<SubSelectionData> ReadCategoryFile(const CategoryData& category) {
    // A name that fails the path check counts as a missing file, so callers just skip that
    // category.
    if (!engine::Paths::IsSafeRelative(category.jsonFileName)) return std::nullopt;
    auto file = engine::Files::ReadText(engine::Paths::Join(engine::Paths::AssetsDir(), "Json/" + category.jsonFileName));
    return file ? ParseSubSelectionData(*file) : std::nullopt;
}

} // namespace

std::vector<CategoryData> CategoryScreens() {
    std::vector<CategoryData> out;
    if (auto categories = ReadCategories())
        for (const auto& c : categories->categoryDataArray)
            if (KindOf(c) == CategoryKind::CategoryScreen) out.push_back(c);
    return out;
}

// Category files are searched first, so a game listed in one wins over a single-game category of
// the same name. The first match ends the search and also sets the chosen category; a bare record
// leaves the earlier choice in place.
GameData GameRecordFor(const std::string& name) {
    GameData bare;
    bare.gameName = name;
    bare.gamePrefabName = name;
    auto categories = ReadCategories();
    if (!categories) return bare;
    for (const auto& category : categories->categoryDataArray) {
        if (KindOf(category) != CategoryKind::CategoryScreen) continue;
        auto data = ReadCategoryFile(category);
        if (!data) continue;
        for (const auto& game : data->gameDataArray)
            if (!game.gamePrefabName.empty() && (game.gamePrefabName == name || game.gameName == name)) {
                SelectionScreenPreference::CategoryData = category;
                return game;
            }
    }
    for (const auto& category : categories->categoryDataArray)
        if (KindOf(category) == CategoryKind::SingleGame && category.gamePrefabName == name) {
            SelectionScreenPreference::CategoryData = category;
            return MakeSingleGameData(category);
        }
    return bare;
}

std::vector<std::string> BuiltGameNames() {
    std::vector<std::string> named;
    auto categories = ReadCategories();
    if (!categories) return named;
    // Drops empty names and repeats, so a game in two categories stays at its first place.
    auto add = [&named](const std::string& n) {
        if (!n.empty() && std::find(named.begin(), named.end(), n) == named.end()) named.push_back(n);
    };
    for (const auto& category : categories->categoryDataArray) {
        if (KindOf(category) == CategoryKind::SingleGame) add(category.gamePrefabName);
        if (KindOf(category) != CategoryKind::CategoryScreen) continue;
        if (auto data = ReadCategoryFile(category))
            for (const auto& game : data->gameDataArray) add(game.gamePrefabName);
    }
    // A labelled entry's location reads "Templates/<template name>".
    constexpr std::string_view kPrefix = "Templates/";
    std::vector<std::string> built;
    auto labelled = engine::AssetCatalog::Locations("GamePrefabs", engine::AssetType::GameObject);
    // A name is kept only if it carries the label and its template is registered. The location
    // Templates/Foo is looked up as Foo, and one without the prefix as it stands.
    for (const auto& n : named) {
        auto it = std::find_if(labelled.begin(), labelled.end(), [&n](const auto& l) { return l.primaryKey == n; });
        if (it == labelled.end()) continue;
        std::string_view id = it->internalId;
        if (id.starts_with(kPrefix)) id.remove_prefix(kPrefix.size());
        if (engine::Templates::Has(std::string(id))) built.push_back(n);
    }
    return built;
}

const std::vector<std::string>& ScriptOnlyGameNames() {
    static const std::vector<std::string> names = {RyxBase::Samples::kSorterSample, RyxBase::Samples::kConnectTheDotsSample,
                                                   RyxBase::Samples::kTracingSample, RyxBase::Samples::kColoringSample,
                                                   "Playground"};
    return names;
}

bool OpenGameScreen(const std::string& name) {
    auto* app = PluginManager::Instance();
    if (!app) return false;
    // The record has to be in place before the switch, since the call below passes only the scene
    // and not the game.
    SubSelectionScreenPreference::gameData = GameRecordFor(name);
    GameLoader::SourceScene = GameScene::MainScreen;
    app->SwitchSceneAndWait(GameScene::GameScreen);
    return true;
}

} // namespace tinyvale::program
