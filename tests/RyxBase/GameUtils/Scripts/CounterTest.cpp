/*
 * These tests add to a counter and compare the values its events delivered, in order, with the
 * expected lists. Make sets the target, the delay and one watched value, 2, then attaches
 * listeners that append to the fixture's vectors.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RyxBase/GameUtils/Scripts/Counter.h"
#include "support/FrameworkFixture.h"

namespace {

using RyxBase::GameUtils::Scripts::Counter;

struct CounterTest : frameworktest::FrameworkFixture {
    Counter* counter = nullptr;
    std::vector<int> increased, reached, atTwo;

    Counter* Make(int target, float delay) {
        auto* go = Build([&](engine::GameObject& g) {
            auto* c = g.AddComponent<Counter>();
            c->targetValue = target;
            c->targetReachedDelay = delay;
            c->onValueReachedEvents.resize(1);
            c->onValueReachedEvents[0].value = 2;
        });
        counter = go->GetComponent<Counter>();
        counter->onValueIncreased.AddListener([this](int v) { increased.push_back(v); });
        counter->onTargetReached.AddListener([this](int v) { reached.push_back(v); });
        // This event carries no value, so the listener reads the total from the counter at the
        // moment it fires.
        counter->onValueReachedEvents[0].onValueReached.AddListener([this] { atTwo.push_back(counter->currValue); });
        return counter;
    }
};

TEST_F(CounterTest, EventsCarryTheTotalAndTheTargetFiresOnEveryIncreaseAtOrOverIt) {
    Make(3, 0);
    for (int i = 0; i < 5; ++i) counter->IncreaseValueBy(1);
    EXPECT_EQ(increased, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(atTwo, (std::vector<int>{2}));
    EXPECT_EQ(reached, (std::vector<int>{3, 4, 5}));

    // A game that starts over by resetting the total counts up to the target again.
    counter->currValue = 0;
    counter->IncreaseValueBy(2);
    EXPECT_EQ(reached, (std::vector<int>{3, 4, 5}));
    counter->IncreaseValueBy(1);
    EXPECT_EQ(reached, (std::vector<int>{3, 4, 5, 3}));
}

TEST_F(CounterTest, AValueJumpedOverIsNeverReached) {
    Make(3, 0);
    counter->IncreaseValueBy(1);
    // A total that lands past 2 does not raise that event, while the target needs only to be met
    // or passed.
    counter->IncreaseValueBy(2); // 1 -> 3 skips 2
    EXPECT_TRUE(atTwo.empty());
    EXPECT_EQ(reached, (std::vector<int>{3}));
}

TEST_F(CounterTest, ADelayedTargetEventCarriesTheValueCurrentWhenItFires) {
    Make(3, 1.f);
    counter->IncreaseValueBy(3);
    Seconds(0.5f);
    EXPECT_TRUE(reached.empty());
    // The first wait ends at 1 s and the second at 1.5 s. By then the total is 4, so both report 4
    // and neither reports 3; the checks fall at 1.1 s and 1.6 s.
    counter->IncreaseValueBy(1); // its own wait, ending half a second after the first
    Seconds(0.6f);
    EXPECT_EQ(reached, (std::vector<int>{4}));
    Seconds(0.5f);
    EXPECT_EQ(reached, (std::vector<int>{4, 4}));
    Seconds(2.f);
    EXPECT_EQ(reached.size(), 2u);
}

} // namespace
