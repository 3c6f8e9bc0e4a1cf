/*
 * Plays the join-the-dots game through its own objects and simulated presses, on a small screen
 * and with pictures a test can choose. Open builds the game from its template and runs one frame,
 * Picture then gives the picture now shown, and Enter waits out its entry, after which the second
 * dot takes taps. The last dot brings the final balloon, whose pop or rise moves the game on to
 * the next picture. Time is simulated, so Seconds and Frames decide how far a slide or a float has
 * got when a check runs.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/Floatsy2/DotConnect/JoinTheDots.h"
#include "Tinyvale/Games/Floatsy2/DotConnect/JoinTheDotsGame.h"
#include "engine/assets/DotPictures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/Selectable.h"
#include "support/FrameworkFixture.h"

using namespace Tinyvale::Games::Floatsy2::DotConnect;
using namespace Tinyvale::Games::Floatsy2::DotConnect::Scripts;

namespace {

struct JoinTheDotsTest : frameworktest::FrameworkFixture {
    engine::GameObject* root = nullptr;
    JoinTheDotsManager* game = nullptr;

    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        RegisterJoinTheDots();
        engine::Templates::Register("JoinTheDotsTest_OneDot",
                                    [](engine::GameObject& r) { BuildDotPicture(r, {{0, 0}}, true, "⭐"); });
    }
    // Puts the resolution back, since it is set through a static call and would otherwise carry
    // over into later tests in the same process.
    void TearDown() override {
        engine::Screen::SetResolution(1280, 720);
        FrameworkFixture::TearDown();
    }
    // An empty list keeps the template's own pictures. A given list has to replace them before the
    // first frame, because that frame starts the game and builds the picture at index 0.
    void Open(std::vector<std::string> pictures = {}) {
        root = engine::Instantiate(kTemplate);
        game = root->GetComponent<JoinTheDotsManager>();
        if (!pictures.empty()) game->_objectTemplates = std::move(pictures);
        Frames(1);
    }
    JoinTheDotsObject* Picture() { return game->currentGame ? game->currentGame->GetComponent<JoinTheDotsObject>() : nullptr; }
    // The picture's entry: a second's wait and half a second of growing.
    void Enter() { Seconds(1.6f); }
};

TEST_F(JoinTheDotsTest, DotsArePoppedInOrderAndEachDrawsItsLinePiece) {
    Open();
    auto* picture = Picture();
    ASSERT_NE(picture, nullptr);
    const int n = static_cast<int>(picture->dotBalloons.size());
    EXPECT_EQ(n, static_cast<int>(engine::DotPictures()[0].points.size()));
    Enter();
    // The first dot popped by itself: its line shows and the second is the one to tap.
    EXPECT_FALSE(picture->dotBalloons[0]->gameObject()->activeSelf());
    EXPECT_TRUE(picture->lines[0]->activeSelf());
    EXPECT_EQ(picture->currentDotBalloon, 1);
    EXPECT_TRUE(picture->dotBalloons[1]->tappable());
    EXPECT_FALSE(picture->dotBalloons[2]->tappable());
    // A press on a dot that is not yet active does nothing.
    auto* later = picture->dotBalloons[3].get();
    Press(later->transform()->position());
    Release(later->transform()->position());
    EXPECT_TRUE(later->gameObject()->activeSelf());
    EXPECT_EQ(picture->currentDotBalloon, 1);
    for (int k = 1; k < n; ++k) {
        auto* dot = picture->dotBalloons[k].get();
        engine::Vec3 at = dot->transform()->position();
        Press(at);
        Release(at);
        EXPECT_FALSE(dot->gameObject()->activeSelf()) << k;
        if (k < n - 1) EXPECT_TRUE(picture->lines[k]->activeSelf()) << k;
    }
    EXPECT_TRUE(picture->finished());
    EXPECT_TRUE(picture->finalBalloon->activeSelf());
    for (auto& line : picture->lines) EXPECT_FALSE(line->activeSelf());
}

TEST_F(JoinTheDotsTest, AOneDotPictureEndsOnItsEntry) {
    Open({"JoinTheDotsTest_OneDot"});
    Enter();
    auto* picture = Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->finished());
    EXPECT_TRUE(picture->finalBalloon->activeSelf());
}

TEST_F(JoinTheDotsTest, PagingWrapsBothWaysOneStepAtATime) {
    Open();
    const int n = static_cast<int>(game->_objectTemplates.size());
    Enter();
    game->previousButton->onClick.Invoke();
    EXPECT_TRUE(game->sliding());
    EXPECT_FALSE(game->nextButton->interactable);
    // Called directly, past the disabled button, so that the handler itself has to refuse the
    // second step. Stepping back from index 0 wraps to n - 1, and the index must still be there
    // after the slide.
    game->OnNextClick(); // mid-slide: ignored
    Seconds(1.1f);
    EXPECT_FALSE(game->sliding());
    EXPECT_EQ(game->PictureIndex(), n - 1);
    EXPECT_EQ(game->currentGame->name, game->_objectTemplates[n - 1] + "(Clone)");
    EXPECT_TRUE(game->nextButton->interactable);
    game->OnNextClick();
    Seconds(1.1f);
    EXPECT_EQ(game->PictureIndex(), 0);
}

TEST_F(JoinTheDotsTest, TheFinalPopAndTheRopeEndTogetherAreOneStep) {
    // Three pictures tell the outcomes apart: one step gives index 1, while two would give 2.
    Open({"JoinTheDotsTest_OneDot", "JoinTheDots_Star", "JoinTheDots_Heart"});
    Enter();
    auto* picture = Picture();
    ASSERT_TRUE(picture->finished());
    auto* fb = picture->finalBalloon.get();
    auto* rope = fb->GetComponentInChildren<RopeEndConnectTheDots>();
    ASSERT_NE(rope, nullptr);
    fb->GetComponent<FinalBalloonHandler>()->Pop();
    // The sky edge reaching the rope in the same moment: no second step.
    engine::GameObject* sky = nullptr;
    for (auto* c : root->GetComponentsInChildren<engine::Collider2D>())
        if (c->gameObject()->tag == RopeEndConnectTheDots::kSkyTag) sky = c->gameObject();
    ASSERT_NE(sky, nullptr);
    rope->OnTriggerEnter2D(sky->GetComponent<engine::Collider2D>());
    Seconds(1.1f);
    EXPECT_EQ(game->PictureIndex(), 1);
}

TEST_F(JoinTheDotsTest, AFloatingBalloonsRopeReachingTheSkyBringsTheNextPicture) {
    Open({"JoinTheDotsTest_OneDot", "JoinTheDots_Star"});
    Enter();
    auto* fb = Picture()->finalBalloon.get();
    engine::Ref<engine::GameObject> first(game->currentGame.get());
    Seconds(22); // it rises until its rope end meets the top of the view
    EXPECT_EQ(game->PictureIndex(), 1);
    EXPECT_FALSE(first);
    (void)fb;
}

TEST_F(JoinTheDotsTest, TheGameIsBuiltOnceThoughStartedTwice) {
    Open();
    game->StartGame(); // the screen's reveal after the first frame
    Frames(2);
    EXPECT_EQ(game->picturesBuilt(), 1);
}

TEST_F(JoinTheDotsTest, LeavingMidSlideIsClean) {
    Open();
    Enter();
    game->OnNextClick();
    Seconds(0.5f);
    // The slide is cut off halfway. The second that follows gives anything left over from it time
    // to run against the destroyed game.
    engine::Destroy(root);
    Seconds(1);
    EXPECT_EQ(JoinTheDotsManager::Instance(), nullptr);
}

} // namespace
