/*
 * Pins down the NUX::GameUtils helpers for lists, dictionaries and groups of game objects. Where
 * randomness is involved, most tests seed the shared Random, run the helper, and compare the
 * result and the next draw with a run made by hand from the same seed; the next draw reveals how
 * many draws the helper used. Dictionary shuffles are compared with each other instead. The object
 * tests run inside an Engine and cover lists that hold destroyed or null entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "utils/GameUtils/CollectionsExtension.h"
#include "utils/GameUtils/DictionaryExtension.h"

using namespace engine;
using NUX::GameUtils::CollectionsExtension;
using NUX::GameUtils::DictionaryExtension;

namespace {
std::vector<int> Iota(int n) {
    std::vector<int> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}
// The next draw of the app-wide generator, to tell how many draws were made before it.
int NextDraw() { return Random::Range(0, 1 << 30); }
// Reseeds the shared generator, so a draw that is to be compared with this result must be taken
// and stored beforehand.
int DrawAfter(uint32_t seed, int draws, int bound = 2) {
    Random::InitState(seed);
    for (int i = 0; i < draws; ++i) Random::Range(0, bound);
    return NextDraw();
}
} // namespace

TEST(CollectionsShuffle, FollowsTheSeededGeneratorWithNMinusOneDraws) {
    const uint32_t seed = 99;
    std::vector<int> v = Iota(10);
    Random::InitState(seed);
    CollectionsExtension::Shuffle(v);
    // Taken right after the shuffle, before the reseed below, to record where the shuffle left the
    // stream.
    int after = NextDraw();

    // The same Fisher-Yates walk done by hand on the same stream.
    std::vector<int> expected = Iota(10);
    Random::InitState(seed);
    // The first round draws k from 0 to 9 and swaps it with slot 9; the last round has n = 2,
    // which makes nine draws for ten elements.
    for (int n = 10; n > 1;) {
        int k = Random::Range(0, n);
        --n;
        std::swap(expected[k], expected[n]);
    }
    EXPECT_EQ(v, expected);
    EXPECT_EQ(after, NextDraw()) << "exactly n - 1 draws";
    // Sorting brings back 0 to 9 only if no element was lost or duplicated.
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, Iota(10));
}

TEST(CollectionsShuffle, EmptyAndSingleListsDrawNothing) {
    std::vector<int> empty, one{5};
    Random::InitState(3);
    CollectionsExtension::Shuffle(empty);
    CollectionsExtension::Shuffle(one);
    int got = NextDraw();
    EXPECT_EQ(got, DrawAfter(3, 0));
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(CollectionsShuffle, TwoElementsSwapExactlyWhenTheDrawIsZero) {
    for (uint32_t seed = 1; seed < 12; ++seed) {
        Random::InitState(seed);
        // Peeks at the draw the shuffle is about to make. A draw of 0 swaps slots 0 and 1, while a
        // draw of 1 swaps slot 1 with itself and leaves the order as it was.
        int draw = Random::Range(0, 2);
        std::vector<std::string> v{"a", "b"};
        Random::InitState(seed);
        CollectionsExtension::Shuffle(v);
        EXPECT_EQ(v, draw == 0 ? (std::vector<std::string>{"b", "a"}) : (std::vector<std::string>{"a", "b"})) << seed;
    }
}

TEST(CollectionsShuffle, EveryOrderIsAboutEquallyLikely) {
    Random::InitState(1234);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v = Iota(3);
        CollectionsExtension::Shuffle(v);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u);
    // Three elements have 6 orders, so 6000 runs give 1000 each on average. The standard deviation
    // is about 29, which puts the margin of 150 at roughly five deviations.
    for (auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);
}

TEST(CollectionsPick, OneDrawPerPickOnListsAndPlainSequences) {
    std::vector<std::string> v{"a", "b", "c", "d", "e"};
    std::list<std::string> l(v.begin(), v.end());
    for (uint32_t seed = 1; seed < 8; ++seed) {
        Random::InitState(seed);
        // The expected index and the draw after it are recorded first; the reseed then lets the
        // helper start from the same point.
        int i = Random::Range(0, 5);
        int next = NextDraw();
        Random::InitState(seed);
        EXPECT_EQ(CollectionsExtension::GetRandomElement(v), v[i]);
        EXPECT_EQ(NextDraw(), next);
        Random::InitState(seed);
        EXPECT_EQ(CollectionsExtension::GetRandomElement(l), v[i]) << "a sequence without an indexer";
    }
    Random::InitState(5);
    EXPECT_EQ(CollectionsExtension::GetRandomElement(std::vector<int>{42}), 42);
    int got = NextDraw();
    // A bound of 1 can only yield 0, but the draw still advances the stream, and the helper must
    // do the same.
    EXPECT_EQ(got, DrawAfter(5, 1, 1)) << "a single element still costs its draw";
}

TEST(CollectionsPick, EmptyCollectionAnswersTheDefaultAndLogs) {
    LogCapture log;
    EXPECT_EQ(CollectionsExtension::GetRandomElement(std::vector<int>{}), 0);
    EXPECT_EQ(CollectionsExtension::GetRandomElement(std::vector<std::string>{}), "");
    EXPECT_EQ(CollectionsExtension::GetRandomElement(std::vector<GameObject*>{}), nullptr);
    // One message for each of the three calls above, whatever the element type.
    EXPECT_EQ(log.Count("GetRandomElement of an empty collection"), 3);
}

TEST(CollectionsClone, CopiesTheListNotTheElements) {
    int a = 1, b = 2;
    std::list<int*> source{&a, &b};
    std::vector<int*> copy = CollectionsExtension::Clone(source);
    ASSERT_EQ(copy.size(), 2u);
    // The copy holds the same addresses as the source, so both lists refer to the same two ints.
    EXPECT_EQ(copy[0], &a);
    EXPECT_EQ(copy[1], &b);
}

TEST(DictionaryShuffle, SamePairsInIndependentOrdersAndTheSourceUntouched) {
    std::map<int, std::string> source;
    for (int i = 0; i < 20; ++i) source[i] = "v" + std::to_string(i);
    const auto before = source;
    auto first = DictionaryExtension::Shuffle(source);
    auto second = CollectionsExtension::Shuffle(source);
    EXPECT_EQ(source, before);
    ASSERT_EQ(first.size(), 20u);
    auto sorted = first;
    std::sort(sorted.begin(), sorted.end());
    // A std::map iterates in key order, so its pairs can be compared directly with the sorted
    // shuffle result.
    EXPECT_EQ(sorted, (std::vector<std::pair<int, std::string>>(before.begin(), before.end())));
    // Two even shuffles of 20 pairs agree by chance about once in 2.4e18 runs, so inequality is a
    // dependable check.
    EXPECT_NE(first, second) << "each shuffle has its own generator";
    EXPECT_TRUE(DictionaryExtension::Shuffle(std::unordered_map<std::string, int>{}).empty());
}

TEST(DictionarySafeAccess, AddReplacesAndGetFallsBack) {
    std::map<std::string, int> d;
    DictionaryExtension::AddSafe(d, "a", 1);
    DictionaryExtension::AddSafe(d, "a", 2);
    DictionaryExtension::AddSafe(d, std::string("b"), 0);
    EXPECT_EQ(d.size(), 2u);
    EXPECT_EQ(d["a"], 2);
    EXPECT_EQ(DictionaryExtension::GetSafe(d, "missing", 7), 7);
    EXPECT_EQ(DictionaryExtension::GetSafe(d, "b", 7), 0) << "a stored default value is still the stored value";
}

namespace {
struct CollectionsObjectsTest : ::testing::Test {
    Engine engine;
};
} // namespace

TEST_F(CollectionsObjectsTest, SwitchesEveryLiveObjectAndSkipsDeadOnes) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* c = GameObject::Create("c");
    std::vector<Ref<GameObject>> list{a, b, c};
    Destroy(b);
    // The step lets the destruction of b take effect before the list is walked.
    engine.Step(0.02f);
    LogCapture log;
    CollectionsExtension::DisableAll(list);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(c->activeSelf()) << "the walk goes on past a destroyed entry";
    EXPECT_EQ(log.Count("skipped an empty or destroyed object"), 1);
    // These are raw pointers, so the destroyed b is left out and a plain nullptr plays the empty
    // entry.
    CollectionsExtension::EnableAll(std::vector<GameObject*>{a, nullptr, c});
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(c->activeSelf());
}

TEST_F(CollectionsObjectsTest, RemoveAllNullObjectsDropsDestroyedAndEmptyEntriesInOrder) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* c = GameObject::Create("c");
    // Holds both kinds of entry to be dropped: one that was null from the start and one whose
    // object is destroyed below.
    std::vector<Ref<GameObject>> refs{a, nullptr, b, c};
    Destroy(b);
    engine.Step(0.02f);
    CollectionsExtension::RemoveAllNullObjects(refs);
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0].get(), a);
    EXPECT_EQ(refs[1].get(), c);

    std::vector<GameObject*> raw{nullptr, a, nullptr};
    CollectionsExtension::RemoveAllNullObjects(raw);
    EXPECT_EQ(raw, std::vector<GameObject*>{a});
}
