/*
 * Checks the toy chooser: one toy visible at a time, its button outlined in the strip and the
 * panel tinted in the toy's colour. Arrows and strip buttons both start a transition, so tests
 * call Settle before they read the result. The helpers read the screen's own transforms and
 * colours, which ties them to the order of its children: toy k, button k and panel colour k belong
 * together.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/PopIt/PopItToys/PopItGameHandler.h"
#include "Tinyvale/Games/PopIt/PopItToys/PopItToysGame.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "support/FrameworkFixture.h"

namespace {

using PopItGames::Common::Scripts::PopItGameHandler;

struct PopItScreenTest : frameworktest::FrameworkFixture {
    PopItGameHandler* screen = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        PopItGames::Common::Scripts::RegisterPopItToysGame();
        auto* root = engine::Instantiate(PopItGames::Common::Scripts::kPopItToysTemplate);
        ASSERT_NE(root, nullptr);
        screen = root->GetComponent<PopItGameHandler>();
        engine->RunFrames(2, apptest::kFrame);
    }
    int Toys() { return screen->_toysParentTransform->childCount(); }
    // Gives the index of the active toy only if there is exactly one. With none, or with toys 0
    // and 3 both active, it gives -2, which matches no real index.
    int Shown() {
        int shown = -1, count = 0;
        for (int i = 0; i < Toys(); ++i)
            if (screen->_toysParentTransform->GetChild(i)->gameObject()->activeSelf()) shown = i, ++count;
        return count == 1 ? shown : -2;
    }
    bool Outlined(int k) { return screen->_contentRect->GetChild(k)->Find("Outline")->gameObject()->activeSelf(); }
    void Settle() { engine->RunFor(1.2f, apptest::kFrame); }
    void ExpectPanelColourOf(int k) {
        engine::Color want = screen->_panelColors[k], got = screen->_selectionPanelImg->color;
        EXPECT_NEAR(got.r, want.r, 1e-3f);
        EXPECT_NEAR(got.g, want.g, 1e-3f);
        EXPECT_NEAR(got.b, want.b, 1e-3f);
    }
};

TEST_F(PopItScreenTest, StartsOnTheFirstToyWithItsButtonOutlinedAndNoCircle) {
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(Outlined(0));
    for (int k = 1; k < Toys(); ++k) EXPECT_FALSE(Outlined(k));
    ExpectPanelColourOf(0);
    // A panel of zero width shows nothing, so this stands for the absence of the circle.
    EXPECT_EQ(screen->_transitionPanel->localScale().x, 0);
}

TEST_F(PopItScreenTest, ArrowsWrapAroundAndButtonsChooseTheirToy) {
    int last = Toys() - 1;
    screen->GetPreviousToy();
    Settle();
    EXPECT_EQ(Shown(), last);
    ExpectPanelColourOf(last);
    // The strip outlines the toy the arrow brought, and only it.
    EXPECT_TRUE(Outlined(last));
    EXPECT_FALSE(Outlined(0));
    screen->GetNextToy();
    Settle();
    EXPECT_EQ(Shown(), 0);
    // Invoking the click directly skips hit testing, so it works wherever the button lies in the
    // strip.
    screen->_contentRect->GetChild(3)->gameObject()->GetComponent<engine::ui::Button>()->onClick.Invoke();
    // Touch is blocked from the click to the end of the shrink.
    EXPECT_TRUE(app->IsTouchEnabled());
    Settle();
    EXPECT_FALSE(app->IsTouchEnabled());
    EXPECT_EQ(Shown(), 3);
    EXPECT_TRUE(Outlined(3));
    EXPECT_FALSE(Outlined(0));
    // The arrow goes on from the toy that the button chose, 3 to 4, which shows that both ways of
    // choosing share one position.
    screen->GetNextToy();
    Settle();
    EXPECT_EQ(Shown(), 4);
    ExpectPanelColourOf(4);
    EXPECT_TRUE(Outlined(4));
    EXPECT_FALSE(Outlined(3));
}

} // namespace
