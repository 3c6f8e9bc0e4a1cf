/*
 * Tests the main screen as a player meets it: the strip of category icons, what a tap on each kind
 * of entry does, the slide between the home and selection panels, and the popups on the way. Most
 * cases invoke buttons directly, which skips the touch block; the FingerTest cases inject pointer
 * events, so they also show when a press is held back. Small derived fixtures take away the
 * network or the category list before the app starts. The expected positions come from two steps,
 * entry to slot and slot to place.
 */
#include <gtest/gtest.h>

#include "MainScreenFixture.h"
#include "core/AdsHandler.h"
#include "core/ButtonExtended.h"
#include "core/ExitPopupHandler.h"
#include "core/TouchBlockHandler.h"
#include "core/NewGamePopupHandler.h"
#include "core/SettingsHandler.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "shell/MainScreen/HomeScreenHandler.h"
#include "shell/MainScreen/PlayButtonVisibilityHandler.h"
#include "shell/MainScreen/SelectionScreenLayout.h"

using namespace mainscreentest;
using Tinyvale::MainApp::Scripts::NewGamePopup::NewGamePopupHandler;
namespace layout = SelectionScreenLayout;

namespace {

// Three numberings meet here: an entry's index in the list equals its child index, the fixed order
// turns that into a slot, and the slot gives the position.
TEST_F(MainScreenFixture, TheStripIsBuiltInTheFixedOrderAndPublishedOnTheAppObject) {
    OpenMainScreen();
    ASSERT_EQ(ActiveScene(), 1);
    auto* selection = Selection();
    ASSERT_NE(selection, nullptr);
    ASSERT_TRUE(selection->IsBuilt());
    EXPECT_FALSE(TouchBlocked()) << "revealed";
    ASSERT_TRUE(ads->IsNetworkFound()); // the banner layout

    // Child k is bound to entry k and sits in the slot the order gives it.
    EXPECT_EQ(Child(0)->name, "SelectionButton_Single");
    EXPECT_EQ(ChildPos(0), (engine::Vec2{150, -460}));  // slot 1
    EXPECT_EQ(ChildPos(32), (engine::Vec2{150, -230})); // slot 0
    EXPECT_EQ(ChildPos(4), (engine::Vec2{2150, -230})); // slot 12
    EXPECT_EQ(ChildPos(35), (engine::Vec2{400, -340})); // slot 2
    // The positions fit groups of three slots, 500 wide: two stacked icons, then a single one 250
    // further on. Slot 12 opens the fifth group at 150 + 4 x 500 = 2150. Slot 36 would stand at
    // 6150, and 150 more gives the 6300 here.
    EXPECT_FLOAT_EQ(Content()->sizeDelta().x, 6300 + layout::kEndMargin);
    for (int k = 0; k < 37; ++k) EXPECT_TRUE(Child(k)->activeSelf()) << k;

    const auto order = layout::ParseIconOrder(layout::kIconOrder);
    const auto list = FullList();
    ASSERT_EQ(app->orderedCategoryData.size(), 37u);
    // The published data is sorted by slot, so entry k is found at order[k]. Entry 32 has slot 0,
    // which is why "Cat32" comes first among the names below.
    for (int k = 0; k < 37; ++k) EXPECT_EQ(app->orderedCategoryData[order[k]].categoryName, list[k].categoryName);
    ASSERT_EQ(app->orderedCategoryNames.size(), 34u); // no single game, placeholder or promotion
    EXPECT_EQ(app->orderedCategoryNames.front(), "Cat32");
    for (const auto& name : app->orderedCategoryNames) EXPECT_TRUE(name.starts_with("Cat")) << name;

    // The new-game popup advertises one of the two "New" entries.
    const std::string chosen = app->newGamePopupHandler()->_categoryData.categoryName;
    EXPECT_TRUE(chosen == "Cat2" || chosen == "Cat33") << chosen;
}

// Pushes one icon out of place by hand and expects a single frame to bring it back, since
// positions are set per frame and not just when the strip is built.
TEST_F(MainScreenFixture, TheSlotsFollowTheBannerLayoutEveryFrame) {
    OpenMainScreen();
    ASSERT_EQ(ChildPos(32).y, -230);
    // Nothing rebuilds; the next frame simply places row 0 of the plain layout.
    Child(32)->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 0});
    Frames(1);
    EXPECT_EQ(ChildPos(32), (engine::Vec2{150, -230}));
}

TEST_F(MainScreenFixture, EachKindOfEntryDoesItsOwnThingWhenTapped) {
    OpenMainScreen();
    // A placeholder cannot be tapped.
    EXPECT_FALSE(ButtonOf("ComingSoon_07")->interactable);

    // A single game opens the game screen straight away.
    ButtonOf("Single")->onClick.Invoke();
    Seconds(2.f);
    ASSERT_EQ(ActiveScene(), 3);
    // The game loader remembers the scene it was opened from.
    EXPECT_EQ(GameLoader::SourceScene, GameScene::MainScreen);
    EXPECT_EQ(SelectionScreenPreference::CategoryData.categoryName, "Single");
    // A single game has no category screen to fill in the game's data, so the tap itself copies
    // the prefab name and the ads flag from the category entry.
    EXPECT_EQ(SubSelectionScreenPreference::gameData.gamePrefabName, "QuietGame");
    EXPECT_TRUE(SubSelectionScreenPreference::gameData.showAds);

    // A category with its own file opens the category screen.
    OpenMainScreen();
    ButtonOf("Cat3")->onClick.Invoke();
    Seconds(2.f);
    EXPECT_EQ(ActiveScene(), 2);
    EXPECT_EQ(SelectionScreenPreference::CategoryData.categoryName, "Cat3");
    EXPECT_EQ(SelectionScreenPreference::CategoryData.jsonFileName, "Cat3.json");
}

// The link must stay closed while the gate is up, open once after a right answer, and stay closed
// when the gate is dismissed.
TEST_F(MainScreenFixture, APromotedAppsStoreLinkOpensOnlyBehindTheParentalGate) {
    OpenMainScreen();
    auto* promo = ButtonOf("Flagship");
    ASSERT_NE(promo, nullptr);
    EXPECT_TRUE(Child(25)->activeSelf()) << "shown in the banner layout";
    promo->onClick.Invoke();
    Seconds(0.1f);
    EXPECT_TRUE(Gate()->IsShowing());
    EXPECT_TRUE(engine::Links::OpenedInHeadless().empty());
    PassGate();
    // The store file holds two links. Just the gpStoreLink one may appear, and only once.
    EXPECT_EQ(engine::Links::OpenedInHeadless(), (std::vector<std::string>{kStoreLink}));

    // Closing the gate without an answer opens nothing.
    engine::Links::ClearOpenedInHeadless();
    promo->onClick.Invoke();
    Seconds(0.6f);
    Gate()->HideParentalGate();
    // Longer than PassGate() waits after its last digit, so an action that was merely late would
    // still be noticed.
    Seconds(1.5f);
    EXPECT_TRUE(engine::Links::OpenedInHeadless().empty());
}

TEST_F(MainScreenFixture, ALinkOfAnUnsafeSchemeIsRefusedEvenAfterTheGate) {
    // Replaces the store file from SetUp(). It has to happen before the screen opens, because the
    // link is bound while the strip is built.
    WriteFile("Store.json", R"({"gpStoreLink": "file:///etc/passwd"})");
    AddText("Store.json");
    OpenMainScreen();
    ButtonOf("Flagship")->onClick.Invoke();
    // With the gate passed, the empty record below cannot be put down to an unanswered gate.
    PassGate();
    EXPECT_TRUE(engine::Links::OpenedInHeadless().empty());
}

struct PlainLayoutTest : MainScreenFixture {
    // Set in the constructor because the flag is read while the app is starting.
    PlainLayoutTest() { networkReachable = false; }
};

TEST_F(PlainLayoutTest, WithoutBannerRoomThePromotionIsHiddenAndTheIconsCloseUp) {
    OpenMainScreen();
    ASSERT_FALSE(ads->IsNetworkFound());
    ASSERT_TRUE(Selection()->IsBuilt());
    // The promotion (entry 25, slot 15) goes; every icon after it moves one slot back.
    EXPECT_FALSE(Child(25)->activeSelf());
    // 99 marks an entry that has lost its slot. The entries after it each take the slot before
    // their own.
    EXPECT_EQ((*Selection()->iconList)[25], 99);
    EXPECT_EQ(ChildPos(32), (engine::Vec2{150, -130}));  // slot 0, plain row 0
    EXPECT_EQ(ChildPos(0), (engine::Vec2{150, -420}));   // slot 1, plain row 1
    EXPECT_EQ(ChildPos(12), (engine::Vec2{2400, -290})); // slot 14 stays
    EXPECT_EQ(ChildPos(9), (engine::Vec2{2650, -130}));  // slot 16 -> 15
    // Slot 35 is the third of its group: 150 + 11 x 500 + 250 = 5900. With 36 icons left it is the
    // last one, and 150 more gives the strip's width of 6050.
    EXPECT_EQ(ChildPos(17), (engine::Vec2{5900, -290})); // slot 36 -> 35
    EXPECT_FLOAT_EQ(Content()->sizeDelta().x, 6050 + layout::kEndMargin);
}

// Five entries keep their order from the full strip but close the gaps between them. With nothing
// marked "New" the popup gets no category, and the screen must still be revealed.
TEST_F(MainScreenFixture, AShortListWithoutNewEntriesStillRevealsAndLeavesThePopupAlone) {
    WriteList({Entry("A", CategoryKind::CategoryScreen), Entry("B", CategoryKind::SingleGame),
               Entry("C", CategoryKind::CategoryScreen), Entry("D", CategoryKind::Placeholder, ""),
               Entry("E", CategoryKind::CategoryScreen)});
    engine::LogCapture capture;
    OpenMainScreen();
    ASSERT_EQ(ActiveScene(), 1);
    ASSERT_TRUE(Selection()->IsBuilt());
    EXPECT_FALSE(TouchBlocked()) << "revealed";
    // Full-order slots 1, 7, 11, 9, 12 close up to 0, 1, 3, 2, 4; the spare buttons leave the strip.
    EXPECT_EQ(ChildPos(0), (engine::Vec2{150, -230}));
    EXPECT_EQ(ChildPos(1), (engine::Vec2{150, -460}));
    EXPECT_EQ(ChildPos(2), (engine::Vec2{650, -230}));
    EXPECT_EQ(ChildPos(3), (engine::Vec2{400, -340}));
    EXPECT_EQ(ChildPos(4), (engine::Vec2{650, -460}));
    for (int k = 5; k < kCategoryButtonCount; ++k) EXPECT_FALSE(Child(k)->activeSelf()) << k;
    EXPECT_FLOAT_EQ(Content()->sizeDelta().x, layout::ContentWidth(4) + layout::kEndMargin);
    {
        // The last tile ends well inside the strip, so scrolled to its end it is not cut by the screen.
        auto* last = Child(4)->GetComponent<engine::ui::RectTransform>();
        // The anchored position is that of the pivot, so the part of the width to its right is
        // added: with a pivot of 0.5 and a width of 200 the edge lies 100 further on.
        const float right = last->anchoredPosition().x + last->sizeDelta().x * (1 - last->pivot().x);
        EXPECT_GE(Content()->sizeDelta().x - right, 60.f);
    }
    // By slot the entries are A, B, D, C, E. The single game B and the placeholder D are left out
    // of the names.
    EXPECT_EQ(app->orderedCategoryNames, (std::vector<std::string>{"A", "C", "E"})); // slots 0, 3, 4
    EXPECT_TRUE(capture.Contains("no category of type \"New\""));
    EXPECT_TRUE(app->newGamePopupHandler()->_categoryData.categoryName.empty());

    ToSelectionPanel();
    // Having no category, the popup stays away even on the arrival that would normally bring it
    // up.
    EXPECT_FALSE(app->newGamePopupHandler()->IsShowing());
}

struct MissingListTest : MainScreenFixture {
    // Without the list, SetUp() neither writes Categories.json nor adds it to the catalogue.
    MissingListTest() { withList = false; }
};

TEST_F(MissingListTest, AMissingCategoryListIsLoggedAndTheSceneIsRevealedEmpty) {
    engine::LogCapture capture;
    OpenMainScreen();
    ASSERT_EQ(ActiveScene(), 1);
    EXPECT_TRUE(capture.Contains("\"Categories.json\" is missing"));
    // The strip counts as built even with nothing to show. The reveal waits for this state, so a
    // missing file must not leave the player behind the curtain.
    EXPECT_TRUE(Selection()->IsBuilt());
    EXPECT_FALSE(TouchBlocked()) << "revealed";
    for (int k = 0; k < kCategoryButtonCount; ++k) EXPECT_FALSE(Child(k)->activeSelf()) << k;
    EXPECT_TRUE(app->orderedCategoryData.empty());
}

// Steps single frames to catch the time between the loaded scene and the finished strip, which the
// two seconds of OpenMainScreen() would skip over.
TEST_F(MainScreenFixture, TheRevealWaitsForTheCategoryListAndTheStoreFiles) {
    app->SwitchSceneAndWait(GameScene::MainScreen);
    // The switch closes, waits and loads; the strip is then built from the loads.
    bool sawLoadedSceneBlocked = false;
    // Ends as soon as the strip is built. The limit of 200 frames makes a load that never finishes
    // fail at the check below instead of hanging the test.
    for (int i = 0; i < 200 && !(Selection() && Selection()->IsBuilt()); ++i) {
        Frames(1);
        if (ActiveScene() == 1 && Selection() && !Selection()->IsBuilt()) sawLoadedSceneBlocked = sawLoadedSceneBlocked || TouchBlocked();
    }
    ASSERT_TRUE(Selection()->IsBuilt());
    EXPECT_TRUE(sawLoadedSceneBlocked) << "the scene stayed hidden while the lists loaded";
    // By the time it is built the promotion already has its link bound.
    ButtonOf("Flagship")->onClick.Invoke();
    Seconds(0.1f);
    EXPECT_TRUE(Gate()->IsShowing());
    PassGate();
    EXPECT_EQ(engine::Links::OpenedInHeadless().size(), 1u);
}

// Follows one slide along the clock: half a second of button animation, the exit event, the
// movement with touch held, and finally the opened event. The panel type changes at the end of the
// slide, not at its start.
TEST_F(MainScreenFixture, TheSlideBlocksTouchRaisesItsEventsAndEndsOnTheSelectionPanel) {
    NewGamePopupHandler::isPopupShown = true; // its slide on arrival would hold touch on its own
    OpenMainScreen();
    auto* panels = Panels();
    ASSERT_EQ(PanelTransitionHandler::GetPanelType(), PanelType::HomeScreenPanel);
    EXPECT_FLOAT_EQ(Root()->anchoredPosition().x, 0);
    std::vector<std::string> events;
    std::vector<float> positions;
    panels->OnHomeScreenExit().Add([&] { events.push_back("home exit"); });
    // The touch state is noted at the moment of the event, which shows that listeners run before
    // touch is given back.
    panels->OnSelectionScreenOpened().Add([&] {
        events.push_back(std::string("selection opened") + (TouchBlocked() ? " (blocked)" : ""));
    });
    panels->OnPanelUpdate.Add([&] { positions.push_back(Root()->anchoredPosition().x); });

    panels->PopPlayBtn();
    EXPECT_TRUE(panels->playBtnAnim->GetCurrentAnimatorStateInfo().IsName(PanelTransitionHandler::kClickState));
    Seconds(0.45f);
    EXPECT_TRUE(events.empty()) << "the button plays for half a second first";
    Seconds(0.1f);
    ASSERT_EQ(events, (std::vector<std::string>{"home exit"}));
    EXPECT_TRUE(TouchBlocked());
    PressBack(); // ignored while sliding
    Seconds(0.3f);
    EXPECT_TRUE(TouchBlocked());
    // About 0.85 s after the press the root is still moving, so the home panel remains the current
    // one.
    EXPECT_EQ(PanelTransitionHandler::GetPanelType(), PanelType::HomeScreenPanel);
    Seconds(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"home exit", "selection opened (blocked)"}));
    EXPECT_FALSE(TouchBlocked());
    EXPECT_EQ(PanelTransitionHandler::GetPanelType(), PanelType::SelectionScreenPanel);
    EXPECT_FLOAT_EQ(Root()->anchoredPosition().x, -SelectionX());

    // Every step of the slide was seen, moving one way, slowly at first (in-sine).
    ASSERT_GT(positions.size(), 30u);
    // The root moves to the left, so x may only fall or stay the same from one step to the next.
    for (size_t i = 1; i < positions.size(); ++i) EXPECT_LE(positions[i], positions[i - 1]);
    // An in-sine curve has covered 1 - cos(22.5°), about 8 percent, after a quarter of its time. A
    // steady slide would have reached 25 percent and failed here.
    EXPECT_GT(positions[positions.size() / 4], -0.25f * SelectionX());
    EXPECT_FLOAT_EQ(positions.back(), -SelectionX());
}

// The report belongs to the way back, not to the first play. A stored setting keeps the second
// round trip from sending it again.
TEST_F(MainScreenFixture, FirstOpenIsReportedOnTheFirstBackToTheHomePanelOnly) {
    NewGamePopupHandler::isPopupShown = true; // its own back action would come first
    app->device_type = "Tablet";
    app->device_info = "Desk 1";
    OpenMainScreen();
    ToSelectionPanel();
    EXPECT_EQ(Count("first_open"), 0) << "the first play sends nothing";
    PressBack(); // the selection panel's back action
    Seconds(1.f);
    EXPECT_EQ(PanelTransitionHandler::GetPanelType(), PanelType::HomeScreenPanel);
    EXPECT_FLOAT_EQ(Root()->anchoredPosition().x, 0);
    EXPECT_EQ(Count("first_open"), 1);
    // The device type is itself the name of an event, sent once along with first_open.
    EXPECT_EQ(Count("Tablet"), 1);
    EXPECT_EQ(engine::Settings::GetInt(PanelTransitionHandler::kFirstPlayKey), 1);
    EXPECT_TRUE(Panels()->playBtnAnim->GetCurrentAnimatorStateInfo().IsName(PanelTransitionHandler::kIdleState));

    ToSelectionPanel();
    Selection()->OnClick_BackButton();
    Seconds(1.f);
    EXPECT_EQ(Count("first_open"), 1);
    EXPECT_EQ(Count("Tablet"), 1);
}

TEST_F(MainScreenFixture, TheBackButtonScrollsTheStripBackToItsStart) {
    OpenMainScreen();
    ToSelectionPanel();
    auto* scroll = Selection()->_scrollRect.get();
    scroll->SetHorizontalNormalizedPosition(0.8f);
    Frames(1);
    // Makes sure the strip really moved. Otherwise the check for the start position would pass
    // without any scrolling back.
    ASSERT_GT(scroll->horizontalNormalizedPosition(), 0.5f);
    Selection()->OnClick_BackButton();
    Seconds(SelectionScreenHandler::RESET_SCROLL_DURATION + 0.05f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-3);
}

// The panel type is static and outlives the scene, so the rebuilt screen can stand on the
// selection panel from its first frame.
TEST_F(MainScreenFixture, TheMainScreenReopensOnThePanelThatWasShowing) {
    NewGamePopupHandler::isPopupShown = true; // its own back action would come first
    OpenMainScreen();
    ToSelectionPanel();
    ButtonOf("Cat3")->onClick.Invoke();
    Seconds(2.f);
    ASSERT_EQ(ActiveScene(), 2);

    int slides = 0;
    app->SwitchSceneAndWait(GameScene::MainScreen);
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // The root has two places of rest, 0 and -SelectionX(). Any other value means that a slide
        // is running. The pointers are tested first because the screen does not exist during part
        // of the switch.
        if (Panels() && Root() && Root()->anchoredPosition().x != 0 && Root()->anchoredPosition().x != -SelectionX()) {
            ++slides;
            ADD_FAILURE() << Root()->anchoredPosition().x << " at " << i;
        }
    }
    ASSERT_EQ(ActiveScene(), 1);
    EXPECT_EQ(slides, 0) << "no slide on the way back";
    EXPECT_FLOAT_EQ(Root()->anchoredPosition().x, -SelectionX());
    EXPECT_EQ(PanelTransitionHandler::GetPanelType(), PanelType::SelectionScreenPanel);
    // The selection panel's back button is in place at once; the play button is hidden.
    auto* back = engine::GameObject::Find("BackButton")->GetComponent<engine::ui::RectTransform>();
    EXPECT_FLOAT_EQ(back->anchoredPosition().y, -165);
    EXPECT_FLOAT_EQ(engine::GameObject::Find("PlayButton")->transform()->localScale().x, 0);

    // And the back key there leads home, where the play button grows back.
    PressBack();
    // The slide home and the growing of the play button run one after the other, so their
    // durations are added.
    Seconds(PanelTransitionHandler::TRANSITION_DURATION + PlayButtonVisibilityHandler::TRANSITION_DURATION + 0.1f);
    EXPECT_EQ(PanelTransitionHandler::GetPanelType(), PanelType::HomeScreenPanel);
    EXPECT_FLOAT_EQ(engine::GameObject::Find("PlayButton")->transform()->localScale().x, 1);
}

TEST_F(MainScreenFixture, TheHomePanelsBackKeyAsksToLeaveAndItsSettingsAreGated) {
    OpenMainScreen();
    auto* exitPanel = app->exitPopupHandler()->gameObject();
    ASSERT_FALSE(exitPanel->activeSelf());
    PressBack();
    Seconds(0.6f);
    EXPECT_TRUE(exitPanel->activeSelf());
    // The back key now belongs to the open exit panel and closes it.
    PressBack();
    Seconds(0.6f);
    EXPECT_FALSE(exitPanel->activeSelf());

    engine::GameObject::Find("SettingsButton")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Seconds(0.1f);
    EXPECT_TRUE(Gate()->IsShowing());
    EXPECT_FALSE(app->settingsHandler()->IsShowing());
    PassGate();
    EXPECT_TRUE(app->settingsHandler()->IsShowing());
}

TEST_F(MainScreenFixture, TheAdInspectorButtonIsOnlyThereForDevelopers) {
    OpenMainScreen();
    EXPECT_EQ(engine::GameObject::Find("AdInspectorButton"), nullptr);
    engine::LogCapture capture;
    // Called directly because there is no button to press. The method refuses by itself and says
    // so in the log.
    engine::GameObject::Find("HomeScreenPanel")->GetComponent<HomeScreenHandler>()->OnNewMediationAdButtonClick();
    EXPECT_TRUE(capture.Contains("developers only"));

    // The button is made while the screen is being built, so the screen has to be opened again for
    // the setting to show.
    engine::AppConfig::Set(HomeScreenHandler::kAdInspectorSetting, true);
    OpenMainScreen();
    EXPECT_NE(engine::GameObject::Find("AdInspectorButton"), nullptr);
}

// The popup comes on the first arrival and not on the second, although the category it would show
// is still set.
TEST_F(MainScreenFixture, EveryArrivalOnTheSelectionPanelOffersTheNewGamePopup) {
    OpenMainScreen();
    auto* popup = app->newGamePopupHandler();
    ToSelectionPanel();
    EXPECT_TRUE(popup->IsShowing());
    popup->Hide();
    Seconds(1.f);
    Selection()->OnClick_BackButton();
    Seconds(1.f);
    ToSelectionPanel();
    EXPECT_FALSE(popup->IsShowing()) << "once per run of the app";
}

} // namespace

namespace {

// Finger presses on the middle of a UI object, as a child's would be.
struct FingerTest : MainScreenFixture {
    static engine::Vec2 ScreenOf(engine::GameObject* go) {
        auto* rt = go->GetComponent<engine::ui::RectTransform>();
        engine::Vec3 corners[4];
        rt->GetWorldCorners(corners);
        // Corners 0 and 2 lie opposite each other, so their average is the middle of the
        // rectangle. The canvas then turns it into screen pixels, which is what the injected
        // pointer uses.
        return engine::ui::UiWorldToScreen(go->GetComponentInParent<engine::ui::Canvas>(), (corners[0] + corners[2]) * 0.5f);
    }
    // A frame runs between press and release so that the input system sees two separate states.
    void Tap(engine::Vec2 p) {
        engine::Input::InjectPointer(0, engine::TouchPhase::Began, p);
        Frames(1);
        engine::Input::InjectPointer(0, engine::TouchPhase::Ended, p);
        Frames(1);
    }
    int loads = 0;
    // The handle returned by Add(), kept so that the listener can be taken off again.
    int loadListener = 0;
    void SetUp() override {
        MainScreenFixture::SetUp();
        loadListener = engine::SceneManager::sceneLoaded().Add([this](const engine::Scene&) { ++loads; });
    }
    void TearDown() override {
        // The listener captures this fixture, while the event is static and lives on. It must be
        // gone before the fixture is destroyed.
        engine::SceneManager::sceneLoaded().Remove(loadListener);
        MainScreenFixture::TearDown();
    }
};

// Keeps tapping and pressing back through a whole scene switch. Two owners hold touch in that
// time, the popup's slide and the switch, and the end of the first must not release the hold of
// the second.
TEST_F(FingerTest, AfterPlayOnTheNewGamePopupNothingReachesTheHiddenScreenUntilTheNextIsRevealed) {
    OpenMainScreen();
    ToSelectionPanel();
    auto* popup = app->newGamePopupHandler();
    ASSERT_TRUE(popup->IsShowing());
    Seconds(0.6f);
    // Measured now, because the tile disappears together with its scene during the switch.
    const engine::Vec2 tile = ScreenOf(ButtonOf("Cat3")->gameObject());
    // Opening the main screen has already counted a load, so the count starts again for the switch
    // under test.
    loads = 0;

    popup->OnClick_Play();
    // Taps on a category tile under the closing curtain and back-key presses, all through the
    // switch: the popup's slide ends halfway, and must not free touch for the switch.
    bool freedEarly = false;
    // Goes on until scene 2 is active and touch is free, for 150 rounds at most. A round with a
    // tap takes three frames, since Tap() runs two of its own.
    for (int i = 0; i < 150 && (TouchBlocked() || ActiveScene() != 2); ++i) {
        if (!TouchBlocked()) freedEarly = true;
        if (ActiveScene() == 1 && ButtonOf("Cat3")) Tap(tile);
        if (i % 3 == 0) PressBack();
        Frames(1);
    }
    EXPECT_FALSE(freedEarly) << "touch was free before the category screen was revealed";
    EXPECT_EQ(ActiveScene(), 2);
    EXPECT_FALSE(TouchBlocked()) << "revealed";
    EXPECT_EQ(loads, 1) << "a tap reached the hidden screen and started a second load";
    // One more second, in case an early tap had queued a load that starts late.
    Seconds(1.f);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(ActiveScene(), 2);
}

// The second tap falls into the half second before the slide begins, when nothing has moved yet
// and just the touch block can stop it.
TEST_F(FingerTest, ADoubleTapOnPlayStartsOneSlideAndTheBackKeyWaitsForIt) {
    OpenMainScreen();
    auto* panels = Panels();
    int opened = 0;
    panels->OnSelectionScreenOpened().Add([&] { ++opened; });
    int exits = 0;
    panels->OnHomeScreenExit().Add([&] { ++exits; });
    const engine::Vec2 play = ScreenOf(panels->playBtnAnim->gameObject());

    Tap(play);
    EXPECT_TRUE(TouchBlocked()) << "the play button's wait holds touch";
    Seconds(0.1f);
    Tap(play);
    Seconds(0.1f);
    PressBack(); // would ask to leave the app from the home panel
    EXPECT_FALSE(app->exitPopupHandler()->gameObject()->activeSelf());
    bool freedEarly = false;
    // Touch has to stay held from the first tap until the panel type changes, with no free frame
    // between the button's wait and the slide.
    for (int i = 0; i < 120 && PanelTransitionHandler::GetPanelType() != PanelType::SelectionScreenPanel; ++i) {
        if (!TouchBlocked()) freedEarly = true;
        Frames(1);
    }
    EXPECT_FALSE(freedEarly);
    // Long enough for a second slide to run, if one had been started, and show up in the counters.
    Seconds(1.5f);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(TouchBlocked());
    EXPECT_FLOAT_EQ(Root()->anchoredPosition().x, -SelectionX());
    EXPECT_FALSE(app->exitPopupHandler()->gameObject()->activeSelf());
}

} // namespace

namespace {
TEST_F(FingerTest, ACategoryTileClicksAndPopsAtOnce) {
    OpenMainScreen();
    // Set before the arrival on the panel, so the popup neither covers the tiles nor holds touch.
    NewGamePopupHandler::isPopupShown = true;
    ToSelectionPanel();
    // Silences what is still playing, so that a sound heard after the tap can only have come from
    // the tap.
    app->StopSound();
    engine::ui::Button* tile = nullptr; // the first tile on screen
    // Starts at 1 because entry 0 is named "Single". Numbers 5 and 25 have other names too, so
    // ButtonOf() gives null for them and they are passed over.
    for (int k = 1; k < 37 && !tile; ++k)
        if (auto* b = ButtonOf("Cat" + std::to_string(k)); b && b->gameObject()->activeInHierarchy()) {
            const engine::Vec2 p = ScreenOf(b->gameObject());
            if (p.x > 0 && p.y > 0 && p.x < engine::Screen::width() && p.y < engine::Screen::height()) tile = b;
        }
    // The cast of a null pointer is null as well, so this one check covers both no tile on the
    // screen and a tile of the wrong class.
    ASSERT_NE(dynamic_cast<ButtonExtended*>(tile), nullptr);
    const engine::Vec3 rest = tile->transform()->localScale();
    // If touch is still held, the message names the holders.
    ASSERT_FALSE(TouchBlocked()) << app->touchBlockHandler()->HolderNames();
    const engine::Vec2 at = ScreenOf(tile->gameObject());
    ASSERT_TRUE(at.x > 0 && at.y > 0 && at.x < engine::Screen::width() && at.y < engine::Screen::height()) << at.x << "," << at.y;
    engine::Input::InjectPointer(0, engine::TouchPhase::Began, ScreenOf(tile->gameObject()));
    Frames(1);
    engine::Input::InjectPointer(0, engine::TouchPhase::Ended, ScreenOf(tile->gameObject()));
    Frames(1);
    // Just two frames have passed since the press, so a click that waited for the scene switch
    // would be too late.
    EXPECT_TRUE(app->IsSoundPlaying()) << "the click sounds with the press";
    EXPECT_LT(tile->transform()->localScale().x, rest.x) << "and the tile pops";
}
} // namespace
