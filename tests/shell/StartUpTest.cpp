/*
 * Checks the shell from its first frame to an opened category, then the data files the shell
 * depends on. The StartUpTest cases drive a real engine by stepping frames: scene 0 runs the
 * splash, which leads to scene 1, and a tap there leads to scene 2. The later cases start the
 * asset catalogue and the developers' test objects on their own. The last case runs no frames: it
 * reads the category list from disk and looks up what it names among the registered templates and
 * catalogue entries. Scenes, settings, templates and the catalogue are process-wide, so the cases
 * clear or restore what they touch.
 */
#include <gtest/gtest.h>

#include "../core/AppTestFixture.h"
#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "RyxBase/Samples/FrameworkSamples.h"
#include "RyxBase/Samples/TracingSamples.h"
#include "Tinyvale/Games/AllGames.h"
#include "app/src/GameCatalogue.h"
#include "app/src/Playground.h"
#include "core/GameRecords.h"
#include "core/ParentalGateHandler.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "shell/AssetCatalog/AssetCatalogInitHandler.h"
#include "shell/ShellScenes.h"
#include "shell/GameScreen/GameLoader.h"
#include "shell/MainScreen/SelectionScreenHandler.h"
#include "engine/ui/Selectable.h"
#include "shell/Splash/SplashScreenHandler.h"
#include "shell/TestScene/TestEnvironmentHandler.h"
#include "shell/TestScene/TestingPluginHandler.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

using namespace apptest;
using Helper = NUX::AssetCatalogHelper::AssetCatalogHelper;

namespace {

// The kind follows from the diagonal in inches, the square root of w² + h² divided by dpi, with
// 6.5 inches as the first tablet size. When dpi is 0 no diagonal can be worked out and the width
// decides, with 1080 pixels as the first tablet width.
TEST(DeviceKind, FromDiagonalAndWidth) {
    engine::Engine engine;
    struct Case {
        int w, h;
        float dpi;
        SplashScreenHandler::MyDeviceType kind;
    };
    using T = SplashScreenHandler::MyDeviceType;
    // 1080 x 1920 has a diagonal of about 2203 pixels, so 420 dpi gives 5.2 inches, a phone. 390 x
    // 520 is exactly 650 pixels, 6.5 inches at 100 dpi, while 389 x 520 comes to 6.49 and falls
    // just below the limit.
    for (Case c : {Case{1080, 1920, 420, T::Phone}, Case{1080, 1920, 0, T::Tablet}, Case{1079, 1920, 0, T::Phone},
                   Case{390, 520, 100, T::Tablet} /* exactly 6.5 in */, Case{389, 520, 100, T::Phone}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "@" + std::to_string(c.dpi));
        EXPECT_EQ(SplashScreenHandler::GetDeviceType(c.w, c.h, c.dpi), c.kind);
    }
    // The screen's own numbers: 2560 x 1600 at 160 dpi is an 18.9-inch diagonal.
    engine::Screen::SetResolution(2560, 1600);
    engine::Screen::SetDpi(160);
    EXPECT_EQ(SplashScreenHandler::GetDeviceType(), T::Tablet);
    // The same 3019 pixels at 1000 dpi are only 3 inches, so density alone turns the tablet into a
    // phone.
    engine::Screen::SetDpi(1000);
    EXPECT_EQ(SplashScreenHandler::GetDeviceType(), T::Phone);
    // The screen's numbers are static and outlive this test, so they are set back for the tests
    // that follow.
    engine::Screen::SetDpi(0);
    engine::Screen::SetResolution(1280, 720);
}

struct StartUpTest : SettingsFixture {
    engine::Engine engine;
    // Declared after the engine because members are built in order: Install() needs a finished
    // engine, and on destruction this pointer is released before the engine goes.
    std::shared_ptr<engine::AudioSystem> audio = engine::AudioSystem::Install(engine);
    // A later run: the intro and the onboarding are behind it, so the splash goes straight on.
    void SetUp() override {
        // The base set-up goes first so that the onboarding flag is written into the settings it
        // has prepared.
        SettingsFixture::SetUp();
        engine::Settings::SetInt("Onboarding_shown", 1);
    }
    void TearDown() override {
        // The helper is a process-wide instance. It is shut down here so that the next test sees
        // it start from nothing.
        Helper::Shutdown();
        SettingsFixture::TearDown();
    }
    int Active() const { return engine::SceneManager::GetActiveScene().buildIndex; }
};

TEST_F(StartUpTest, TheSplashStartsTheCatalogueStoresTheDeviceZoomsInAndReachesTheMainScreen) {
    RegisterShellScenes();
    engine::SceneManager::LoadSceneNow(0);
    engine.Step(kFrame);
    EXPECT_TRUE(Helper::Instance() != nullptr); // started when its object was created
    auto* app = PluginManager::Instance();
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(app->isGotDeviceInfo);
    EXPECT_TRUE(app->device_type == "Phone" || app->device_type == "Tablet");
    EXPECT_FALSE(app->device_info.empty());

    auto* image = engine::GameObject::Find("SplashImage");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->activeSelf());
    engine.RunFor(0.75f, kFrame);
    float mid = image->transform()->localScale().x;
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.5f);
    engine.RunFor(0.8f, kFrame);
    EXPECT_FLOAT_EQ(image->transform()->localScale().x, 0.75f);
    EXPECT_TRUE(Helper::IsReady());
    engine.RunFor(2.8f, kFrame);
    EXPECT_EQ(Active(), 0); // still showing: 3 s after the zoom
    engine.RunFor(2.5f, kFrame);
    EXPECT_EQ(Active(), 1);
    // The same pointer after the change of scene shows that the app object survived the load and
    // was not created a second time.
    EXPECT_EQ(PluginManager::Instance(), app);
}

TEST_F(StartUpTest, FromTheSplashToAGameOnTheShippedData) {
    // Entries left by an earlier test would mix with the shipped ones, so the catalogue is emptied
    // before the samples are registered.
    engine::AssetCatalog::Reset();
    RyxBase::Samples::RegisterFrameworkSamples();
    RegisterShellScenes();
    engine::SceneManager::LoadSceneNow(0);
    // One run of 6.5 s covers the whole splash, including the zoom and the wait that the previous
    // test checks step by step.
    engine.RunFor(6.5f, kFrame);
    ASSERT_EQ(Active(), 1);
    auto* selection = engine::GameObject::Find("SelectionScreenPanel")->GetComponent<SelectionScreenHandler>();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->categories().size(), 37u);
    // The name reads the other way round: IsTouchEnabled() is true while touch is being held back,
    // so false means the scene has been revealed and can be used.
    EXPECT_FALSE(PluginManager::Instance()->IsTouchEnabled()); // revealed

    // The shape sorter's slot waits for its game: the framework's sample is not in the menus.
    auto* button = engine::GameObject::Find("SelectionButton_ShapeSorter");
    ASSERT_NE(button, nullptr);
    button->GetComponentInChildren<engine::ui::Button>()->onClick.Invoke();
    engine.RunFor(2.f, kFrame);
    EXPECT_EQ(Active(), 1);

    // A category with its own file opens its category screen.
    engine::SceneManager::Register(static_cast<int>(GameScene::SubSelectionScreen), "SubSelectionScreen", [] {
        // A scene stays covered until something calls RevealScene(). This small component does so
        // in Start(), which lets the switch finish without building a real category screen.
        struct RevealAtOnce : engine::Component {
            void Start() override { PluginManager::Instance()->RevealScene(); }
        };
        engine::GameObject::Create("CategoryScreen")->AddComponent<RevealAtOnce>();
    });
    engine::GameObject::Find("SelectionButton_GameTemplates")->GetComponentInChildren<engine::ui::Button>()->onClick.Invoke();
    engine.RunFor(2.f, kFrame);
    EXPECT_EQ(Active(), 2);
    // The tap leaves the chosen category in this static record, which is how the choice outlives
    // the main screen.
    EXPECT_EQ(SelectionScreenPreference::CategoryData.categoryName, "GameTemplates");
    engine::AssetCatalog::Reset();
}

TEST_F(StartUpTest, TheCatalogueStartsWithTheAppsFiveLabelsInOrder) {
    auto labels = AssetCatalogInitHandler::AppLabels();
    using engine::AssetType;
    // The comparison covers order as well as content. The extra parentheses keep the preprocessor
    // from splitting the braced list into several macro arguments at its commas.
    EXPECT_EQ(labels, (Helper::LabelAndTypes{{"GamePrefabs", AssetType::GameObject},
                                             {"Sprites", AssetType::Sprite},
                                             {"SpriteAtlas", AssetType::SpriteAtlas},
                                             {"Json", AssetType::TextAsset},
                                             {"Audios", AssetType::AudioClip}}));
    // No frame is stepped before the check, so the helper has to exist as soon as the component
    // has been added.
    engine::GameObject::Create("Init")->AddComponent<AssetCatalogInitHandler>();
    EXPECT_NE(Helper::Instance(), nullptr);
}

// The test scene's harness.
int g_started[3];
// Each N makes a separate component type with its own counter, so one object can carry two
// implementers and the test can tell which of them was started.
template <int N>
struct Starter : engine::Component, IGameHandler {
    void StartGame() override { ++g_started[N]; }
    void StopGame() override {}
};

TEST_F(StartUpTest, TheTestSceneStartsTheFirstImplementerOfEveryActiveObject) {
    // The counters are globals and would keep their values if the test were run again in the same
    // process.
    g_started[0] = g_started[1] = g_started[2] = 0;
    auto* both = engine::GameObject::Create("Both");
    both->AddComponent<Starter<0>>();
    both->AddComponent<Starter<1>>();
    auto* asleep = engine::GameObject::Create("Asleep");
    asleep->AddComponent<Starter<2>>();
    // Put to sleep before the harness exists, so the harness never finds it active and its counter
    // has to stay at 0.
    asleep->SetActive(false);
    engine::GameObject::Create("Harness")->AddComponent<Tinyvale::MainApp::Scripts::TestScene::TestEnvironmentHandler>();
    engine.RunFrames(3, kFrame);
    EXPECT_EQ(g_started[0], 1);
    EXPECT_EQ(g_started[1], 0);
    EXPECT_EQ(g_started[2], 0);
}

TEST_F(StartUpTest, TheTestPanelOpensThePopupsAndSaysWhatIsMissing) {
    KidsAppPlugin::CreatePluginObject();
    engine.Step(kFrame);
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<Tinyvale::MainApp::Scripts::TestScene::TestingPluginHandler>();
    // Capturing starts before the first button method is called, so the check at the end covers
    // all the popups.
    engine::LogCapture log;
    panel->OpenParentalGate();
    engine.RunFor(1, kFrame);
    auto* app = PluginManager::Instance();
    ASSERT_NE(app->parentalGateHandler(), nullptr);
    EXPECT_TRUE(app->parentalGateHandler()->IsShowing());
    // The gate is closed and given a second to leave before the settings open, so the two do not
    // overlap.
    app->parentalGateHandler()->HideParentalGate();
    engine.RunFor(1, kFrame);
    panel->ShowSettings();
    engine.RunFor(1, kFrame);
    panel->ShowPopUpWithDoubleButton();
    engine.RunFor(1, kFrame);
    // The missing first letter lets one search match both "Error" and "error".
    EXPECT_FALSE(log.Contains("rror"));
}

// The shipped data: what the selection screen and the category screens will bind to.
TEST(ShellData, TheCategoryListHoldsThe37SlotsAndEveryNamedAssetExists) {
    engine::Engine engine;
    engine::AssetCatalog::Reset();
    engine::Templates::Clear();
    // Prefab names in the lists are looked up among registered templates, so the samples, the
    // playground and the games must all be registered before the first lookup.
    RyxBase::Samples::RegisterFrameworkSamples();
    RyxBase::Samples::RegisterTracingSamples();
    tinyvale::program::RegisterPlayground();
    Tinyvale::Games::RegisterAllGames();
    auto dir = engine::Paths::Join(engine::Paths::AssetsDir(), "Json");
    auto list = engine::Files::ReadText(engine::Paths::Join(dir, "Categories.json"));
    ASSERT_TRUE(list);
    auto categories = ParseCategoriesData(*list);
    ASSERT_TRUE(categories);
    auto& entries = categories->categoryDataArray;
    EXPECT_EQ(entries.size(), 37u);
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), IsNewCategory));

    // Label, type and key must all agree. A key filed under another label or type counts as
    // absent, because the lookup goes by label and type first.
    auto inCatalogue = [](const std::string& label, engine::AssetType type, const std::string& key) {
        for (auto& l : engine::AssetCatalog::Locations(label, type))
            if (l.primaryKey == key) return true;
        return false;
    };
    int playable = 0;
    for (auto& c : entries) {
        SCOPED_TRACE(c.categoryName);
        switch (KindOf(c)) {
        case CategoryKind::PromotedApp:
            // Despite its name this field holds the key of a Json text asset, not a web link.
            EXPECT_TRUE(inCatalogue("Json", engine::AssetType::TextAsset, c.storeDataJsonLink));
            break;
        case CategoryKind::SingleGame:
            // A game needs both: a template to build it from and a catalogue entry under
            // "GamePrefabs" to find it by.
            EXPECT_TRUE(engine::Templates::Has(c.gamePrefabName));
            EXPECT_TRUE(inCatalogue("GamePrefabs", engine::AssetType::GameObject, c.gamePrefabName));
            ++playable;
            break;
        case CategoryKind::CategoryScreen: {
            EXPECT_TRUE(inCatalogue("Json", engine::AssetType::TextAsset, c.jsonFileName));
            auto file = engine::Files::ReadText(engine::Paths::Join(dir, c.jsonFileName));
            // A fatal check, because the next line dereferences the result. It also ends the test
            // before the second loop below if a file cannot be read.
            ASSERT_TRUE(file);
            auto data = ParseSubSelectionData(*file);
            ASSERT_TRUE(data);
            EXPECT_EQ(data->categoryName, c.categoryName);
            EXPECT_TRUE(ParseHtmlColor(data->bgColor));
            EXPECT_TRUE(ParseHtmlColor(data->textcolor));
            EXPECT_FALSE(data->gameDataArray.empty());
            EXPECT_TRUE(inCatalogue("SpriteAtlas", engine::AssetType::SpriteAtlas, data->spriteAtlas));
            for (auto& g : data->gameDataArray) {
                SCOPED_TRACE(g.gameName);
                // A game may leave its prefab name empty. It is then not counted as playable, but
                // its music is still checked.
                if (!g.gamePrefabName.empty()) {
                    EXPECT_TRUE(engine::Templates::Has(g.gamePrefabName));
                    EXPECT_TRUE(inCatalogue("GamePrefabs", engine::AssetType::GameObject, g.gamePrefabName));
                    ++playable;
                }
                // One bgMusic text can hold several keys, so it is split and each key is looked up
                // by itself.
                for (auto& key : SplitMusicKeys(g.bgMusic)) EXPECT_TRUE(inCatalogue("Audios", engine::AssetType::AudioClip, key)) << key;
            }
            break;
        }
        case CategoryKind::Placeholder: break;
        }
    }
    // Guards against an empty success: with no game named anywhere, the checks above would have
    // had nothing to fail on.
    EXPECT_GT(playable, 0);
    // The menus name the games themselves: no framework sample, no engine demo.
    for (auto& c : entries) {
        auto named = [&](const std::string& prefab) {
            const auto& samples = tinyvale::program::ScriptOnlyGameNames();
            return std::find(samples.begin(), samples.end(), prefab) != samples.end();
        };
        EXPECT_FALSE(named(c.gamePrefabName)) << c.categoryName;
        if (KindOf(c) != CategoryKind::CategoryScreen) continue;
        auto file = engine::Files::ReadText(engine::Paths::Join(dir, c.jsonFileName));
        // An unreadable file gives an empty optional and is passed over here, since the loop above
        // has already stopped the test for it.
        if (auto data = file ? ParseSubSelectionData(*file) : std::nullopt)
            for (auto& g : data->gameDataArray) EXPECT_FALSE(named(g.gamePrefabName)) << c.categoryName << " / " << g.gameName;
    }
    engine::AssetCatalog::Reset();
}

} // namespace
