/*
 * Follows the rating prompt from the count of finished games to its outcomes: a feedback panel for
 * low stars, and a review card or store link for high ones. Games are counted by
 * NotifyGameComplete, but the popup opens only when TryRating runs while a prompt is due. Whatever
 * leaves the app waits behind the adult gate, so the tests compare stored flags, opened links and
 * the review card before and after PassGate. Most tests call the star handlers directly; the last
 * fixture injects real pointer input instead.
 */
#include <gtest/gtest.h>

#include "AdultPopupsFixture.h"
#include "core/Common/RateUsStars.h"
#include "core/InAppReview.h"
#include "core/NativeRateUsHandler.h"
#include "core/RateUsHandler.h"
#include "engine/platform/Settings.h"
#include "engine/services/Review.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace apptest;
using engine::Settings;
using Tinyvale::MainApp::Scripts::Common::RateUsStarHandler;
using Tinyvale::MainApp::Scripts::Common::RateUsStarsManager;

namespace {

// A prompt is due when rated is 0, check is 1 and games is a positive multiple of five. Zero has
// its own row because 0 % 5 is also 0, so a bare remainder test would prompt before the first
// game.
TEST(RatingSchedule, EveryFifthGameUntilRated) {
    struct Case {
        int rated, check, games;
        bool due;
    } cases[] = {{0, 1, 5, true},  {0, 1, 10, true}, {0, 1, 15, true}, {0, 1, 0, false}, {0, 1, 4, false},
                 {0, 1, 6, false}, {0, 0, 5, false}, {1, 1, 5, false}, {1, 1, 10, false}};
    for (const Case& c : cases)
        EXPECT_EQ(NativeRateUsHandler::PromptDue(c.rated, c.check, c.games), c.due) << c.rated << c.check << c.games;
}

struct RatingTest : AdultPopupsFixture {
    std::shared_ptr<engine::LocalReview> review;
    void SetUp() override {
        // The local review service is installed before the base set-up, so it is already in place
        // for whatever the app does while starting. The shared pointer is kept so that tests can
        // script errors and close the card.
        review = std::make_shared<engine::LocalReview>();
        engine::ReviewService::Set(review);
        AdultPopupsFixture::SetUp();
    }
    void TearDown() override {
        engine::ReviewService::Set(nullptr);
        AdultPopupsFixture::TearDown();
    }
    KidsAppPlugin::RateUsHandler* popup() { return app->rateUsHandler(); }
    RateUsStarsManager* stars() { return popup()->rateUsPopUp->GetComponentInChildren<RateUsStarsManager>(true); }
    // Indexes count from zero, so star(2) is the third star; at() throws on an index outside the
    // row.
    RateUsStarHandler* star(int i) { return stars()->_stars.at(i)->gameObject()->GetComponent<RateUsStarHandler>(); }
    void PlayGames(int n) {
        for (int i = 0; i < n; ++i) NativeRateUsHandler::NotifyGameComplete();
    }
    // Plays up to the next prompt and opens it.
    void Prompt() {
        // Five games reach the next multiple of five only if the count already stands on one.
        // Repeated calls in one test therefore open at 5, 10 and 15, provided no stray games are
        // played in between.
        PlayGames(5);
        NativeRateUsHandler::TryRating();
        Seconds(0.6f);
        ASSERT_TRUE(popup()->IsShowing());
    }
    void Click(int i) {
        engine::ui::PointerEventData e;
        // The enter comes before the click, as it would with a finger, so the row is lit up to
        // star i when the choice is made.
        star(i)->OnPointerEnter(e);
        star(i)->OnPointerClick(e);
    }
};

// TryRating runs after each of the 16 games, yet the popup opens at 5, 10 and 15. The second call
// at a prompted game shows that one finished game can't prompt twice.
TEST_F(RatingTest, PromptsAtFiveTenAndFifteenGamesOnlyOnTheNextReveal) {
    std::vector<int> shownAt;
    for (int game = 1; game <= 16; ++game) {
        PlayGames(1);
        NativeRateUsHandler::TryRating();
        if (popup()->IsShowing()) {
            shownAt.push_back(game);
            NativeRateUsHandler::TryRating(); // a second category screen without a game: nothing new
            popup()->ToggleLocalRateUs(false);
        }
        Seconds(0.6f);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{5, 10, 15}));
    // A stored 0 here is the check value for which PromptDue answers no; the fallback of -1 would
    // expose a key that was never written.
    EXPECT_EQ(Settings::GetInt(NativeRateUsHandler::kCheckRating, -1), 0);
    EXPECT_TRUE(Settings::HasKey(NativeRateUsHandler::kRateUsCounter));
}

// Reaching five games opens nothing by itself, and the sixth game makes that chance lapse.
TEST_F(RatingTest, NoPromptOnceRatedAndNoneWithoutACategoryReveal) {
    PlayGames(5);
    Seconds(0.6f);
    EXPECT_FALSE(popup()->IsShowing());
    PlayGames(1); // 6: the count has moved past the multiple
    NativeRateUsHandler::TryRating();
    EXPECT_FALSE(popup()->IsShowing());

    NativeRateUsHandler::SetAlreadyRated();
    // Four more games bring the count from 6 to 10, a multiple of five, so the rated flag alone
    // holds the prompt back.
    PlayGames(4);
    NativeRateUsHandler::TryRating();
    EXPECT_FALSE(popup()->IsShowing());
}

TEST_F(RatingTest, SlidingLightsStarsUpToTheFingerAndLowStarsOpenFeedback) {
    Prompt();
    engine::ui::PointerEventData e;
    EXPECT_EQ(stars()->LitStars(), (std::vector<bool>{false, false, false, false, false}));
    for (int i = 0; i < 4; ++i) star(i)->OnPointerEnter(e);
    EXPECT_EQ(stars()->LitStars(), (std::vector<bool>{true, true, true, true, false}));
    // Entering a star moves pointerPress to it. A finger that went down on the first star and
    // lifts on the fourth then clicks the fourth, which the finger tests below rely on.
    EXPECT_EQ(e.pointerPress.get(), star(3)->gameObject());
    // Leaving one star darkens the whole row, not just that star.
    star(3)->OnPointerExit(e);
    EXPECT_EQ(stars()->LitStars(), (std::vector<bool>{false, false, false, false, false}));

    // The third star is the highest that leads to feedback. The click sets isStarsSet, after which
    // entering the fifth star still leaves three lit.
    Click(2);
    EXPECT_TRUE(stars()->feedbackPanel->activeSelf());
    EXPECT_TRUE(stars()->isStarsSet);
    star(4)->OnPointerEnter(e); // the row is frozen now
    EXPECT_EQ(stars()->LitStars(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(popup()->IsShowing());
}

TEST_F(RatingTest, HighStarsReachTheReviewOnlyPastTheGate) {
    Prompt();
    Click(3);
    EXPECT_FALSE(popup()->IsShowing());
    EXPECT_TRUE(gate()->IsShowing());
    EXPECT_EQ(Settings::GetInt(NativeRateUsHandler::kRateUsCounter, 0), 0) << "nothing happens before the gate is passed";
    int closed = 0;
    // The event is reached through a static call and the listener captures a local by reference,
    // so it has to be removed before the test returns.
    const int listener = InAppReview::OnInAppReviewClosed().Add([&] { ++closed; });
    PassGate();
    EXPECT_EQ(Settings::GetInt(NativeRateUsHandler::kRateUsCounter, 0), 1);
    // The card, and later the closed event, arrive over the following frames rather than inside
    // the call.
    Frames(3);
    EXPECT_TRUE(review->CardShowing());
    review->CloseCard(5);
    Frames(3);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Links().empty());
    InAppReview::OnInAppReviewClosed().Remove(listener);
}

// An answer the gate refuses must leave no trace: the review counter stays 0, no card appears and
// no link opens.
TEST_F(RatingTest, AChildAtTheGateOpensNothing) {
    Prompt();
    Click(4);
    Seconds(0.6f);
    Type("2020");
    Seconds(2.f);
    EXPECT_EQ(Settings::GetInt(NativeRateUsHandler::kRateUsCounter, 0), 0);
    EXPECT_FALSE(review->CardShowing());
    EXPECT_TRUE(Links().empty());
}

TEST_F(RatingTest, AfterTwoReviewsHighStarsOpenTheStoreAndPromptsEnd) {
    // Presets the counter as if two reviews had already been asked for. The fourth star then opens
    // the store link instead of the card and stores the rated flag.
    Settings::SetInt(NativeRateUsHandler::kRateUsCounter, 2);
    Prompt();
    Click(3);
    PassGate();
    ASSERT_EQ(Links().size(), 1u);
    EXPECT_NE(Links()[0].find("/store/apps/details?id="), std::string::npos);
    EXPECT_EQ(Settings::GetInt(NativeRateUsHandler::kAlreadyRated, 0), 1);
    EXPECT_FALSE(popup()->IsShowing());
    // The count goes from 5 to 10, which would be due if the rated flag weren't set.
    PlayGames(5);
    NativeRateUsHandler::TryRating();
    EXPECT_FALSE(popup()->IsShowing());
}

// Three prompts run in one test, at 5, 10 and 15 games. The opened links are cleared between them,
// so a size of 1 refers to the latest action alone.
TEST_F(RatingTest, FeedbackSupportAndTheRateButtonAreGated) {
    Prompt();
    Click(1);
    stars()->OnSupportClicked();
    EXPECT_FALSE(stars()->feedbackPanel->activeSelf());
    EXPECT_TRUE(gate()->IsShowing());
    PassGate();
    ASSERT_EQ(Links().size(), 1u);
    // rfind with start position 0 can match only at the front, so this checks that the link begins
    // with mailto.
    EXPECT_EQ(Links()[0].rfind("mailto:", 0), 0u);

    engine::Links::ClearOpenedInHeadless();
    Prompt();
    popup()->OnFeedbackClicked();
    EXPECT_TRUE(Links().empty());
    PassGate();
    EXPECT_EQ(Links().size(), 1u);

    engine::Links::ClearOpenedInHeadless();
    Prompt();
    popup()->OnRateUsClicked();
    EXPECT_TRUE(Links().empty());
    // Pressing the rate button isn't enough to count as rated; the flag changes from 0 to 1 after
    // the gate is passed.
    EXPECT_EQ(Settings::GetInt(NativeRateUsHandler::kAlreadyRated, 0), 0);
    PassGate();
    EXPECT_EQ(Links().size(), 1u);
    EXPECT_EQ(Settings::GetInt(NativeRateUsHandler::kAlreadyRated, 0), 1);
}

// A request that fails still raises the closed event exactly once, so code that waits for it goes
// on although no card was shown.
TEST_F(RatingTest, AFailedReviewRequestOnlyTellsItClosed) {
    review->SetRequestError(engine::ReviewErrorCode::StoreNotFound);
    int closed = 0;
    const int listener = InAppReview::OnInAppReviewClosed().Add([&] { ++closed; });
    app->OpenNativeRateUs();
    Frames(5);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(review->CardShowing());
    InAppReview::OnInAppReviewClosed().Remove(listener);
}

TEST_F(RatingTest, BackKeyClosesThePrompt) {
    Prompt();
    Back();
    Seconds(0.6f);
    EXPECT_FALSE(popup()->IsShowing());
    EXPECT_FALSE(popup()->rateUsPopUp->activeSelf());
}

} // namespace

namespace {

// Drives the stars through injected touches, so hit testing, enter and exit events and the click
// on release all take part.
struct RatingByFingerTest : RatingTest {
    engine::Vec2 ScreenOfStar(int i) {
        auto* image = stars()->_stars.at(i).get();
        engine::Vec3 corners[4];
        image->rectTransform()->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre of the star.
        const engine::Vec3 mid = (corners[0] + corners[2]) * 0.5f;
        return engine::ui::UiWorldToScreen(image->canvas(), mid);
    }
    // Presses on the first star, slides to `last` and lifts the finger there.
    void Slide(int last) {
        engine::Input::InjectPointer(0, engine::TouchPhase::Began, ScreenOfStar(0));
        // One frame per injected position lets the star under the finger receive its enter event
        // before the finger moves on.
        Frames(1);
        for (int i = 1; i <= last; ++i) {
            engine::Input::InjectPointer(0, engine::TouchPhase::Moved, ScreenOfStar(i));
            Frames(1);
        }
        // The row is copied before the finger lifts, because the release counts as a click and may
        // close the popup.
        lit = stars()->LitStars();
        engine::Input::InjectPointer(0, engine::TouchPhase::Ended, ScreenOfStar(last));
        Frames(2);
    }
    std::vector<bool> lit;
};

TEST_F(RatingByFingerTest, LiftingOnTheThirdStarAsksForFeedback) {
    Prompt();
    Slide(2);
    EXPECT_EQ(lit, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(stars()->feedbackPanel->activeSelf());
    EXPECT_FALSE(gate()->IsShowing());
}

// Together with the test above this fixes the border: index 2 opens feedback, index 3 goes to the
// gate.
TEST_F(RatingByFingerTest, LiftingOnTheFourthStarGoesToTheGate) {
    Prompt();
    Slide(3);
    EXPECT_EQ(lit, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_FALSE(stars()->feedbackPanel->activeSelf());
    EXPECT_TRUE(gate()->IsShowing());
}

} // namespace
