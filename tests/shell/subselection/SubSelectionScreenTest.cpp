/*
 * Runs the category screen inside the real scene flow and checks what a player would meet: the
 * strip and circle layouts, tapping a game, arrows to neighbouring categories, remembered
 * scrolling, and loading with pieces missing. Tests write a category file, open the screen, let
 * frames pass and then read the live objects, since loads, reveals and scene changes take several
 * frames. The small fixtures add helpers or prepared categories on top of the shared one. Any
 * change of screen resolution has to come before Open, because the layout is worked out as the
 * panel is built.
 */
#include <gtest/gtest.h>

#include "RyxBase/GameUtils/Scripts/UI/ScrollPositionHandler.h"
#include "SubSelectionFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "shell/SubSelection/MiniGameAnimatorHandler.h"
#include "utils/GameUtils/ExtendedSafeArea.h"

namespace subselectiontest {
namespace {
namespace ui = engine::ui;
using Panel = HorizontalSelectionScreenScroll;

struct CategoryScreenTest : SubSelectionFixture {
    Panel* Strip() { return Find<Panel>(); }
    // The result follows child order, which is also the order of the games in the file. With no
    // strip in the scene it is empty rather than a failure, so callers check the size before
    // indexing.
    std::vector<engine::Transform*> StripButtons() {
        std::vector<engine::Transform*> out;
        if (auto* s = Strip())
            for (auto* child : s->_contentRect->Children()) out.push_back(child);
        return out;
    }
    static SubSelectionButtonHandler* Button(engine::Transform* t) { return t->gameObject()->GetComponent<SubSelectionButtonHandler>(); }
};

TEST_F(CategoryScreenTest, FiveGamesZigzagInTheBannerLayoutAndAreCentredOnAWideScreen) {
    StartAds();
    // The banner layout applies when an ad network is found. This guard keeps a failed ad start
    // from showing up later as puzzling y values.
    ASSERT_TRUE(ads->IsNetworkFound());
    Write("Five.json", CategoryJson("HorizontalSelectionPanel", Games(5)));
    Open("Five.json");
    ASSERT_TRUE(Revealed());
    auto buttons = StripButtons();
    ASSERT_EQ(buttons.size(), 5u);
    const float ys[] = {10, -170, 10, -170, 10};
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(buttons[k]->localPosition().x, 150.f + 150.f * k);
        EXPECT_FLOAT_EQ(buttons[k]->localPosition().y, ys[k]);
        EXPECT_FLOAT_EQ(buttons[k]->localScale().x, 0.8f);
        EXPECT_EQ(buttons[k]->gameObject()->name, "Game_Game" + std::to_string(k));
    }
    auto* content = Strip()->_contentRect.get();
    // Five games need 150 * 6 = 900 units. At 1920x1080, 600 * 16/9 = 1066.67 are visible, leaving
    // (1066.67 - 900) / 2 = 83.33 on the left.
    EXPECT_FLOAT_EQ(content->sizeDelta().x, 900);
    // 16:9: about 1067 units are visible, so the strip is centred and does not scroll.
    EXPECT_NEAR(content->anchoredPosition().x, 83.33f, 0.05f);
    EXPECT_FALSE(Strip()->GetComponent<ui::ScrollRect>()->enabled());
    // With the safe area switched off, the anchors from (0, 0) to (1, 1) stretch the panel over
    // its whole parent.
    EXPECT_FALSE(Strip()->GetComponent<NUX::GameUtils::ExtendedSafeArea>()->enabled());
    auto* own = dynamic_cast<ui::RectTransform*>(Strip()->transform());
    EXPECT_EQ(own->anchorMin(), engine::Vec2(0, 0));
    EXPECT_EQ(own->anchorMax(), engine::Vec2(1, 1));
}

TEST_F(CategoryScreenTest, OnAFourByThreeScreenFiveGamesScroll) {
    // Replaces the 16:9 size from SetUp. At 4:3 just 800 units are visible, less than the 900 the
    // strip needs, so scrolling has to stay on.
    engine::Screen::SetResolution(1024, 768);
    Write("Five.json", CategoryJson("HorizontalSelectionPanel", Games(5)));
    Open("Five.json");
    auto* content = Strip()->_contentRect.get();
    EXPECT_FLOAT_EQ(content->sizeDelta().x, 900);
    EXPECT_TRUE(Strip()->GetComponent<ui::ScrollRect>()->enabled());
    EXPECT_NEAR(Strip()->GetComponent<ui::ScrollRect>()->horizontalNormalizedPosition(), 0, 1e-3f) << "starts at the left end";
}

TEST_F(CategoryScreenTest, NoGamesLeaveAOneStepStripThatIsCentred) {
    Write("None.json", CategoryJson("HorizontalSelectionPanel", {}));
    Open("None.json");
    ASSERT_TRUE(Revealed());
    auto* content = Strip()->_contentRect.get();
    EXPECT_TRUE(StripButtons().empty());
    EXPECT_FLOAT_EQ(content->sizeDelta().x, 150);
    // Without games the content keeps its single step of 150, and centring puts it at (1066.67 -
    // 150) / 2 = about 458.
    EXPECT_NEAR(content->anchoredPosition().x, (1066.67f - 150.f) / 2, 0.05f);
}

// The button size from the file replaces the width alone; the height remains 600 either way. Zero
// means "not set" and leaves the template's 480, rather than making a button with no width.
TEST_F(CategoryScreenTest, ButtonSizeSetsTheFirstChildsWidthAndZeroKeepsTheTemplates) {
    for (int size : {0, 520}) {
        Write("Wide.json", CategoryJson("HorizontalSelectionPanel", Games(2), size));
        Open("Wide.json");
        auto buttons = StripButtons();
        ASSERT_EQ(buttons.size(), 2u);
        for (auto* b : buttons) {
            auto* first = dynamic_cast<ui::RectTransform*>(b->GetChild(0));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->sizeDelta(), size == 0 ? engine::Vec2(480, 600) : engine::Vec2(520, 600)) << size;
        }
    }
}

// The same three games go through both panels, since each has to apply the rule itself: a game
// without a template gets no click listener and cannot be interacted with. The playable one sits
// in the middle, so a mistake that treats the first or last button specially shows up.
TEST_F(CategoryScreenTest, OnlyGamesWithATemplateCanBeTappedOnBothPanelsAndATapOpensTheGame) {
    for (const char* panel : {"HorizontalSelectionPanel", "CircularSelectionPanel"}) {
        SCOPED_TRACE(panel);
        std::vector<TestGame> games = {{"Soon", ""}, {"Play", "ProbeGame", true}, {"Later", ""}};
        Write("Five.json", CategoryJson(panel, games));
        Open("Five.json");
        std::vector<SubSelectionButtonHandler*> buttons;
        // Buttons are gathered from the whole scene instead of through the strip, because the
        // circular panel has no strip.
        for (auto* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            for (auto* b : root->GetComponentsInChildren<SubSelectionButtonHandler>(true)) buttons.push_back(b);
        ASSERT_EQ(buttons.size(), 3u);
        SubSelectionButtonHandler* playable = nullptr;
        for (auto* b : buttons) {
            bool isPlay = b->gameObject()->name == "Game_Play";
            EXPECT_EQ(b->IsInteractable(), isPlay) << b->gameObject()->name;
            EXPECT_EQ(b->_newLabel->activeSelf(), isPlay);
            EXPECT_EQ(b->_button->onClick.Count(), isPlay ? 1 : 0) << b->gameObject()->name;
            if (isPlay) playable = b;
        }
        ASSERT_NE(playable, nullptr);
        // Invoking the event directly stands in for a tap. The chosen game and the source scene
        // must be recorded at once, before the switch to the game host, which uses the source to
        // find its way back.
        playable->_button->onClick.Invoke();
        EXPECT_EQ(SubSelectionScreenPreference::gameData.gameName, "Play");
        EXPECT_EQ(GameLoader::SourceScene, GameScene::SubSelectionScreen);
        Seconds(2.f);
        EXPECT_EQ(ActiveScene(), 3);
        EXPECT_EQ(shelltest::g_probes.calls.front(), "start1");
        // Clears the recorded probe calls so that the second panel's front() is its own first call
        // and not one left from the first panel.
        shelltest::g_probes = {};
    }
}

TEST_F(CategoryScreenTest, AGameTheAtlasLacksShowsTheStandInPicture) {
    auto j = CategoryJson("HorizontalSelectionPanel", Games(2));
    j["gameDataArray"][0]["spriteName"] = "NotInTheAtlas";
    Write("Five.json", j);
    engine::LogCapture log;
    Open("Five.json");
    auto buttons = StripButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(Button(buttons[0])->_picture->spriteName(), SubSelectionPanelHandler::kMissingPicture);
    EXPECT_EQ(Button(buttons[1])->_picture->spriteName(), Sprite(1));
    EXPECT_TRUE(log.Contains("NotInTheAtlas"));
}

struct CircularPanelTest : SubSelectionFixture {
    MiniGamesSelectionScreenHandler* Circle() { return Find<MiniGamesSelectionScreenHandler>(); }
};

// Measures the animation from outside, frame by frame. The clock starts when the first button's
// scale rises above zero and stops at OnInitialized; both are sampled at frame steps, hence the
// 0.05 second tolerance around 0.6. The listener has to be added as soon as the panel exists, or
// the event could be missed.
TEST_F(CircularPanelTest, ButtonsWaitAtTheCentreThenFlyOutAndOnInitializedFollowsAboutPointSixSecondsLater) {
    Write("Circle.json", CategoryJson("CircularSelectionPanel", Games(4)));
    Open("Circle.json", "Test", 0.f);
    // Step until the screen has built itself; the buttons sit small at the centre until the reveal ends.
    for (int i = 0; i < 600 && !Circle(); ++i) Frames(1);
    auto* circle = Circle();
    ASSERT_NE(circle, nullptr);
    ASSERT_EQ(circle->buttons().size(), 4u);
    // Minus one stands for "has not happened yet" in both times, which lets the loop stop on the
    // event and the later assertions tell a missed event from an early one.
    float initializedAt = -1;
    circle->OnInitialized.Add([&] { initializedAt = engine::Time::time(); });
    auto* first = circle->buttons()[0].get();
    EXPECT_EQ(first->localScale().x, 0.f);
    EXPECT_EQ(first->anchoredPosition(), engine::Vec2(0, 0));
    float movedAt = -1;
    for (int i = 0; i < 900 && initializedAt < 0; ++i) {
        Frames(1);
        if (movedAt < 0 && first->localScale().x > 0) movedAt = engine::Time::time();
    }
    ASSERT_GE(movedAt, 0.f);
    ASSERT_GE(initializedAt, 0.f);
    EXPECT_NEAR(initializedAt - movedAt, 0.6f, 0.05f);
    // OnInitialized arrives while buttons may still be moving, so the final places and scales are
    // read after another second.
    Seconds(1.f);
    // The circle drawn out into an oval, wider than tall.
    using Panel = MiniGamesSelectionScreenHandler;
    // Widening and flattening apply to the same radius, so the four points keep their clockwise
    // order from the top while x and y reach different extents.
    const float rx = Panel::RADIUS * Panel::kWiden, ry = Panel::RADIUS * Panel::kFlatten;
    const engine::Vec2 points[] = {{0, ry}, {rx, 0}, {0, -ry}, {-rx, 0}};
    for (int i = 0; i < 4; ++i) {
        auto* rt = circle->buttons()[i].get();
        EXPECT_NEAR(rt->anchoredPosition().x, points[i].x, 0.5f) << i;
        EXPECT_NEAR(rt->anchoredPosition().y, points[i].y, 0.5f) << i;
        EXPECT_NEAR(rt->localScale().x, circle->_buttonScale.x, 1e-3f) << i;
    }
    // The first game's button is drawn over the later ones.
    EXPECT_GT(circle->buttons()[0]->GetSiblingIndex(), circle->buttons()[3]->GetSiblingIndex());
}

// The characters' animators hold speed 0 through the build and the reveal, and go to 1 once
// OnInitialized has fired. The check runs ahead of each frame step and the loop ends as soon as
// the flag is set, so a character that starts too soon fails on the frame where it happens.
TEST_F(CircularPanelTest, CharactersStayFrozenUntilEveryButtonHasStartedToFlyOut) {
    Write("Circle.json", CategoryJson("CircularSelectionPanel", Games(4)));
    Open("Circle.json", "Test", 0.f);
    for (int i = 0; i < 600 && !Circle(); ++i) Frames(1);
    ASSERT_NE(Circle(), nullptr);
    bool initialized = false;
    Circle()->OnInitialized.Add([&] { initialized = true; });
    std::vector<MiniGameAnimatorHandler*> characters;
    for (auto* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        for (auto* c : root->GetComponentsInChildren<MiniGameAnimatorHandler>(true)) characters.push_back(c);
    ASSERT_FALSE(characters.empty());
    // The time limit turns an event that never comes into a failed assertion below instead of an
    // endless loop.
    while (!initialized && engine::Time::time() < 30) {
        for (auto* c : characters) ASSERT_EQ(c->animator()->speed, 0.f);
        Frames(1);
    }
    ASSERT_TRUE(initialized);
    for (auto* c : characters) {
        EXPECT_EQ(c->animator()->speed, 1.f);
        // The same release also leaves the character's sorting group at order -1, so a change to
        // the drawing order shows up here.
        EXPECT_EQ(c->_sortingGroup->sortingOrder, -1);
    }
}

TEST_F(CircularPanelTest, HighlightPunchesTheButtonAndSettlesBack) {
    Write("Circle.json", CategoryJson("CircularSelectionPanel", Games(3)));
    Open("Circle.json", "Test", 3.f);
    auto* rt = Circle()->buttons()[1].get();
    // The index counts from zero in the games' order. With three buttons, 7 is out of range and
    // must be ignored without disturbing the punch already under way on button 1.
    Circle()->HighlightButton(1);
    Circle()->HighlightButton(7); // no such button: nothing happens
    // Six frames land in the middle of the punch, where the scale has to differ from its resting
    // value; a second later it must be back exactly, or repeated highlights would make the button
    // drift in size.
    Frames(6);
    EXPECT_NE(rt->localScale().x, MiniGamesSelectionScreenHandler{}._buttonScale.x);
    Seconds(1.f);
    EXPECT_NEAR(rt->localScale().x, MiniGamesSelectionScreenHandler{}._buttonScale.x, 1e-3f);
}

// Sets up three categories whose names run A, B, C while the data has an empty entry in front, so
// A is 1, B is 2 and C is 3 in the data. A mix-up between the two kinds of index therefore gives a
// wrong number instead of passing by luck.
struct NeighbourTest : SubSelectionFixture {
    void SetUp() override {
        SubSelectionFixture::SetUp();
        for (const char* name : {"A", "B", "C"}) {
            Write(std::string(name) + ".json", CategoryJson("HorizontalSelectionPanel", Games(1)));
            CategoryData c;
            c.categoryName = name;
            c.jsonFileName = std::string(name) + ".json";
            app->orderedCategoryData.push_back(c);
            app->orderedCategoryNames.push_back(name);
        }
        app->orderedCategoryData.insert(app->orderedCategoryData.begin(), CategoryData{}); // an empty slot of the main list
    }
};

TEST_F(NeighbourTest, NextAndPreviousWrapAroundTheOrderedNames) {
    Open("C.json", "C");
    // C is the last name, so next wraps to A at 1, and previous is B at 2.
    EXPECT_EQ(Screen()->nextIndexInData, 1);
    EXPECT_EQ(Screen()->previousIndexInData, 2);
    Screen()->NextCategory();
    Seconds(2.f);
    EXPECT_EQ(SelectionScreenPreference::CategoryData.categoryName, "A");
    // Moving to a neighbour loads the scene anew, so Screen() is asked again here; a pointer kept
    // from before the switch would refer to the old scene.
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Revealed());
    Screen()->PreviousCategory();
    Seconds(2.f);
    EXPECT_EQ(SelectionScreenPreference::CategoryData.categoryName, "C");
    EXPECT_EQ(ActiveScene(), 2);
}

TEST_F(NeighbourTest, ACategoryMissingFromTheNamesPutsTheArrowsAwayAndStaysPut) {
    // Capturing starts before Open because the message is logged while the screen is being built.
    engine::LogCapture log;
    Open("B.json", "Elsewhere");
    EXPECT_TRUE(log.Contains("Category not found: Elsewhere"));
    EXPECT_EQ(Screen()->nextIndexInData, -1);
    EXPECT_EQ(Screen()->previousIndexInData, -1);
    EXPECT_FALSE(Named("NextButton")->activeSelf());
    EXPECT_FALSE(Named("PreviousButton")->activeSelf());
    // Holding the old pointer is deliberate: if NextCategory loaded the scene again, Screen()
    // would return a different object. The unchanged category name alone would not show that.
    auto* before = Screen();
    Screen()->NextCategory();
    Seconds(2.f);
    EXPECT_EQ(SelectionScreenPreference::CategoryData.categoryName, "Elsewhere");
    EXPECT_EQ(Screen(), before) << "no new copy of the scene";
}

TEST_F(NeighbourTest, ANameThatMatchesNoCategoryIsPassedOver) {
    // Just A and B can be reached with these names. From A, next skips Gone to B and previous
    // wraps round to B as well, so both are 2; C is still in the data but is not in the names, so
    // it is not offered.
    app->orderedCategoryNames = {"A", "Gone", "B"};
    Open("A.json", "A");
    EXPECT_EQ(Screen()->nextIndexInData, 2); // B, past "Gone"
    EXPECT_EQ(Screen()->previousIndexInData, 2);
    EXPECT_TRUE(Named("NextButton")->activeSelf());
}

// Twelve games make a strip of 150 * 13 = 1950 units against 800 visible at 4:3, leaving 1150 to
// scroll. The resolution is changed after the base SetUp, which would otherwise set it back to
// 16:9.
struct ScrollMemoryTest : CategoryScreenTest {
    void SetUp() override {
        CategoryScreenTest::SetUp();
        engine::Screen::SetResolution(1024, 768);
        for (const char* name : {"Keep", "Other"}) {
            auto j = CategoryJson("HorizontalSelectionPanel", Games(12));
            j["categoryName"] = name;
            Write(std::string(name) + ".json", j);
        }
    }
    ui::ScrollRect* Scroll() { return Strip()->GetComponent<ui::ScrollRect>(); }
};

// Follows one position through three ways of leaving: starting a game and opening another category
// both keep it, while GoBack to the main screen drops it. The order matters, since the later steps
// rely on the 0.7 stored earlier.
TEST_F(ScrollMemoryTest, ThePositionComesBackAfterAGameIsForgottenOnBackAndIsKeptPerCategory) {
    Open("Keep.json", "Keep");
    ASSERT_TRUE(Scroll()->enabled());
    Scroll()->SetHorizontalNormalizedPosition(0.7f);
    Frames(2);
    // Index 1 is the playable entry that Games creates; the other buttons have no listener, so
    // invoking them would leave the scene unchanged.
    StripButtons()[1]->gameObject()->GetComponent<SubSelectionButtonHandler>()->_button->onClick.Invoke();
    Seconds(2.f);
    ASSERT_EQ(ActiveScene(), 3);
    // The game host returns to its source scene.
    Find<GameLoader>()->Backbtn();
    Seconds(2.f);
    ASSERT_EQ(ActiveScene(), 2);
    EXPECT_NEAR(Scroll()->horizontalNormalizedPosition(), 0.7f, 0.01f);

    Open("Other.json", "Other");
    EXPECT_NEAR(Scroll()->horizontalNormalizedPosition(), 0, 0.01f) << "another category has its own memory";

    Open("Keep.json", "Keep");
    // Visiting Other in between neither overwrote nor cleared the position stored for Keep.
    EXPECT_NEAR(Scroll()->horizontalNormalizedPosition(), 0.7f, 0.01f);
    Screen()->GoBack();
    Seconds(2.f);
    ASSERT_EQ(ActiveScene(), 1);
    Open("Keep.json", "Keep");
    EXPECT_NEAR(Scroll()->horizontalNormalizedPosition(), 0, 0.01f) << "back to the main screen forgets it";
}

struct BuildTest : CategoryScreenTest {};

// Steps through loading one frame at a time to show that the player never sees a half-built
// screen. Frames are counted while the screen exists but still awaits its reveal, and at no point
// may it report being built without its panel.
TEST_F(BuildTest, TheRevealWaitsUntilEverythingIsBuiltFromTheLoadedAssets) {
    Write("Five.json", CategoryJson("HorizontalSelectionPanel", Games(3)));
    Open("Five.json", "Test", 0.f);
    // Several frames pass on the loads before the screen asks for its reveal.
    int framesBeforeReveal = 0;
    while (!Screen() || app->sceneHandler()->IsAwaitingReveal() || app->sceneHandler()->IsSwitching()) {
        if (Screen() && app->sceneHandler()->IsAwaitingReveal()) {
            ++framesBeforeReveal;
            ASSERT_FALSE(Screen()->built() && Screen()->_subSelectionPanelHandler == nullptr);
        }
        Frames(1);
        // Bounds the wait, so a load whose callback is lost fails here with a message rather than
        // hanging the run.
        ASSERT_LT(engine::Time::time(), 8.f) << "never revealed";
        if (!app->sceneHandler()->IsAwaitingReveal() && Screen() && Screen()->built()) break;
    }
    EXPECT_GE(framesBeforeReveal, 4) << "one frame at least for each of the four loads";
    auto* screen = Screen();
    ASSERT_TRUE(screen->built());
    EXPECT_NE(screen->_subSelectionPanelHandler.get(), nullptr);
    EXPECT_NE(Named("BalloonGamesBackground(Clone)"), nullptr);
    // Siblings are drawn in order, so child 0 lies beneath the title and the other controls.
    EXPECT_EQ(screen->_canvasRectTransform->GetChild(0), screen->_subSelectionPanelHandler->transform()) << "drawn behind the rest";
    EXPECT_EQ(engine::Camera::main()->backgroundColor, *ParseHtmlColor("#123456"));
    EXPECT_EQ(screen->_categoryname->text, "Test Games");
    EXPECT_EQ(screen->_categoryname->color, *ParseHtmlColor("#FFCC00"));
}

TEST_F(BuildTest, MissingPiecesAreLeftOutAndTheScreenIsStillRevealed) {
    struct Case {
        const char* what;
        const char* key;
        const char* value;
        bool panel, background;
    };
    const Case cases[] = {{"no panel template", "selectionScreenPrefabName", "NoSuchPanel", false, true},
                          {"no background", "bgPrefabName", "NoSuchBackground", true, false},
                          {"no atlas", "spriteAtlas", "NoSuchAtlas", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto j = CategoryJson("HorizontalSelectionPanel", Games(2));
        j[c.key] = c.value;
        Write("Broken.json", j);
        // A new capture for each round keeps a message from an earlier case from satisfying this
        // one.
        engine::LogCapture log;
        Open("Broken.json");
        EXPECT_TRUE(Revealed());
        EXPECT_TRUE(log.Contains(c.value));
        EXPECT_EQ(Screen()->_subSelectionPanelHandler.get() != nullptr, c.panel);
        EXPECT_EQ(Named("BalloonGamesBackground(Clone)") != nullptr, c.background);
        if (c.panel && std::string(c.key) == "spriteAtlas")
            for (auto* b : StripButtons()) EXPECT_EQ(Button(b)->_picture->spriteName(), SubSelectionPanelHandler::kMissingPicture);
    }
}

TEST_F(BuildTest, AnUnreadableOrMissingCategoryFileStillRevealsAPlainScreenTitledWithTheCategory) {
    // The explicit std::string picks the text overload of Write; a bare literal converts equally
    // well to a string or a JSON value and would be ambiguous.
    Write("Bad.json", std::string("this is not json"));
    // The two files fail at different stages: Bad.json is in the catalogue but does not parse,
    // while Missing.json was neither registered nor written. Both must end the same way, titled
    // with the name given to Open because no title could be read from a file.
    for (const char* file : {"Bad.json", "Missing.json"}) {
        SCOPED_TRACE(file);
        engine::LogCapture log;
        Open(file, "Lonely");
        EXPECT_TRUE(Revealed());
        EXPECT_EQ(Screen()->_subSelectionPanelHandler.get(), nullptr);
        EXPECT_EQ(Screen()->_categoryname->text, "Lonely");
        EXPECT_TRUE(log.Contains(file));
    }
}

// A bad colour must not stop the build. The camera keeps the colour it already has, and the title
// falls back to white with an outline, so it can be read against whatever is behind it.
TEST_F(BuildTest, UnparsableColoursLeaveTheCameraAloneAndAWhiteOutlinedTitle) {
    auto j = CategoryJson("HorizontalSelectionPanel", Games(1));
    j["bgColor"] = "sky";
    j["textcolor"] = "#12";
    Write("Five.json", j);
    engine::LogCapture log;
    Open("Five.json");
    EXPECT_TRUE(log.Contains("Unable to parse color code: sky"));
    EXPECT_EQ(engine::Camera::main()->backgroundColor, engine::Color::FromRGBA8(0x8FD3FFFF));
    EXPECT_EQ(Screen()->_categoryname->color, engine::Color(1, 1, 1, 1));
    EXPECT_NE(Screen()->_categoryname->GetComponent<ui::Outline>(), nullptr);
}

TEST_F(BuildTest, GoBackAsksForTheInterstitialAndReturnsToTheMainScreen) {
    StartAds("0");
    Write("Five.json", CategoryJson("HorizontalSelectionPanel", Games(2)));
    Open("Five.json");
    Seconds(2.f);
    Screen()->GoBack();
    // Looks early, while the ad is still up; the two seconds that follow let it finish and the
    // scene change complete.
    Frames(2);
    EXPECT_FALSE(Visible(true).empty()) << "the interstitial shows";
    Seconds(2.f);
    EXPECT_EQ(ActiveScene(), 1);
}

// Covers the route from the device's back key to the same result as calling GoBack, here without
// ads having been started.
TEST_F(BuildTest, TheBackKeyClicksAndGoesBackToo) {
    Write("Five.json", CategoryJson("HorizontalSelectionPanel", Games(2)));
    Open("Five.json");
    PressBack();
    Seconds(2.f);
    EXPECT_EQ(ActiveScene(), 1);
}

} // namespace
} // namespace subselectiontest
