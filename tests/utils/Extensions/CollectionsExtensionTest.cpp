/*
 * Tests the Library::Extensions helpers that join texts and object names, shuffle, pick and access
 * dictionaries. The last test sets them beside their NUX::GameUtils and global CustomExtensions
 * counterparts. It reseeds the one shared Random before every call it compares, so equal results
 * mean the classes consume the stream alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "utils/CustomExtensions.h"
#include "utils/Extensions/CollectionsExtension.h"
#include "utils/Extensions/DictionaryExtension.h"

using namespace engine;

TEST(ExtensionsCollections, JoinsTextsWithTheSeparatorBetweenNeighbours) {
    using Library::Extensions::CollectionsExtension;
    EXPECT_EQ(CollectionsExtension::AggregateAll(std::vector<std::string>{"a", "b"}, ","), "a,b");
    EXPECT_EQ(CollectionsExtension::AggregateAll(std::vector<std::string>{}, ","), "");
    EXPECT_EQ(CollectionsExtension::AggregateAll(std::vector<const char*>{"x"}, ", "), "x");
}

TEST(ExtensionsCollections, JoinsObjectNames) {
    Engine engine;
    using Library::Extensions::CollectionsExtension;
    auto* a = GameObject::Create("Apple");
    auto* b = GameObject::Create("Banana");
    EXPECT_EQ(CollectionsExtension::AggregateAll(std::vector<GameObject*>{a, b}, " | "), "Apple | Banana");
    EXPECT_EQ(CollectionsExtension::AggregateAll(std::vector<Ref<GameObject>>{}, "-"), "");
}

TEST(ExtensionsCollections, AllThreeClassesShareOneShuffleAndPick) {
    std::vector<int> a{1, 2, 3, 4, 5, 6}, b = a, c = a;
    // A shuffle moves the generator on, so the seed is set again before each one; otherwise the
    // three equal lists would be ordered by different parts of the stream.
    Random::InitState(77);
    NUX::GameUtils::CollectionsExtension::Shuffle(a);
    Random::InitState(77);
    Library::Extensions::CollectionsExtension::Shuffle(b);
    Random::InitState(77);
    CustomExtensions::Shuffle(c);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    Random::InitState(8);
    // The pick gets a seed of its own, repeated below for the second class.
    int x = NUX::GameUtils::CollectionsExtension::GetRandomElement(a);
    Random::InitState(8);
    EXPECT_EQ(Library::Extensions::CollectionsExtension::GetRandomElement(a), x);

    std::map<std::string, int> d;
    Library::Extensions::DictionaryExtension::AddSafe(d, "k", 3);
    EXPECT_EQ(Library::Extensions::DictionaryExtension::GetSafe(d, "k", 0), 3);
}
