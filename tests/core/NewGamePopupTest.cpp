/*
 * Drives the popup for a new category through the app object and checks how often it appears,
 * which picture it carries and where closing and playing lead. A test hands over a category with
 * InitializeData and then asks the app to show the popup, which may decline. Two limits work
 * together: a static flag allows one showing per run, and a count stored per category name stops
 * at 3. The fixture clears the flag around each test and loads a small sprite catalogue for the
 * pictures.
 */
#include <gtest/gtest.h>

#include "AdultPopupsFixture.h"
#include "core/NewGamePopupHandler.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Scene.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

using namespace apptest;
using NUX::AssetCatalogHelper::AssetCatalogHelper;
using Tinyvale::MainApp::Scripts::NewGamePopup::NewGamePopupHandler;

namespace {

// The name also serves as the sprite's name in the atlas and as part of the key of the stored
// count.
CategoryData Category(const std::string& name) {
    CategoryData c;
    c.categoryName = name;
    c.categoryType = "New";
    return c;
}

struct NewGamePopupTest : AdultPopupsFixture {
    void SetUp() override {
        NewGamePopupHandler::isPopupShown = false;
        AdultPopupsFixture::SetUp();
        engine::AssetCatalog::Clear();
        engine::AssetCatalog::LoadManifestText(R"({"entries": [
            {"key": "NewGames", "labels": ["SpriteAtlas"], "type": "SpriteAtlas", "sprites": ["FarmFun", "MusicBox"]}
        ]})", "");
        AssetCatalogHelper::Init({{"SpriteAtlas", engine::AssetType::SpriteAtlas}});
        // The helper becomes ready over some frames. The wait ends after 10, so a failed start
        // shows up in the assertion below and does not hang the test.
        for (int i = 0; i < 10 && !AssetCatalogHelper::IsReady(); ++i) Frames(1);
        ASSERT_TRUE(AssetCatalogHelper::IsReady());
    }
    void TearDown() override {
        // The helper is shut down before the catalogue it was started on is reset.
        AssetCatalogHelper::Shutdown();
        engine::AssetCatalog::Reset();
        NewGamePopupHandler::isPopupShown = false;
        AdultPopupsFixture::TearDown();
    }
    NewGamePopupHandler* popup() { return app->newGamePopupHandler(); }
    // A later run of the app: the per-run flag starts afresh, the stored counts stay.
    void NextRun() {
        popup()->Hide();
        // Lets the closing finish before the next showing is asked for.
        Seconds(0.6f);
        NewGamePopupHandler::isPopupShown = false;
    }
    int Count(const std::string& name) { return engine::Settings::GetInt(NewGamePopupHandler::ShownCountKey(name), 0); }
};

TEST_F(NewGamePopupTest, OncePerRunAndThreeTimesPerCategory) {
    popup()->InitializeData(Category("FarmFun"));
    EXPECT_EQ(NewGamePopupHandler::ShownCountKey("FarmFun"), "NewGamePopUp : FarmFun");
    app->ShowNewGamePopUp();
    EXPECT_TRUE(popup()->IsShowing());
    EXPECT_EQ(Count("FarmFun"), 1);
    popup()->Hide();
    Seconds(0.6f);
    app->ShowNewGamePopUp(); // a later opening of the selection panel in the same run
    EXPECT_FALSE(popup()->IsShowing());
    EXPECT_EQ(Count("FarmFun"), 1);

    // Runs 2 and 3 raise the count to 2 and 3. Run 4 has a fresh flag, so only the stored count
    // can hold it back.
    for (int run = 2; run <= 4; ++run) {
        NextRun();
        app->ShowNewGamePopUp();
    }
    EXPECT_EQ(Count("FarmFun"), 3) << "the fourth run shows nothing";
    EXPECT_FALSE(popup()->IsShowing());

    // The count belongs to one name, so a category not shown before may still appear.
    NextRun();
    popup()->InitializeData(Category("MusicBox"));
    EXPECT_TRUE(popup()->CanShow());
    app->ShowNewGamePopUp();
    EXPECT_TRUE(popup()->IsShowing());
}

TEST_F(NewGamePopupTest, ShowsTheCategorysPictureAndNoStaleOneWhenMissing) {
    popup()->InitializeData(Category("FarmFun"));
    app->ShowNewGamePopUp();
    Frames(5);
    EXPECT_EQ(popup()->newGameImage->spriteName(), "FarmFun");

    NextRun();
    popup()->InitializeData(Category("NotInTheAtlas"));
    app->ShowNewGamePopUp();
    Frames(5);
    EXPECT_TRUE(popup()->IsShowing());
    // The popup still opens without a picture, but its image is switched off, as it would
    // otherwise go on showing FarmFun. The next category with a sprite has to switch it on again.
    EXPECT_FALSE(popup()->newGameImage->enabled()) << "another category's picture is not shown";

    NextRun();
    popup()->InitializeData(Category("MusicBox"));
    app->ShowNewGamePopUp();
    Frames(5);
    EXPECT_TRUE(popup()->newGameImage->enabled());
    EXPECT_EQ(popup()->newGameImage->spriteName(), "MusicBox");
}

TEST_F(NewGamePopupTest, BackKeyClosesAndPlayOpensTheCategoryScreen) {
    popup()->InitializeData(Category("FarmFun"));
    app->ShowNewGamePopUp();
    Seconds(0.6f);
    Back();
    Seconds(0.6f);
    EXPECT_FALSE(popup()->IsShowing());
    EXPECT_FALSE(popup()->panel->activeSelf());

    bool loaded = false;
    // The callback only sets a flag, so the scene change can be seen without building the screen.
    engine::SceneManager::Register(2, "SubSelectionScreen", [&] { loaded = true; });
    NextRun();
    popup()->InitializeData(Category("MusicBox"));
    app->ShowNewGamePopUp();
    Seconds(0.6f);
    popup()->OnClick_Play();
    // The choice is stored by the click itself, before the wait for the scene to load.
    EXPECT_EQ(SelectionScreenPreference::CategoryData.categoryName, "MusicBox");
    EXPECT_FALSE(popup()->IsShowing());
    Seconds(1.5f);
    EXPECT_TRUE(loaded);
}

} // namespace
