/*
 * Draws from a bag of shuffled indices and checks the order that comes out, using many seeds
 * because one lucky shuffle would prove little. Bags with one index, none or a negative count are
 * checked apart, since the rule against repeats cannot apply to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "RyxBase/Common/Scripts/TrueRandomGenerator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

using Tinyvale::Games::Common::Scripts::TrueRandomGenerator;

TEST(TrueRandomGeneratorTest, NoRepeatInsideACycleAndNoneAcrossRefills) {
    for (int count : {2, 3, 7}) {
        for (int seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("count " + std::to_string(count) + " seed " + std::to_string(seed));
            // Seeded before the bag is built, so a failure can be replayed from the seed in the
            // trace.
            engine::Random::InitState(seed);
            TrueRandomGenerator bag(count);
            // The first cycle is a permutation of every index.
            std::set<int> first;
            int last = -1;
            for (int i = 0; i < count; ++i) {
                last = bag.GetTrueRandomIndex();
                first.insert(last);
            }
            EXPECT_EQ(static_cast<int>(first.size()), count);
            // Later cycles hold every index but the one that ended the cycle before, each once.
            for (int cycle = 0; cycle < 5; ++cycle) {
                std::set<int> drawn;
                int draw = -1;
                // One draw fewer than the count, as the last index is held back. With 3 indices
                // and a first cycle of 2, 0, 1, the next two draws are 0 and 2 in either order;
                // with 2 indices the draws simply alternate.
                for (int i = 0; i < count - 1; ++i) {
                    draw = bag.GetTrueRandomIndex();
                    EXPECT_NE(draw, last) << "repeats across the refill";
                    EXPECT_TRUE(drawn.insert(draw).second) << "repeats inside a cycle";
                    EXPECT_GE(draw, 0);
                    EXPECT_LT(draw, count);
                }
                // Updated only after the cycle, because every draw in it is compared with the end
                // of the one before.
                last = draw;
            }
        }
    }
}

TEST(TrueRandomGeneratorTest, OneIndexAlwaysYieldsZeroAndNoneAnswersMinusOneAtOnce) {
    TrueRandomGenerator one(1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(one.GetTrueRandomIndex(), 0);

    engine::LogCapture log;
    TrueRandomGenerator none(0);
    EXPECT_EQ(none.GetTrueRandomIndex(), -1);
    EXPECT_EQ(none.GetTrueRandomIndex(), -1);
    EXPECT_TRUE(log.Contains("no indices"));
    TrueRandomGenerator negative(-3);
    EXPECT_EQ(negative.GetTrueRandomIndex(), -1);
}

} // namespace
