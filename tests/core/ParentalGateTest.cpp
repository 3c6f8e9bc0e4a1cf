/*
 * Checks the age rule behind the parental gate, then the gate itself by typing years on its
 * keypad. A fourth digit starts the check: touch is blocked, the slots are coloured, the gate
 * closes, and only then is the caller's callback run for an accepted year. The timed waits sample
 * the moments between those steps, so they depend on the gate's delays.
 */
#include <gtest/gtest.h>

#include "AdultPopupsFixture.h"
#include "core/ParentalGateHandler.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

using namespace apptest;
using KidsAppPlugin::GateAgeAccepted;
using KidsAppPlugin::ParseDob;

namespace {

TEST(GateAge, AdultsFromEighteenToAHundred) {
    const int now = 2026;
    // The current year is passed in, so the edges stay put: 2008 and 1926 are accepted, 2009 and
    // 1925 are not.
    struct Case {
        int year;
        bool accepted;
    } cases[] = {{now - 18, true},  {now - 17, false}, {now - 100, true}, {now - 101, false}, {now - 40, true},
                 {now, false},      {now + 1, false},  {0, false},        {9999, false}};
    for (const Case& c : cases) EXPECT_EQ(GateAgeAccepted(c.year, now), c.accepted) << c.year;
}

// Leading zeros are read as decimal, so "0042" gives 42, while one stray character or an empty
// text gives no value at all.
TEST(GateAge, OnlyWholeNumbersParse) {
    EXPECT_EQ(ParseDob("1990"), 1990);
    EXPECT_EQ(ParseDob("0042"), 42);
    EXPECT_FALSE(ParseDob("19_0"));
    EXPECT_FALSE(ParseDob(""));
    EXPECT_FALSE(ParseDob("19 0"));
}

using ParentalGateTest = AdultPopupsFixture;

TEST_F(ParentalGateTest, KeysAreNumberedOneToNineThenZeroAndSlotsStartEmpty) {
    const auto& keys = gate()->inputButtons();
    ASSERT_EQ(keys.size(), 10u);
    std::string labels;
    for (auto& k : keys) labels += k->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>()->GetText();
    EXPECT_EQ(labels, "1234567890");
    EXPECT_EQ(gate()->SlotTexts(), (std::vector<std::string>{"_", "_", "_", "_"}));
}

TEST_F(ParentalGateTest, AnAdultsYearGrantsAfterTheGateHasClosed) {
    int granted = 0;
    app->ShowParentalGate([&] { ++granted; });
    Seconds(0.6f);
    Type("20");
    EXPECT_EQ(gate()->SlotTexts(), (std::vector<std::string>{"2", "0", "_", "_"}));
    // IsTouchEnabled returns true while touch is blocked, so false here means that keys can still
    // be pressed.
    EXPECT_FALSE(app->IsTouchEnabled());
    Type("08"); // exactly 18 years old
    EXPECT_TRUE(app->IsTouchEnabled()) << "touch is blocked while the answer is checked";
    Type("1"); // swallowed
    EXPECT_EQ(gate()->SlotTexts(), (std::vector<std::string>{"2", "0", "0", "8"}));

    // The gate is still up 0.45 s after the last digit and gone by 0.55 s; the grant comes later,
    // by 1.05 s.
    Seconds(0.45f);
    EXPECT_TRUE(gate()->IsShowing());
    Seconds(0.1f);
    EXPECT_FALSE(gate()->IsShowing());
    EXPECT_EQ(granted, 0);
    Seconds(0.5f);
    EXPECT_EQ(granted, 1);
    Seconds(1.f);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(app->IsTouchEnabled());
    EXPECT_FALSE(gate()->parentalGate->activeSelf());
}

TEST_F(ParentalGateTest, SlotsTurnGreenForAnAdultAndRedOtherwise) {
    // With limits of 18 and 100 years, 1926 passing and 1925 failing fits only a current year of
    // 2026.
    struct Case {
        const char* year;
        engine::Color colour;
        int grants;
    } cases[] = {{"1926", {0, 1, 0, 1}, 1}, {"1925", {1, 0, 0, 1}, 0}, {"2009", {1, 0, 0, 1}, 0}, {"2030", {1, 0, 0, 1}, 0}};
    for (const Case& c : cases) {
        int granted = 0;
        app->ShowParentalGate([&] { ++granted; });
        Seconds(0.6f);
        Type(c.year);
        // Sampled just short of half a second, when the colours have nearly settled and the gate
        // is still up.
        Seconds(0.49f);
        std::vector<engine::ui::Text*> slots;
        for (auto* t : gate()->parentalGate->GetComponentsInChildren<engine::ui::Text>(true))
            if (t->gameObject()->name == "Digit") slots.push_back(t);
        // Without this count an empty list would let the colour loop pass unchecked.
        ASSERT_EQ(slots.size(), 4u);
        for (auto* t : slots) {
            EXPECT_NEAR(t->color.r, c.colour.r, 0.05f) << c.year;
            EXPECT_NEAR(t->color.g, c.colour.g, 0.05f) << c.year;
        }
        // Long enough for a grant to arrive and for the gate to close, so the next year starts
        // afresh.
        Seconds(1.6f);
        EXPECT_EQ(granted, c.grants) << c.year;
        EXPECT_FALSE(app->IsTouchEnabled()) << c.year;
    }
}

TEST_F(ParentalGateTest, ClosingByButtonOrBackKeyNeverGrants) {
    int granted = 0;
    app->ShowParentalGate([&] { ++granted; });
    Seconds(0.6f);
    // Two digits leave the year unfinished, so no check is running when the gate is closed.
    Type("19");
    Back();
    Seconds(1.5f);
    EXPECT_FALSE(gate()->IsShowing());
    EXPECT_EQ(app->backButtonHandler()->OpenPopupCount(), 0);

    app->ShowParentalGate([&] { ++granted; });
    Seconds(0.6f);
    EXPECT_EQ(gate()->SlotTexts(), (std::vector<std::string>{"_", "_", "_", "_"})) << "a new show starts empty";
    gate()->parentalGate->transform()->Find("CloseButton")->gameObject()->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Seconds(1.5f);
    EXPECT_FALSE(gate()->IsShowing());
    EXPECT_EQ(granted, 0);
}

TEST_F(ParentalGateTest, ANewShowReplacesTheEarlierCallback) {
    int first = 0, second = 0;
    app->ShowParentalGate([&] { ++first; });
    app->ShowParentalGate([&] { ++second; });
    PassGate();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ParentalGateTest, AnEmptyCallbackIsSkipped) {
    app->ShowParentalGate({});
    PassGate();
    EXPECT_FALSE(gate()->IsShowing());
}

} // namespace
