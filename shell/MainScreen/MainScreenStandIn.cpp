/*
 * Loads the category list from the asset catalogue, lays out buttons for its entries and turns a
 * tap into a switch to the game scene. Start registers the back action and runs Build, which waits
 * for the catalogue, parses the list, adds the buttons and reveals the scene last. A tap goes
 * through OpenCategory, which either makes the game record straight from the category or first
 * loads the category's own file; both ways end in OpenGame. The chosen category and game are
 * handed on through static preference fields.
 */
#include "shell/MainScreen/MainScreenStandIn.h"

#include <algorithm>

#include "core/PluginManager.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/GameScreen/GameLoader.h"
#include "shell/ShellUi.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

namespace {
using Helper = NUX::AssetCatalogHelper::AssetCatalogHelper;
using engine::Color;

const Color kTile[] = {Color::FromRGBA8(0xFF4B5CFF), Color::FromRGBA8(0xFF9A2EFF), Color::FromRGBA8(0x52D05AFF),
                       Color::FromRGBA8(0x3DA5F5FF), Color::FromRGBA8(0xA46BFFFF), Color::FromRGBA8(0xFF79C6FF),
                       Color::FromRGBA8(0x26CDBEFF)};

// The game record and the source scene are written before the switch is requested, so they are in
// place by the time the game scene starts.
void OpenGame(GameData game) {
    SubSelectionScreenPreference::gameData = std::move(game);
    GameLoader::SourceScene = GameScene::MainScreen;
    if (auto* app = PluginManager::Instance()) app->SwitchSceneAndWait(GameScene::GameScreen);
}
} // namespace

void MainScreenStandIn::Start() {
    if (auto* app = PluginManager::Instance()) app->SetBackAction([] {
        if (auto* a = PluginManager::Instance()) {
            a->PlayButtonClickSound();
            a->ShowExitPopup();
        }
    });
    StartCoroutine(Build());
}

engine::Routine MainScreenStandIn::Build() {
    // Without a helper instance there is nothing to wait for, and the code falls through to the
    // error branch below.
    if (!Helper::IsReady() && Helper::Instance()) {
        auto ready = Helper::WaitForInit().Wait();
        co_await ready;
    }
    if (Helper::IsReady()) {
        // The string is shared with the load callback, so it lives as long as either side needs
        // it. A null asset leaves it empty.
        auto text = std::make_shared<std::string>();
        auto load = Helper::Instance()->LoadAsset<engine::TextAsset>("Categories.json", [text](const engine::TextAsset* asset) {
            if (asset) *text = asset->text;
        });
        auto loaded = load.Wait();
        co_await loaded;
        if (auto parsed = ParseCategoriesData(*text)) categories_ = parsed->categoryDataArray;
        else engine::Log::Error("Main screen: \"Categories.json\" is missing or not a category list");
    } else {
        engine::Log::Error("Main screen: the asset catalogue is not ready; no categories to show");
    }
    AddButtons();
    // This point is reached on the failure paths too, so a missing list still ends in a revealed
    // scene, only without category buttons.
    co_await engine::WaitForEndOfFrame{};
    if (auto* app = PluginManager::Instance()) app->RevealScene();
}

void MainScreenStandIn::AddButtons() {
    auto* parent = buttonParent.get();
    if (!parent) return;
    int shown = 0;
    for (const auto& category : categories_) {
        CategoryKind kind = KindOf(category);
        if (kind == CategoryKind::Placeholder || kind == CategoryKind::PromotedApp) continue;
        // The grid has five columns, and shown counts placed buttons only, so skipped categories
        // leave no gap. For shown = 7, col is 2 and row is 1, which puts the button at x = -760 +
        // 760 = 0 and y = 230 - 170 = 60, with tile colour 7 % 7 = 0.
        int col = shown % 5, row = shown / 5;
        auto* button = ShellUi::MakeButton(("SelectionButton_" + category.categoryName).c_str(), parent,
                                           {-760.f + col * 380.f, 230.f - row * 170.f}, {350, 140}, kTile[shown % 7], category.categoryName, 34);
        // The category is captured by value because the loop variable is only a reference into
        // categories_, while the listener stays with the button.
        button->onClick.AddListener(this, [this, category] { OpenCategory(category); });
        ++shown;
    }
}

void MainScreenStandIn::OpenCategory(const CategoryData& category) {
    SelectionScreenPreference::CategoryData = category;
    switch (KindOf(category)) {
    case CategoryKind::SingleGame: OpenGame(MakeSingleGameData(category)); break;
    case CategoryKind::CategoryScreen: StartCoroutine(OpenFirstGameOf(category)); break;
    default: break;
    }
}

// The category is taken by value: the routine suspends during the load, and a reference could
// outlive the caller's object.
engine::Routine MainScreenStandIn::OpenFirstGameOf(CategoryData category) {
    if (!Helper::IsReady()) co_return;
    auto text = std::make_shared<std::string>();
    auto load = Helper::Instance()->LoadAsset<engine::TextAsset>(category.jsonFileName, [text](const engine::TextAsset* asset) {
        if (asset) *text = asset->text;
    });
    auto loaded = load.Wait();
    co_await loaded;
    auto data = ParseSubSelectionData(*text);
    if (!data) {
        engine::Log::Error("Main screen: category file \"" + category.jsonFileName + "\" is missing or unreadable");
        co_return;
    }
    auto& games = data->gameDataArray;
    // Games without a prefab name are passed over, so the first one with a name opens even if it
    // is not first in the file.
    auto it = std::find_if(games.begin(), games.end(), [](const GameData& g) { return !g.gamePrefabName.empty(); });
    if (it == games.end()) {
        engine::Log::Warning("Main screen: no game of \"" + category.categoryName + "\" is playable yet");
        co_return;
    }
    OpenGame(*it);
}

void BuildMainScreenStandIn() {
    ShellUi::MakeMainCamera(Color::FromRGBA8(0x8FD3FFFF));
    auto* canvas = ShellUi::MakeCanvas("MainScreenCanvas", 0);
    ShellUi::MakeLabel("Title", canvas->transform(), {0, 420}, {1600, 160}, "Tinyvale", 110, Color(1, 1, 1, 1));
    auto* standIn = canvas->AddComponent<MainScreenStandIn>();
    standIn->buttonParent = canvas->transform();
}
