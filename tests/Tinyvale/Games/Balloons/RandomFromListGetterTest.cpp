/*
 * Tests the random pick that avoids repeats, with the caller's used list carrying the state from
 * one call to the next. Fixed seeds make most of the sequences repeatable.
 */
#include <gtest/gtest.h>

#include <set>

#include "Tinyvale/Games/Balloons/Common/RandomFromListGetter.h"
#include "engine/core/Random.h"

namespace {

using RandomFromListGetter::GetRandomNonRepetitiveNumber;

TEST(RandomFromListGetterTest, EachCycleHoldsEveryValueOnceAndTheBarredTailIsRespected) {
    struct Case { int max, relaxation; };
    // With 4 values and the last 3 barred, one choice is left for each pick after the first cycle,
    // as with 2 values and 1 barred. The other cases leave some freedom.
    for (Case c : {Case{4, 3}, Case{6, 2}, Case{8, 3}, Case{2, 1}}) {
        SCOPED_TRACE(testing::Message() << "max " << c.max << " relaxation " << c.relaxation);
        engine::Random::InitState(7);
        std::vector<int> used, picks;
        for (int i = 0; i < c.max; ++i) picks.push_back(GetRandomNonRepetitiveNumber(used, c.max, true, c.relaxation));
        // As many different values as picks means that the first cycle missed none and repeated
        // none.
        EXPECT_EQ(std::set<int>(picks.begin(), picks.end()).size(), static_cast<size_t>(c.max));
        for (int i = 0; i < 500; ++i) {
            int r = GetRandomNonRepetitiveNumber(used, c.max, true, c.relaxation);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, c.max);
            // The index stays in range because picks already holds max entries, and relaxation is
            // below max in each case.
            for (int k = 1; k <= c.relaxation; ++k) EXPECT_NE(r, picks[picks.size() - k]);
            picks.push_back(r);
        }
    }
}

TEST(RandomFromListGetterTest, OneValueAlwaysGivesZero) {
    std::vector<int> used;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(GetRandomNonRepetitiveNumber(used, 1, true, 3), 0);
}

TEST(RandomFromListGetterTest, ARelaxationThatWouldBarEveryValueStillPicks) {
    // Barring the last 5 of 4 values would leave nothing; the pick bars as many as it can (3).
    engine::Random::InitState(3);
    std::vector<int> used, picks;
    for (int i = 0; i < 200; ++i) {
        int r = GetRandomNonRepetitiveNumber(used, 4, true, 5);
        if (picks.size() >= 3)
            for (int k = 1; k <= 3; ++k) EXPECT_NE(r, picks[picks.size() - k]);
        picks.push_back(r);
    }
}

TEST(RandomFromListGetterTest, WithoutSpecialChecksANewCycleNeverStartsWithTheLastValue) {
    engine::Random::InitState(11);
    std::vector<int> used;
    int last = -1;
    for (int i = 0; i < 400; ++i) {
        // Read before the call, which changes the list: three used values mean that the coming
        // pick opens a new cycle.
        bool newCycle = used.size() >= 3;
        int r = GetRandomNonRepetitiveNumber(used, 3, false, 0);
        if (newCycle) EXPECT_NE(r, last);
        last = r;
    }
}

TEST(RandomFromListGetterTest, TheLastElementsOfAShortListAreRefused) {
    EXPECT_EQ(RandomFromListGetter::GetLastNElementsListFromList({1, 2, 3}, 2), (std::vector<int>{2, 3}));
    // A list shorter than the number asked for gives no value at all, not a shorter list.
    EXPECT_FALSE(RandomFromListGetter::GetLastNElementsListFromList({1}, 2).has_value());
}

} // namespace
