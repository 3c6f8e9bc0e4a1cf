/*
 * Builds the setting in which the category screen's tests run: a registered scene, its templates
 * and art, one sprite atlas, and catalogue entries for JSON files that a test fills in later. A
 * test normally composes a category with CategoryJson and Games, saves it with Write, then calls
 * Open, which stores the chosen category in the shared preference and switches scene. Find and
 * Named then look through whatever scene is active. Pointers they return belong to that scene, so
 * they have to be fetched again after a switch.
 */
#pragma once
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "../ShellFixture.h"
#include "core/SceneHandler.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "shell/SubSelection/CategoryArt.h"
#include "shell/SubSelection/HorizontalSelectionScreenScroll.h"
#include "shell/SubSelection/MiniGamesSelectionScreenHandler.h"
#include "shell/SubSelection/SubSelectionButtonHandler.h"
#include "shell/SubSelection/SubSelectionScene.h"
#include "shell/SubSelection/SubSelectionScreenHandler.h"
#include "shell/SubSelection/SubSelectionTemplates.h"

namespace subselectiontest {

// One entry of gameDataArray in short form; CategoryJson supplies the remaining fields, and the
// picture is chosen by the game's place in the list.
struct TestGame {
    std::string name;
    std::string prefab; // empty: not playable yet
    bool isNew = false;
};

// The shell's fixture plus the category screen, its templates and pictures, one atlas and a
// background, and category files written on the fly into the test's folder.
struct SubSelectionFixture : shelltest::ShellFixture {
    static constexpr const char* kAtlas = "BalloonGamesAtlas";
    static constexpr const char* kBackground = "BalloonGamesBackground";

    void SetUp() override {
        engine::Screen::SetResolution(1920, 1080);
        ShellFixture::SetUp();
        CategoryArt::RegisterCategoryArt();
        SubSelectionTemplates::RegisterSubSelectionTemplates();
        // The tests compare ActiveScene() with this index: 2 is the category screen, while 1 is
        // the main screen and 3 the game host.
        engine::SceneManager::Register(2, "SubSelectionScreen", [] { BuildSubSelectionScreen(); });
        engine::AssetEntry atlas;
        atlas.key = kAtlas;
        atlas.type = engine::AssetType::SpriteAtlas;
        atlas.labels = {"SpriteAtlas"};
        for (int i = 0; i < 13; ++i) atlas.sprites.push_back(Sprite(i));
        engine::AssetCatalog::Add(atlas);
        // Files written later are found by name; the helper resolves the locations it knows now.
        for (const char* file : {"Five.json", "None.json", "Wide.json", "Keep.json", "Circle.json", "Other.json", "Broken.json",
                                 "Bad.json", "A.json", "B.json", "C.json"})
            AddText(file);
        NUX::AssetCatalogHelper::AssetCatalogHelper::Init(AssetCatalogInitHandler::AppLabels());
        Frames(10);
    }
    void TearDown() override {
        // The remembered scroll positions are static and outlive the scene, so without this one
        // test's position could leak into the next.
        ScrollPositionHandler::positions().clear();
        ShellFixture::TearDown();
    }

    static std::string Sprite(int i) { return "BalloonGames_Pic" + std::to_string(i); }

    // Adds only a catalogue entry pointing into the test's folder; the file itself need not exist
    // yet. A new file name has to go into the list in SetUp, ahead of Init, to be found.
    void AddText(const std::string& file) {
        engine::AssetEntry e;
        e.key = file;
        e.type = engine::AssetType::TextAsset;
        e.labels = {"Json"};
        e.path = file;
        e.baseDir = dir.path();
        engine::AssetCatalog::Add(e);
    }

    static nlohmann::json CategoryJson(const std::string& panel, const std::vector<TestGame>& games, int buttonSize = 520) {
        nlohmann::json j = {{"categoryName", "Test"},  {"spriteAtlas", kAtlas},        {"selectionScreenPrefabName", panel},
                            {"bgColor", "#123456"},    {"bgPrefabName", kBackground},  {"category", "Test Games"},
                            {"textcolor", "#FFCC00"}, {"buttonSize", buttonSize},     {"gameDataArray", nlohmann::json::array()}};
        for (size_t i = 0; i < games.size(); ++i)
            j["gameDataArray"].push_back({{"gameName", games[i].name},
                                          {"spriteName", Sprite(static_cast<int>(i))},
                                          {"gamePrefabName", games[i].prefab},
                                          {"bgMusic", ""},
                                          {"showAds", false},
                                          {"isNew", games[i].isNew}});
        return j;
    }
    // The temporary stream closes at the end of the statement, so the text is on disk when this
    // returns. Writing the same name again replaces the content, which lets loops reuse one file.
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
    void Write(const std::string& file, const nlohmann::json& j) { Write(file, j.dump()); }

    // Game1 is the sole playable entry, so Games(1) has nothing to tap, and a test that starts a
    // game needs at least two entries and must use index 1.
    static std::vector<TestGame> Games(int n) {
        std::vector<TestGame> out;
        for (int i = 0; i < n; ++i) out.push_back({"Game" + std::to_string(i), i == 1 ? "ProbeGame" : ""});
        return out;
    }

    // Opens the category screen for a category of that name whose file is `file`, as the main
    // screen would, and lets it build and reveal itself.
    void Open(const std::string& file, const std::string& name = "Test", float seconds = 2.f) {
        CategoryData c;
        c.categoryName = name;
        c.jsonFileName = file;
        // Set before the switch, so the new scene finds its category in place while it is being
        // built. Passing zero seconds to Open leaves the build and reveal for the test to step
        // through itself.
        SelectionScreenPreference::CategoryData = c;
        app->SwitchSceneAndWait(GameScene::SubSelectionScreen);
        Seconds(seconds);
    }

    template <class T>
    static T* Find() {
        // Takes the first match in root order, inactive objects included, so a hidden component is
        // found too. Null means the active scene has none, which tests use to wait for a screen to
        // appear.
        for (auto* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (auto* found = root->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }
    static SubSelectionScreenHandler* Screen() { return Find<SubSelectionScreenHandler>(); }
    static engine::GameObject* Named(const std::string& name) {
        for (auto* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            if (root->name == name) return root;
            for (auto* t : root->transform()->GetComponentsInChildren<engine::Transform>(true))
                if (t->gameObject()->name == name) return t->gameObject();
        }
        return nullptr;
    }
    bool Revealed() const { return !app->sceneHandler()->IsAwaitingReveal() && !app->sceneHandler()->IsSwitching(); }
};

} // namespace subselectiontest
