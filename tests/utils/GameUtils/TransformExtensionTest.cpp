/*
 * Checks searches over a transform's children, direct and deep, by name, layer, tag and component,
 * against one small tree with repeated names. The fixture builds that tree before a test body runs
 * and installs a table that turns layer names into numbers. The tests then compare the names or
 * the count that come back, so sibling order and depth matter. Two tests change the root partway
 * through, and the expectations after that point depend on the change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "utils/GameUtils/TransformExtension.h"
#include "utils/PlatformSeams.h"

using namespace engine;
using NUX::GameUtils::TransformExtension;
namespace Seams = NUX::GameUtils::PlatformSeams;

namespace {
struct Tagged : Component {};

// Keeps the order of the list, so a comparison checks traversal order as well as content.
std::vector<std::string> Names(const std::vector<Transform*>& list) {
    std::vector<std::string> out;
    for (auto* t : list) out.push_back(t->gameObject()->name);
    return out;
}

// root
//   a (layer 3, tag "Pick", inactive)
//     a1 (tag "Pick", Tagged)
//   b (Tagged)
//     b1 (layer 3)
//     a (a second "a", deeper)
//   a (layer 3)
struct TransformSearchTest : ::testing::Test {
    // gtest makes a new fixture object for each test, so the engine exists before SetUp runs and a
    // change to the tree in one test does not reach another.
    Engine engine;
    GameObject* root = nullptr;
    void SetUp() override {
        root = GameObject::Create("root");
        auto* a = Make("a", root, 3, "Pick");
        Make("a1", a, 0, "Pick")->AddComponent<Tagged>();
        auto* b = Make("b", root, 0, "Untagged");
        b->AddComponent<Tagged>();
        Make("b1", b, 3, "Untagged");
        Make("a", b, 0, "Untagged");
        Make("a", root, 3, "Untagged");
        // Switched off once the tree is complete; the searches below still have to return it and
        // its child a1.
        a->SetActive(false);
        // Any name but these two gives -1, the number for an unknown layer.
        Seams::SetLayerTable([](std::string_view n) { return n == "Default" ? 0 : n == "Interaction Layer" ? 3 : -1; });
    }
    // The table is set through a namespace function, not held by the fixture, so it is replaced
    // with an empty one here.
    void TearDown() override { Seams::SetLayerTable({}); }
    static GameObject* Make(const char* name, GameObject* parent, int layer, const char* tag) {
        auto* go = GameObject::Create(name, parent->transform());
        go->layer = layer;
        go->tag = tag;
        return go;
    }
};
} // namespace

TEST_F(TransformSearchTest, DirectChildrenWithFilters) {
    Transform* t = root->transform();
    EXPECT_EQ(Names(TransformExtension::GetChildren(t)), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(TransformExtension::GetChildrenByName(t, "a").size(), 2u);
    EXPECT_TRUE(TransformExtension::GetChildrenByName(t, "A").empty()) << "names compare exactly";
    EXPECT_EQ(TransformExtension::GetChildrenByLayer(t, 3).size(), 2u);
    EXPECT_EQ(TransformExtension::GetChildrenByLayer(t, "Interaction Layer").size(), 2u);
    // The name resolves to -1, and no object in the tree has that layer.
    EXPECT_TRUE(TransformExtension::GetChildrenByLayer(t, "No Such Layer").empty());
    EXPECT_EQ(Names(TransformExtension::GetChildrenByTag(t, "Pick")), std::vector<std::string>{"a"}) << "inactive ones count";
    EXPECT_TRUE(TransformExtension::GetChildren(GameObject::Create("leaf")->transform()).empty());
}

TEST_F(TransformSearchTest, DeepListsArePreOrderAndFiltersIncludeTheStart) {
    Transform* t = root->transform();
    EXPECT_EQ(Names(TransformExtension::GetAllDeepChildren(t)), (std::vector<std::string>{"a", "a1", "b", "b1", "a", "a"}));
    // The plain deep list leaves out its start, so a leaf gives nothing.
    EXPECT_TRUE(TransformExtension::GetAllDeepChildren(t->Find("b/b1")).empty());
    EXPECT_EQ(Names(TransformExtension::GetAllDeepChildrenByName(t, "root")), std::vector<std::string>{"root"});
    // With the root on layer 3 as well, the filtered list has to begin with it. The "a" under b is
    // on layer 0 and stays out.
    root->layer = 3;
    EXPECT_EQ(Names(TransformExtension::GetAllDeepChildrenByLayer(t, "Interaction Layer")),
              (std::vector<std::string>{"root", "a", "b1", "a"}));
    EXPECT_EQ(Names(TransformExtension::GetAllDeepChildrenByTag(t, "Pick")), (std::vector<std::string>{"a", "a1"}));
}

TEST_F(TransformSearchTest, ComponentFormsDropEntriesWithoutTheComponent) {
    Transform* t = root->transform();
    auto direct = TransformExtension::GetChildrenComponent<Tagged>(t);
    ASSERT_EQ(direct.size(), 1u);
    EXPECT_EQ(direct[0]->gameObject()->name, "b");
    // These are a1 and b.
    EXPECT_EQ(TransformExtension::GetAllDeepChildrenComponent<Tagged>(t).size(), 2u);
    // The tag matches a and a1, but a has no Tagged, which leaves a1.
    EXPECT_EQ(TransformExtension::GetAllDeepChildrenComponentByTag<Tagged>(t, "Pick").size(), 1u);
    EXPECT_TRUE(TransformExtension::GetChildrenComponentByLayer<Tagged>(t, 3).empty());
    EXPECT_EQ(TransformExtension::GetAllDeepChildrenComponentByName<Tagged>(t, "b").size(), 1u);
    root->AddComponent<Tagged>();
    EXPECT_EQ(TransformExtension::GetAllDeepChildrenComponent<Tagged>(t).size(), 2u) << "the plain form leaves the start out";
    EXPECT_EQ(TransformExtension::GetAllDeepChildrenComponentByName<Tagged>(t, "root").size(), 1u);
}
