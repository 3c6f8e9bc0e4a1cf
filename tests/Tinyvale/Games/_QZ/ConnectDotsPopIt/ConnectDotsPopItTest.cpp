/*
 * Drives the connect-the-dots game frame by frame and checks how one picture gives way to the
 * next. The fixture instantiates the registered template and finds the handler below its root.
 * Tests then act through button events or by raising the current picture's own completion events,
 * let engine time pass, and read the handler's counters and children. Requests that overlap, from
 * a button, a direct call or the automatic advance, have to end in a single change.
 */
#include <gtest/gtest.h>

#include <string>

#include "Tinyvale/Games/_QZ/ConnectDotsPopIt/ConnectDotsPopItGame.h"
#include "Tinyvale/Games/_QZ/ConnectDotsPopIt/ConnectTheDotsPopItGameHandler.h"
#include "Tinyvale/Games/_QZ/ConnectDotsPopIt/ConnectTheDotsPopItObject.h"
#include "core/PluginManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace _QZ::Games::ConnectDotsPopIt::Scripts;

struct ConnectDotsTest : frameworktest::FrameworkFixture {
    ConnectTheDotsPopItGameHandler* game = nullptr;
    engine::GameObject* root = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterConnectDotsPopIt();
        root = engine::Instantiate(kConnectDotsTemplate);
        ASSERT_NE(root, nullptr);
        game = root->GetComponentInChildren<ConnectTheDotsPopItGameHandler>();
        ASSERT_NE(game, nullptr);
        // The first picture slides in during this time, so tests start with it at rest; the first
        // test reads its position straight away.
        Run(1.6f);
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    ConnectTheDotsPopItObject* Picture() { return game->currentPicture()->GetComponent<ConnectTheDotsPopItObject>(); }
    std::string Shown() { return game->currentPicture() ? game->currentPicture()->name : ""; }
    std::string Named(int i) { return ConnectDotsPictures()[static_cast<size_t>(i)] + "(Clone)"; }
    // A picture that was replaced but not removed would make this 2, which the shown name alone
    // would not reveal.
    int Pictures() {
        int n = 0;
        for (int i = 0; i < game->transform()->childCount(); ++i)
            n += game->transform()->GetChild(i)->GetComponent<ConnectTheDotsPopItObject>() != nullptr;
        return n;
    }
    // Invoke() is called on the event itself, so the interactable check has to be made here for a
    // disabled button to ignore the press. The frame is stepped in both cases.
    void Click(const engine::Ref<engine::ui::Button>& b) {
        if (b->interactable) b->onClick.Invoke();
        engine->Step(apptest::kFrame);
    }
    // The picture's dots joined and every bubble popped.
    void Finish() {
        Picture()->OnAllDotsConnected();
        Picture()->popItObject->onCompletePopping.Invoke();
    }
};

TEST_F(ConnectDotsTest, TheFirstPictureSlidesInBelowTheOriginAndTheArrowsWrap) {
    EXPECT_EQ(Shown(), Named(0));
    engine::Vec3 at = game->currentPicture()->transform()->position();
    EXPECT_NEAR(at.x, 0, 1e-3f);
    // The height is measured from the handler, which need not sit at zero.
    EXPECT_NEAR(at.y, game->transform()->position().y - 2.5f, 1e-3f);
    // Going back from picture 0 gives 4, and going forward from 4 gives 0 again.
    Click(game->previousButton);
    Run(2.7f);
    EXPECT_EQ(Shown(), Named(4));
    Click(game->nextButton);
    Run(2.7f);
    EXPECT_EQ(Shown(), Named(0));
    EXPECT_EQ(Pictures(), 1);
}

TEST_F(ConnectDotsTest, TwoQuickNextsChangeThePictureOnce) {
    int before = game->picturesLoaded();
    Click(game->nextButton);
    EXPECT_FALSE(game->nextButton->interactable);
    game->OnNextClick(); // even a call that bypasses the button
    Click(game->nextButton);
    Run(2.7f);
    // Three requests were made above, yet the count may rise by one. It is compared with the value
    // at the start because the first picture may already be counted.
    EXPECT_EQ(game->picturesLoaded(), before + 1);
    EXPECT_EQ(Shown(), Named(1));
    EXPECT_EQ(Pictures(), 1);
    EXPECT_TRUE(game->nextButton->interactable);
}

TEST_F(ConnectDotsTest, AnAutomaticAdvanceAndANextPressGiveOnePictureAndTheFinishRunsOnce) {
    int before = game->picturesLoaded();
    Finish();
    EXPECT_TRUE(Picture()->finished());
    // The pop-it's completion and the bound event both lead to the finish: it runs once.
    Picture()->onPoppingComplete.Invoke();
    Run(1.7f); // the final animation ends: the next picture is on its way
    // If the advance has already disabled the button, this press just steps a frame; if not, it
    // must still not add a second change.
    Click(game->nextButton);
    Run(2.7f);
    EXPECT_EQ(game->picturesLoaded(), before + 1);
    EXPECT_EQ(Shown(), Named(1));
    EXPECT_EQ(Pictures(), 1);
}

TEST_F(ConnectDotsTest, ThePictureSaysItsNameASecondAfterTheLastBubble) {
    Picture()->OnAllDotsConnected();
    // This gap shows what the delay is measured from. Counted from the joined dots, the name would
    // come 0.4 s into the next run; counted from the last bubble, it is still silent at 0.9 s and
    // spoken by 1.1 s.
    Run(0.6f);
    Picture()->popItObject->onCompletePopping.Invoke();
    EXPECT_EQ(game->namesSpoken(), 0);
    Run(0.9f);
    EXPECT_EQ(game->namesSpoken(), 0);
    Run(0.2f);
    EXPECT_EQ(game->namesSpoken(), 1);
}

} // namespace
