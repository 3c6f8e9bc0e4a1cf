/*
 * Gives the main screen tests a running app with a category list they control. SetUp() writes the
 * list and a store file into the test's folder, adds them to the asset catalogue and registers the
 * scenes. A test may then replace a file, and after that opens the main screen, which reads them.
 * The remaining helpers find parts of the built screen, play the home panel's button, answer the
 * parental gate and count reported events.
 */
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../ShellFixture.h"
#include "core/NewGamePopupHandler.h"
#include "core/ParentalGateHandler.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Links.h"
#include "engine/platform/Network.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/MainScreen/MainScreenScene.h"
#include "shell/MainScreen/PanelTransitionHandler.h"
#include "shell/MainScreen/ScreenPanelPlacer.h"
#include "shell/MainScreen/SelectionScreenHandler.h"

namespace mainscreentest {

// Written into the store file and compared with the opened links, so both sides of the check use
// the same text.
inline const char* kStoreLink = "https://play.google.com/store/apps/details?id=org.example.flagship";

// Fills in just the field that makes an entry the wanted kind. Entry("Cat3", CategoryScreen) gets
// the file name "Cat3.json" and no prefab name, and a placeholder gets neither.
inline CategoryData Entry(const std::string& name, CategoryKind kind, const std::string& type = "Game") {
    CategoryData c;
    c.categoryName = name;
    c.categoryType = type;
    switch (kind) {
    case CategoryKind::CategoryScreen: c.jsonFileName = name + ".json"; break;
    // The ads flag is set so that a test can see it arrive in the game's data after a tap.
    case CategoryKind::SingleGame: c.gamePrefabName = "QuietGame"; c.showAds = true; break;
    case CategoryKind::PromotedApp: c.storeDataJsonLink = "Store.json"; break;
    case CategoryKind::Placeholder: break;
    }
    return c;
}

// 37 entries like the shipped list: own screens, a single game at 0, a placeholder at 5, a promotion
// at 25 (slot 15) and two "New" ones.
inline std::vector<CategoryData> FullList() {
    std::vector<CategoryData> list;
    for (int k = 0; k < 37; ++k) list.push_back(Entry("Cat" + std::to_string(k), CategoryKind::CategoryScreen));
    list[0] = Entry("Single", CategoryKind::SingleGame);
    list[2].categoryType = "New";
    list[33].categoryType = "New";
    list[5] = Entry("ComingSoon_07", CategoryKind::Placeholder, "");
    list[25] = Entry("Flagship", CategoryKind::PromotedApp, "Promo");
    return list;
}

// The app, the ads, the catalogue with a category list and a store file written for the test, the
// real main screen as scene 1, a category screen that only reveals itself as scene 2, and the game screen.
struct MainScreenFixture : shelltest::ShellFixture {
    // Both flags are read during set-up, so a derived fixture has to change them in its
    // constructor. In a test body it would be too late.
    bool networkReachable = true;
    bool withList = true;

    void BeforeAppStarts() override {
        ShellFixture::BeforeAppStarts();
        // Forced before the app starts, so that the ads find no network from the beginning and the
        // screen takes its layout without a banner.
        if (!networkReachable) engine::Network::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    }
    void SetUp() override {
        ShellFixture::SetUp();
        // These tests read the screen's state; drawing every frame was nearly all of their time.
        DrawOneFrameIn(5);
        // In headless mode links are recorded instead of opened, and the tests read that record.
        engine::Links::SetHeadless(true);
        engine::Links::ClearOpenedInHeadless();
        // The panel type and the popup flag below are static. Left over from an earlier test, they
        // would open the screen on the wrong panel or keep the popup away.
        PanelTransitionHandler::ResetPanelType();
        Tinyvale::MainApp::Scripts::NewGamePopup::NewGamePopupHandler::isPopupShown = false;
        if (withList) WriteList(FullList());
        WriteFile("Store.json", nlohmann::json{{"gpStoreLink", kStoreLink}, {"appleStoreLink", "https://apps.apple.com/app/id1"}}.dump());
        AddText("Store.json");
        engine::SceneManager::Register(1, "MainScreen", [] { BuildMainScreen(); });
        engine::SceneManager::Register(2, "SubSelectionScreen", [] {
            engine::GameObject::Create("CategoryScreen")->AddComponent<RevealAtOnce>();
        });
    }
    void TearDown() override {
        engine::Links::ClearOpenedInHeadless();
        PanelTransitionHandler::ResetPanelType();
        ShellFixture::TearDown();
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before
    // AddText() announces it. Writing the same name again replaces the old text.
    void WriteFile(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    void AddText(const std::string& key) {
        engine::AssetEntry e;
        e.key = key;
        e.labels = {"Json"};
        e.type = engine::AssetType::TextAsset;
        e.path = key;
        e.baseDir = dir.path();
        engine::AssetCatalog::Add(e);
        // The helper resolves its locations when started: start it again over the new entries.
        NUX::AssetCatalogHelper::AssetCatalogHelper::Init(AssetCatalogInitHandler::AppLabels());
        Frames(3);
    }
    // The key names are those the app's parser looks for. To use another list, a test calls this
    // before the main screen is opened.
    void WriteList(const std::vector<CategoryData>& list) {
        nlohmann::json entries = nlohmann::json::array();
        for (const auto& c : list)
            entries.push_back({{"categoryName", c.categoryName}, {"categoryType", c.categoryType}, {"jsonFileName", c.jsonFileName},
                               {"gamePrefabName", c.gamePrefabName}, {"storeDataJsonLink", c.storeDataJsonLink}, {"showAds", c.showAds}});
        WriteFile("Categories.json", nlohmann::json{{"categoryDataArray", entries}}.dump());
        AddText("Categories.json");
    }

    // Into the main screen, past its build and reveal.
    void OpenMainScreen() {
        // The call only begins the switch. Closing, loading, building and revealing happen in the
        // frames run by the next line.
        app->SwitchSceneAndWait(GameScene::MainScreen);
        Seconds(2.f);
    }

    // Null while another scene is active. Content(), Child() and ChildPos() use the result
    // unchecked, so they need the main screen to be open.
    SelectionScreenHandler* Selection() const {
        auto* go = engine::GameObject::Find("SelectionScreenPanel");
        return go ? go->GetComponent<SelectionScreenHandler>() : nullptr;
    }
    PanelTransitionHandler* Panels() const { return PanelTransitionHandler::Instance(); }
    // The parent of both panels, which is what moves in a slide: x is 0 on the home panel and
    // -SelectionX() on the selection panel.
    engine::ui::RectTransform* Root() const { return Panels()->_parentPanel.get(); }
    engine::ui::RectTransform* Content() const { return Selection()->_contentRect.get(); }
    // k is the entry's place in the category list, not its slot on the strip. In the full list,
    // child 32 sits in slot 0.
    engine::GameObject* Child(int k) const { return Content()->GetChild(k)->gameObject(); }
    engine::Vec2 ChildPos(int k) const { return Child(k)->GetComponent<engine::ui::RectTransform>()->anchoredPosition(); }
    engine::ui::Button* ButtonOf(const std::string& category) const {
        auto* go = engine::GameObject::Find("SelectionButton_" + category);
        return go ? go->GetComponentInChildren<engine::ui::Button>(true) : nullptr;
    }
    float SelectionX() const { return ScreenPanelPlacer::GetSelectionScreenPos().x; }
    // Plays the home panel's button and waits for the slide to end.
    void ToSelectionPanel() {
        Panels()->PopPlayBtn();
        // Half a second for the button's own animation, then the slide, then a tenth to spare.
        Seconds(0.5f + PanelTransitionHandler::TRANSITION_DURATION + 0.1f);
    }
    // Gives the app's flag the name that fits its meaning: it is true while touch is held back.
    bool TouchBlocked() { return app->IsTouchEnabled(); }
    KidsAppPlugin::ParentalGateHandler* Gate() { return app->parentalGateHandler(); }
    // Waits for the gate to come in, types a year as in "1990" (indexes 0, 8, 8, 9) and waits for
    // it to leave and run the guarded action.
    void PassGate() {
        Seconds(0.6f);
        for (char c : std::string("1990")) Gate()->inputButtons().at(c == '0' ? 9 : c - '1')->onClick.Invoke();
        Seconds(1.1f);
    }
    int Count(const std::string& event) const {
        // A local copy, so that begin and end below belong to the same container.
        auto names = EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), event));
    }
};

} // namespace mainscreentest
