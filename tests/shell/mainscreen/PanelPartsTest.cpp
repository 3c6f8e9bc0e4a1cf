/*
 * Runs the main screen scene and checks what moves, shows or hides as it slides between the home
 * panel and the selection panel. A test opens the scene through the fixture, calls
 * ToSelectionPanel, lets frames or seconds pass, then compares positions, scales or the banner
 * state with values taken earlier. Scene objects are found by name, so the names used here must
 * match those in the scene. The current panel type outlives a scene switch, which the tests that
 * load the main screen a second time rely on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MainScreenFixture.h"
#include "RyxBase/GameUtils/Scripts/UI/UIFloatingEffect.h"
#include "core/AdsHandler.h"
#include "engine/ui/ScrollRect.h"
#include "shell/MainScreen/PanelUIElementsHandler.h"
#include "shell/MainScreen/PlayButtonVisibilityHandler.h"
#include "shell/MainScreen/ScrollParallaxHandler.h"
#include "shell/MainScreen/TrueParallax.h"
#include "shell/MainScreen/UIElementVisibilityHandler.h"

using namespace mainscreentest;
using Tinyvale::MainApp::Scripts::NewGamePopup::NewGamePopupHandler;

namespace {

// World position, so that a layer's own shift and that of its parents both count. The name must
// exist in the loaded scene, since the result of Find is used unchecked.
float WorldX(const char* name) { return engine::GameObject::Find(name)->transform()->position().x; }

TEST_F(MainScreenFixture, BackgroundLayersFollowTheSlideAtTheirOwnSpeed) {
    OpenMainScreen();
    auto* clouds = engine::GameObject::Find("Clouds")->GetComponent<ScrollParallaxHandler>();
    auto* hills = engine::GameObject::Find("FarHills")->GetComponent<ScrollParallaxHandler>();
    const float root0 = Root()->position().x, clouds0 = WorldX("Clouds"), hills0 = WorldX("FarHills");
    ToSelectionPanel();
    // The strip slides left, so this is negative. The assert rules out a slide that never
    // happened, which would make both comparisons trivial. With moved at -10 and a speed of 0.5, a
    // layer should shift by -5, give or take 0.1.
    const float moved = Root()->position().x - root0;
    ASSERT_LT(moved, 0);
    EXPECT_NEAR(WorldX("Clouds") - clouds0, moved * clouds->_speed, 1e-2f * std::abs(moved));
    EXPECT_NEAR(WorldX("FarHills") - hills0, moved * hills->_speed, 1e-2f * std::abs(moved));
    EXPECT_LT(clouds->_speed, hills->_speed) << "the far sky moves least";
}

TEST_F(MainScreenFixture, BackFromACategoryTheSkyStandsWhereTheSlideWouldHaveLeftIt) {
    OpenMainScreen();
    ToSelectionPanel();
    // Taken after a real slide, as the reference for the second load, where the scene opens on
    // this panel without sliding.
    const float slid = WorldX("Clouds"), sun = WorldX("Sun");
    // The main screen again, opening on the selection panel as it does coming back from a category.
    app->SwitchSceneAndWait(GameScene::MainScreen);
    Seconds(2.f);
    // Without this assert, a scene that came up on the home panel would show up below only as odd
    // positions.
    ASSERT_EQ(PanelTransitionHandler::GetPanelType(), PanelType::SelectionScreenPanel);
    EXPECT_NEAR(Root()->anchoredPosition().x, -SelectionX(), 1.f);
    EXPECT_NEAR(WorldX("Clouds"), slid, 0.05f);
    EXPECT_NEAR(WorldX("Sun"), sun, 0.05f) << "not left behind the back button";
}

TEST_F(MainScreenFixture, TheTreesDriftWithTheStripAtTheirFractionOfItsScrolling) {
    OpenMainScreen();
    ToSelectionPanel();
    auto* trees = engine::GameObject::Find("Trees");
    auto* parallax = trees->GetComponent<TrueParallax>();
    // Asserted first, because the equality after it would also hold for two null pointers.
    ASSERT_NE(parallax->content.get(), nullptr);
    EXPECT_EQ(parallax->content.get(), static_cast<engine::Transform*>(Content()));
    const float trees0 = trees->transform()->localPosition().x, content0 = Content()->localPosition().x;
    // A normalized position of 1 is the right end of the strip, so the content's x falls. The
    // frames after it let the parallax component follow.
    Selection()->_scrollRect->SetHorizontalNormalizedPosition(1);
    Frames(2);
    const float scrolled = Content()->localPosition().x - content0;
    ASSERT_LT(scrolled, -1000);
    // The speed is a percentage: with a speed of 20, scrolling by -3000 moves the trees by -600.
    EXPECT_NEAR(trees->transform()->localPosition().x - trees0, scrolled * parallax->speed * 0.01f, 1.f);
}

TEST_F(MainScreenFixture, TheBannerShowsOnTheSelectionPanelAndHidesAtHome) {
    NewGamePopupHandler::isPopupShown = true;
    StartAds();
    OpenMainScreen();
    EXPECT_FALSE(ads->IsBannerAdShowing());
    ToSelectionPanel();
    Seconds(0.2f);
    EXPECT_TRUE(ads->IsBannerAdShowing());
    Selection()->OnClick_BackButton();
    Seconds(1.f);
    EXPECT_FALSE(ads->IsBannerAdShowing());

    // Coming back on the selection panel: the banner one frame after the panel start.
    ToSelectionPanel();
    app->SwitchSceneAndWait(GameScene::MainScreen);
    Seconds(2.f);
    EXPECT_TRUE(ads->IsBannerAdShowing());
}

TEST_F(MainScreenFixture, AutomaticPlacementBobsTheIconsAroundAlternatelyRaisedAndLoweredCentres) {
    app->SwitchSceneAndWait(GameScene::MainScreen);
    // Steps one frame at a time to stop as soon as the selection screen exists but before it has
    // placed its icons. The flag below has to be set in that gap, and the IsBuilt assert shows
    // that the gap was hit.
    for (int i = 0; i < 200 && !Selection(); ++i) Frames(1);
    ASSERT_NE(Selection(), nullptr);
    ASSERT_FALSE(Selection()->IsBuilt());
    Selection()->_shouldPlaceButtonsAutomatically = true;
    Seconds(2.f);
    ASSERT_TRUE(Selection()->IsBuilt());
    for (int k = 0; k < 6; ++k) {
        auto* effect = Child(k)->GetComponentInChildren<UIFloatingEffect>();
        const float y = effect->gameObject()->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y;
        // The phase of the bobbing is unknown, so only its bounds are checked. With an amplitude
        // of 10, child 1 may stand anywhere from -60 to -40.
        const float centre = k % 2 == 0 ? 50.f : -50.f;
        EXPECT_LE(std::abs(y - centre), effect->_amplitude + 1e-3f) << k << ": " << y;
    }
}

TEST_F(MainScreenFixture, PanelElementsShowWithTheirPanelAndSkipWhatCannotShow) {
    NewGamePopupHandler::isPopupShown = true;
    OpenMainScreen();
    auto* back = engine::GameObject::Find("BackButton")->GetComponent<engine::ui::RectTransform>();
    auto* play = engine::GameObject::Find("PlayButton");
    EXPECT_FLOAT_EQ(back->anchoredPosition().y, 200) << "hidden above the selection panel";
    EXPECT_FLOAT_EQ(play->transform()->localScale().x, 1);

    ToSelectionPanel();
    Seconds(UIElementVisibilityHandler::TRANSITION_DURATION);
    EXPECT_FLOAT_EQ(back->anchoredPosition().y, -165); // the banner layout
    EXPECT_FLOAT_EQ(play->transform()->localScale().x, 0);

    // An inactive play button keeps its scale whatever it is told.
    auto* visibility = play->GetComponent<PlayButtonVisibilityHandler>();
    // The selection panel has left the scale at 0. Show must not touch it while the object is
    // inactive, and the same call must set it to 1 once the object is active again.
    play->SetActive(false);
    visibility->Show(false);
    EXPECT_FLOAT_EQ(play->transform()->localScale().x, 0);
    play->SetActive(true);
    visibility->Show(false);
    EXPECT_FLOAT_EQ(play->transform()->localScale().x, 1);

    // An element without a visibility state is passed over.
    auto* handler = engine::GameObject::Find("HomeScreenPanel")->GetComponent<HomeScreenUIElementsHandler>();
    auto* plain = engine::GameObject::Create("Plain", handler->transform());
    handler->_uiElements.emplace_back(plain);
    // Run by hand because the list has changed since the scene's own Awake. The play button's
    // scale is 1 at this point, so finding 0 after the hide proves that the plain element did not
    // stop the others from being handled.
    handler->Awake();
    handler->HideUIElements(false);
    EXPECT_FLOAT_EQ(play->transform()->localScale().x, 0);
}

TEST_F(MainScreenFixture, ThePlayButtonWobblesWhileIdleAndSquashesWhenTapped) {
    OpenMainScreen();
    // The wobble is on the child, which leaves the button's own scale free for showing and hiding.
    auto* face = engine::GameObject::Find("PlayButton")->transform()->GetChild(0);
    // Both start outside the expected range, so the first sample replaces them: a first scale of 1
    // makes lo and hi both 1.
    float lo = 10, hi = 0;
    for (int i = 0; i < 80; ++i) {
        Frames(1);
        lo = std::min(lo, face->localScale().x);
        hi = std::max(hi, face->localScale().x);
    }
    EXPECT_LT(lo, 0.95f);
    EXPECT_GT(hi, 1.05f);
    PanelTransitionHandler::Instance()->PopPlayBtn();
    Seconds(0.175f); // the middle of the click
    EXPECT_LT(face->localScale().x, 0.9f);
}

} // namespace
