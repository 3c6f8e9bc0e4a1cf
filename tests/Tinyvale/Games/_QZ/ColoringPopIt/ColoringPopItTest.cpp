/*
 * Tests a carousel of five pictures whose bubbles are first coloured and then popped. The fixture
 * creates the game and waits for the first picture, and helpers find the current picture, its
 * bubbles and the number of pictures alive. Touches go through simulated presses, while the
 * buttons are invoked directly. The tick button first ends the colouring of a picture and on a
 * second press moves on to the next one, so the tests wait between steps for the buttons to unlock
 * and the animations to finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tinyvale/Games/PopIt/Common/PopHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopSetHandler.h"
#include "Tinyvale/Games/_QZ/ColoringPopIt/ColoringPopItGame.h"
#include "Tinyvale/Games/_QZ/ColoringPopIt/ColoringPopItGameHandler.h"
#include "Tinyvale/Games/_QZ/ColoringPopIt/ColoringPopItObject.h"
#include "core/PluginManager.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "support/FrameworkFixture.h"

namespace {

using _QZ::Games::ColoringPopIt::Scripts::ColoringPopItGameHandler;
using _QZ::Games::ColoringPopIt::Scripts::ColoringPopItObject;
using PopItGames::Common::Scripts::PopHandler;

struct ColoringPopItTest : frameworktest::FrameworkFixture {
    ColoringPopItGameHandler* game = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        _QZ::Games::ColoringPopIt::Scripts::RegisterColoringPopIt();
        auto* root = engine::Instantiate(_QZ::Games::ColoringPopIt::Scripts::kColoringPopItTemplate);
        ASSERT_NE(root, nullptr);
        game = root->GetComponent<ColoringPopItGameHandler>();
        ASSERT_NE(game, nullptr);
        Settle();
    }
    void Settle(float s = 1.3f) { engine->RunFor(s, apptest::kFrame); }
    ColoringPopItObject* Picture() { return game->currentObject(); }
    // Gives an empty name while no picture is present, so a comparison fails cleanly instead of
    // following a null pointer.
    std::string Shown() {
        auto* p = Picture();
        return p ? p->gameObject()->name : "";
    }
    // Instantiated objects carry the template's name with this suffix.
    std::string Named(int i) { return _QZ::Games::ColoringPopIt::Scripts::ColoringPopItPictures()[static_cast<size_t>(i)] + "(Clone)"; }
    std::vector<PopHandler*> Bubbles() { return Picture()->popItObject->GetComponentsInChildren<PopHandler>(); }
    // Counts the pictures under the parent and not just the current one, so an old picture left
    // behind by a change shows up as 2.
    int PictureCount() {
        int n = 0;
        for (int i = 0; i < game->coloringTemplateParent->childCount(); ++i)
            n += game->coloringTemplateParent->GetChild(i)->GetComponent<ColoringPopItObject>() != nullptr;
        return n;
    }
    void Tap(engine::Vec3 p) {
        Press(p);
        Release(p);
    }
    // Invoking the event skips the touch path, so the button's state is asserted by hand first.
    // One frame then lets the press take effect.
    void Click(const engine::Ref<engine::ui::Button>& b) {
        ASSERT_TRUE(b->interactable);
        b->onClick.Invoke();
        engine->Step(apptest::kFrame);
    }
};

TEST_F(ColoringPopItTest, TheCarouselIsARingBothWays) {
    ASSERT_EQ(_QZ::Games::ColoringPopIt::Scripts::ColoringPopItPictures().size(), 5u);
    EXPECT_EQ(Shown(), Named(0));
    struct Step {
        int delta;
        int shows;
    } steps[] = {{-1, 4}, {+1, 0}, {-1, 4}, {-1, 3}, {+1, 4}, {+1, 0}, {+1, 1}};
    // The steps wrap at both ends: from 0 back to 4, on to 0, back through 4 to 3, then forward
    // through 4 and 0 to 1.
    for (const auto& s : steps) {
        Click(s.delta > 0 ? game->nextButton : game->previousButton);
        // Until one frame after the new picture exists, the buttons take no further press.
        EXPECT_FALSE(game->nextButton->interactable);
        EXPECT_FALSE(game->tickButton->interactable);
        Settle();
        EXPECT_EQ(Shown(), Named(s.shows));
        EXPECT_EQ(PictureCount(), 1);
    }
}

TEST_F(ColoringPopItTest, APressColoursTheBubbleUnderItAndTheColourCarriesToTheNextPicture) {
    game->colorHolders[3].colorButton->onClick.Invoke();
    engine::Color green = game->colorHolders[3].buttonImage->color;
    auto bubbles = Bubbles();
    ASSERT_FALSE(bubbles.empty());
    PopHandler* target = bubbles[bubbles.size() / 2];
    Tap(target->transform()->position());
    int coloured = 0;
    for (auto* b : bubbles) {
        // Red, green and blue are compared but not alpha, so a difference in transparency does not
        // matter.
        engine::Color c = b->GetComponent<engine::SpriteRenderer>()->color;
        if (c.r == green.r && c.g == green.g && c.b == green.b) ++coloured;
    }
    EXPECT_EQ(coloured, 1);
    EXPECT_EQ(target->GetComponent<engine::SpriteRenderer>()->color.g, green.g);
    EXPECT_EQ(Picture()->popItObject->currentPopCount(), 0); // colouring pops nothing
    Click(game->nextButton);
    Settle(1.2f);
    EXPECT_EQ(Shown(), Named(1));
    // The new picture has taken over the chosen colour without another press on a colour button.
    EXPECT_EQ(Picture()->_currentColor.g, green.g);
    EXPECT_EQ(game->currentColor().g, green.g);
}

TEST_F(ColoringPopItTest, APressOnTwoOverlappingBubblesColoursOnlyOne) {
    auto bubbles = Bubbles();
    ASSERT_GE(bubbles.size(), 2u);
    // Lay the second bubble over the first.
    bubbles[1]->transform()->SetPosition(bubbles[0]->transform()->position());
    // One frame passes so that the moved bubble is in its new place when the press is resolved.
    engine->Step(apptest::kFrame);
    game->colorHolders[5].colorButton->onClick.Invoke();
    Tap(bubbles[0]->transform()->position());
    engine::Color blue = game->colorHolders[5].buttonImage->color;
    int coloured = 0;
    // Each comparison adds 0 or 1, and the sum must be 1 whichever of the two bubbles took the
    // press.
    for (auto* b : {bubbles[0], bubbles[1]}) coloured += b->GetComponent<engine::SpriteRenderer>()->color.b == blue.b;
    EXPECT_EQ(coloured, 1);
}

TEST_F(ColoringPopItTest, WhileColouringBubblesDoNotPopAndAfterTheTickTheyDoAndFlipBackKeepingTheirColours) {
    // These pointers stay in use to the end of the test, since the picture flips back in place and
    // is not replaced.
    auto bubbles = Bubbles();
    game->colorHolders[0].colorButton->onClick.Invoke();
    engine::Color red = game->colorHolders[0].buttonImage->color;
    Tap(bubbles[0]->transform()->position());
    Click(game->tickButton);
    EXPECT_FALSE(Picture()->IsInColoringState);
    Settle(0.6f); // the picture has dropped into place
    // A finger dragged along a row pops every bubble on its way.
    auto row = Picture()->popItObject->transform()->GetChild(1)->GetComponent<PopItGames::Common::Scripts::PopSetHandler>()->pops();
    ASSERT_GE(row.size(), 3u);
    // The drag starts and ends 2 units outside the row, so the first bubble is popped by the
    // finger passing over it and not by the initial press.
    engine::Vec3 left = row.front()->transform()->position() - engine::Vec3{2, 0, 0};
    Drag(left, row.back()->transform()->position() + engine::Vec3{2, 0, 0}, 40);
    for (auto& b : row) EXPECT_TRUE(b->_isPopped);
    int popped = 0;
    // Bubbles already popped by the drag are left alone. One tap for each of the others may still
    // miss a single bubble where two overlap, hence the allowance of one below.
    for (auto* b : bubbles) {
        if (!b->_isPopped) Tap(b->transform()->position());
        popped += b->_isPopped;
    }
    EXPECT_GE(popped, static_cast<int>(bubbles.size()) - 1);
    // A bubble missed by a tap (an overlap) is popped by a press of its own.
    for (auto* b : bubbles)
        if (!b->_isPopped) Tap(b->transform()->position());
    // IsTouchEnabled tells whether the touch block is on.
    EXPECT_TRUE(Picture()->flipping());
    // Touches are blocked from the moment the last bubble pops until the flip is over.
    EXPECT_TRUE(app->IsTouchEnabled());
    // After 0.4 s the flip is under way and the picture is smaller. At 0.6 s it is back to full
    // size, with its bubbles raised and their colours kept.
    Settle(0.4f);
    EXPECT_LT(Picture()->transform()->lossyScale().x, Picture()->initialScale().x);
    Settle(0.2f);
    EXPECT_FALSE(Picture()->flipping());
    EXPECT_FALSE(app->IsTouchEnabled());
    EXPECT_NEAR(Picture()->transform()->lossyScale().x, Picture()->initialScale().x, 1e-3f);
    for (auto* b : bubbles) EXPECT_FALSE(b->_isPopped);
    EXPECT_EQ(bubbles[0]->GetComponent<engine::SpriteRenderer>()->color.r, red.r);
    EXPECT_EQ(bubbles[0]->GetComponent<engine::SpriteRenderer>()->color.g, red.g);
}

TEST_F(ColoringPopItTest, TwoTicksInHalfASecondMakeOneStep) {
    Click(game->tickButton); // colouring done
    Settle(0.3f);
    Click(game->tickButton); // celebrate
    EXPECT_FALSE(game->tickButton->interactable);
    // A second tick inside the half second, however it arrives, starts nothing.
    game->OnTickClick();
    // The handler and the button event are both tried, because a locked button alone would not
    // stop a direct call.
    game->tickButton->onClick.Invoke();
    Settle(0.3f);
    // About 0.3 s after the accepted tick, this is still inside the half second.
    game->OnTickClick();
    Settle(2.f);
    // Had any of the three extra ticks counted, the game would have moved past index 1 or left a
    // second picture behind.
    EXPECT_EQ(game->currentIndex(), 1);
    EXPECT_EQ(Shown(), Named(1));
    EXPECT_EQ(PictureCount(), 1);
    EXPECT_TRUE(game->tickButton->interactable);
}

} // namespace
