/*
 * Drives the more-apps screen through scene switches and checks its icon order, drawn icons, gated
 * links, back key and pulsing play button, then the promoted icons of the game screen's exit
 * popup. Open() switches to the screen and hands back its handler, whose buttons the tests invoke
 * directly. Opened store links are read through Links(), so a test can show that nothing opened
 * before PassGate(). Scene changes and animations need Seconds() or Frames() to run before their
 * result is checked.
 */
#include "MoreAppsFixture.h"

#include <set>

#include "core/BackButtonHandler.h"
#include "core/ExitPopupHandler.h"
#include "core/GameRecords.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "shell/GameScreen/GameLoader.h"
#include "shell/GameScreen/GameScreenScene.h"
#include "shell/MoreApps/MoreAppIconArt.h"
#include "shell/MoreApps/MoreAppSceneHandler.h"
#include "shell/MoreApps/MoreAppsDataSO.h"
#include "shell/MoreApps/MoreAppsExitGameDataSO.h"
#include "shell/MoreApps/MoreAppsScreen.h"
#include "shell/MoreApps/PromotedAppButton.h"
#include "engine/assets/SpriteArt.h"

using namespace moreappstest;
namespace MA = KidsAppPlugin::Modules::MoreApps;
namespace ui = engine::ui;

namespace {

// The only content of the test's main screen: it asks for the scene to be revealed as soon as it
// starts, so the switch does not depend on the real home screen.
class RevealAtOnce : public engine::Component {
public:
    void Start() override { PluginManager::Instance()->RevealScene(); }
};

struct MoreAppsScreenTest : apptest::AdultPopupsFixture {
    void SetUp() override {
        AdultPopupsFixture::SetUp();
        // The indexes 1 and 4 are the ones the tests later compare with the active scene's
        // buildIndex.
        engine::SceneManager::Register(1, "MainScreen", [] { engine::GameObject::Create("Home")->AddComponent<RevealAtOnce>(); });
        engine::SceneManager::Register(4, "MoreAppsScreen", [] { BuildMoreAppsScreen(); });
    }
    // Runs two seconds so the switch can finish before the handler is looked up by object name.
    // The index check does not stop the test, and a missing object gives nullptr, so callers must
    // test the result before using it.
    MoreAppSceneHandler* Open() {
        app->SwitchScene(GameScene::MoreAppsScreen);
        Seconds(2.f);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 4);
        auto* go = engine::GameObject::Find("MoreAppSceneHandler");
        return go ? go->GetComponent<MoreAppSceneHandler>() : nullptr;
    }
    static std::string IconOf(const engine::Ref<ui::Button>& b) { return b->GetComponent<ui::Image>()->spriteName(); }
};

TEST_F(MoreAppsScreenTest, TheDynamicAppsComeInANewOrderEachVisitAndTheStaticOnesNever) {
    SkipDrawing();
    auto data = DefaultMoreAppsData();
    // A copy taken before the first visit, so a later change to the shared data would show up as a
    // mismatch.
    const auto staticOrder = data->staticMoreAppsData;
    std::set<std::vector<std::string>> orders;
    for (int visit = 0; visit < 12; ++visit) {
        auto* screen = Open();
        ASSERT_NE(screen, nullptr);
        std::vector<std::string> shown;
        // The expected icon is read from data after the screen has opened, so the comparison
        // relies on the screen shuffling that same shared list in place.
        for (size_t i = 0; i < screen->dynamicMoreAppButtons.size(); ++i) {
            // Each button shows the entry of its place in the (shuffled) list.
            EXPECT_EQ(IconOf(screen->dynamicMoreAppButtons[i]), data->dynamicMoreAppsData[i].appIcon);
            shown.push_back(IconOf(screen->dynamicMoreAppButtons[i]));
        }
        orders.insert(shown);
        ASSERT_EQ(screen->staticMoreAppButtons.size(), staticOrder.size());
        for (size_t i = 0; i < staticOrder.size(); ++i) EXPECT_EQ(IconOf(screen->staticMoreAppButtons[i]), staticOrder[i].appIcon);
        // Leaves for the main screen, so that the next Open() is a new visit and builds the
        // buttons again.
        screen->playButton->onClick.Invoke();
        Seconds(2.f);
    }
    // Four apps have 24 possible orders and the set drops repeated ones, so more than three
    // distinct orders in 12 visits is a loose bound that a working shuffle will hardly ever miss.
    EXPECT_GT(orders.size(), 3u) << "12 visits of 4 apps should show several orders";
    // One recorded order is enough here: if an app were shown twice, its four names would shrink
    // to three or fewer in a set.
    std::set<std::string> icons(orders.begin()->begin(), orders.begin()->end());
    EXPECT_EQ(icons.size(), 4u) << "a shuffle, never a repeat";
}

TEST_F(MoreAppsScreenTest, EveryShippedIconIsDrawnArtNotAPlaceholder) {
    auto data = DefaultMoreAppsData();
    auto exitData = DefaultMoreAppsExitGameData();
    std::vector<std::string> names{MA::kPlayButtonArt};
    for (auto& a : data->staticMoreAppsData) names.push_back(a.appIcon);
    for (auto& a : data->dynamicMoreAppsData) names.push_back(a.appIcon);
    for (auto& a : exitData->staticMoreAppsData) names.push_back(a.appIcon);
    for (auto& a : exitData->dynamicMoreAppsData) names.push_back(a.appIcon);
    for (const auto& n : names) {
        EXPECT_TRUE(engine::SpriteArt::Has(n)) << n;
        auto image = engine::SpriteArt::Render(n, 64);
        ASSERT_NE(image, nullptr);
        // The lowest byte of a pixel is its alpha: 0 at the corner means fully clear, 0xFF at the
        // centre of the 64-pixel image means fully opaque.
        EXPECT_EQ(image->Pixel(0, 0) & 0xFF, 0u) << n << ": rounded, so the corner is clear";
        EXPECT_EQ(image->Pixel(32, 32) & 0xFF, 0xFFu) << n << ": solid in the middle";
    }
}

TEST_F(MoreAppsScreenTest, AnAppButtonAsksTheGateBeforeTheStore) {
    auto* screen = Open();
    ASSERT_NE(screen, nullptr);
    const std::string link = DefaultMoreAppsData()->staticMoreAppsData[0].gpLink;
    screen->staticMoreAppButtons[0]->onClick.Invoke();
    EXPECT_TRUE(Links().empty());
    EXPECT_TRUE(gate()->parentalGate->activeSelf());
    PassGate();
    EXPECT_EQ(Links(), (std::vector<std::string>{link}));
}

TEST_F(MoreAppsScreenTest, ThePlayButtonLeadsToTheMainScreen) {
    auto* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->playButton->onClick.Invoke();
    Seconds(2.f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(MoreAppsScreenTest, TheBackKeyAsksWhetherToLeaveTheApp) {
    ASSERT_NE(Open(), nullptr);
    Back();
    Seconds(0.6f);
    EXPECT_TRUE(app->exitPopupHandler()->gameObject()->activeSelf());
}

TEST_F(MoreAppsScreenTest, ThePlayButtonPulsesByUpToFourPercent) {
    // The pulse is a triangle wave. With a half period of 0.2 it climbs to 0.04 at 0.2, is back to
    // 0 at 0.4 and then starts again, so 0.5 gives the same 0.02 as 0.1.
    struct Case {
        float time, pulse;
    } cases[] = {{0, 0}, {0.1f, 0.02f}, {0.2f, 0.04f}, {0.3f, 0.02f}, {0.4f, 0}, {0.5f, 0.02f}};
    for (const auto& c : cases) EXPECT_NEAR(MoreAppSceneHandler::PulseAt(c.time, 0.2f), c.pulse, 1e-4f) << c.time;
    auto* screen = Open();
    ASSERT_NE(screen, nullptr);
    // Both start outside the expected range of 1 to 1.04, so the first frame replaces them.
    float lo = 2, hi = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        auto s = screen->playButton->transform()->localScale();
        EXPECT_FLOAT_EQ(s.x, s.y);
        EXPECT_FLOAT_EQ(s.z, 1);
        lo = std::min(lo, s.x);
        hi = std::max(hi, s.x);
    }
    EXPECT_GE(lo, 1.f);
    EXPECT_LE(hi, 1.0401f);
    // Without a minimum spread, a button that stood still at scale 1 would pass the two bounds
    // above.
    EXPECT_GT(hi - lo, 0.03f);
}

TEST_F(MoreAppsScreenTest, TheGameScreensExitPopupShowsItsPromotedIconsAndGatesTheirLinks) {
    // Registered here because no other test in this fixture opens the game screen.
    engine::SceneManager::Register(3, "GameScreen", [] { BuildGameScreen(); });
    app->SwitchScene(GameScene::GameScreen);
    Seconds(2.f);
    auto* host = GameLoader::Instance();
    ASSERT_NE(host, nullptr);
    auto data = host->moreAppsExitGameDataSo;
    ASSERT_TRUE(data);
    for (size_t i = 0; i < host->dynamicMoreAppButtons.size(); ++i) {
        // The icon is searched for among the button's children, unlike on the more-apps screen,
        // where IconOf() reads it from the button object itself.
        auto* image = host->dynamicMoreAppButtons[i]->GetComponentInChildren<ui::Image>(true);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->spriteName(), data->dynamicMoreAppsData[i].appIcon);
    }
    host->staticMoreAppButtons[0]->onClick.Invoke();
    EXPECT_TRUE(Links().empty());
    PassGate();
    EXPECT_EQ(Links(), (std::vector<std::string>{data->staticMoreAppsData[0].gpLink}));
}

} // namespace
