#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "engine/physics/PairIndex.h"

using engine::PairIndex;

// Random inserts, erases and lookups agree with a standard map throughout: the backward shift on
// erase keeps every later key of a probe run reachable, across growth too.
TEST(PairIndex, AgreesWithAStandardMapUnderRandomInsertsAndErases) {
    PairIndex index;
    std::unordered_map<uint64_t, uint32_t> expected;
    std::mt19937_64 random(7);
    for (uint32_t step = 0; step < 200000; ++step) {
        uint64_t a = random() % 700 + 1, b = random() % 700 + 1;
        uint64_t key = (std::min(a, b) << 32) | std::max(a, b);
        switch (random() % 3) {
        case 0: {
            auto [it, added] = expected.emplace(key, step);
            ASSERT_EQ(index.Insert(key, step), it->second) << "a present key keeps its slot";
            break;
        }
        case 1:
            index.Erase(key);
            expected.erase(key);
            break;
        default: {
            auto it = expected.find(key);
            ASSERT_EQ(index.Find(key), it == expected.end() ? PairIndex::kMissing : it->second) << step;
        }
        }
        ASSERT_EQ(index.size(), expected.size());
    }
    for (auto& [key, slot] : expected) EXPECT_EQ(index.Find(key), slot);
    index.Clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.Find(expected.begin()->first), PairIndex::kMissing);
}
