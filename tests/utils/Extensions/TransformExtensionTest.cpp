/*
 * Checks searches through a Transform tree: by name, by path, by a list of steps, and by component
 * type. Each test builds a small tree with Node and compares the returned pointers or ids with the
 * nodes it made, so both the choice between equal names and the order of results are fixed.
 * Several trees contain a switched-off node, because these searches must see inactive objects too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "utils/Extensions/TransformExtension.h"

using namespace engine;
using Library::Extensions::TransformExtension;

namespace {
struct Part : Component {
    std::string id;
};
struct SpecialPart : Part {};

struct DeepSearchTest : ::testing::Test {
    Engine engine;
    GameObject* Node(const char* name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? parent->transform() : nullptr);
    }
};
} // namespace

TEST_F(DeepSearchTest, FindDeepChildPrefersADirectChildAndReachesInactiveOnes) {
    auto* root = Node("root");
    auto* first = Node("first", root);
    auto* deepX = Node("X", first);
    auto* directX = Node("X", root);
    // A plain depth-first walk would enter first and return deepX before reaching directX; the
    // direct child has to win, although it was added later.
    EXPECT_EQ(TransformExtension::FindDeepChild(root->transform(), "X"), directX->transform());
    EXPECT_EQ(TransformExtension::FindDeepChild(first->transform(), "X"), deepX->transform());

    auto* hidden = Node("hidden", Node("holder", directX));
    // With directX switched off, holder and hidden below it are inactive in the hierarchy as well,
    // yet must still be found.
    directX->SetActive(false);
    EXPECT_EQ(TransformExtension::FindDeepChild(root->transform(), "hidden"), hidden->transform());
    EXPECT_EQ(TransformExtension::FindDeepChild(root->transform(), "holder/hidden"), hidden->transform()) << "a path below some node";
    EXPECT_EQ(TransformExtension::FindDeepChild(root->transform(), "nothing"), nullptr);
}

TEST_F(DeepSearchTest, FindAllDeepChildrenTakesTheFirstMatchPerNode) {
    auto* root = Node("root");
    auto* a = Node("k", root);
    Node("k", root); // a second direct match is not listed for root
    auto* inner = Node("k", a);
    // Each node contributes at most one match: root gives a, then a gives inner. The second "k"
    // under root has no children, so it adds nothing.
    auto all = TransformExtension::FindAllDeepChildren(root->transform(), "k");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], a->transform());
    EXPECT_EQ(all[1], inner->transform());
}

TEST_F(DeepSearchTest, FindByHierarchyStopsAtTheFirstMissingStep) {
    auto* root = Node("root");
    auto* a = Node("A", root);
    auto* b = Node("B", a);
    auto* c = Node("C", b);
    b->SetActive(false);
    EXPECT_EQ(TransformExtension::FindByHierarchy(root->transform(), {"A", "B", "C"}), c->transform());
    // A exists but has no child Z, so the answer is null and not the last node reached.
    EXPECT_EQ(TransformExtension::FindByHierarchy(root->transform(), {"A", "Z", "C"}), nullptr);
    // With no names there is no step to take, and the start itself is returned.
    EXPECT_EQ(TransformExtension::FindByHierarchy(root->transform(), {}), root->transform());
    EXPECT_EQ(TransformExtension::FindChildIncludingInactive(a->transform(), "B"), b->transform());
}

TEST_F(DeepSearchTest, GathersComponentsInPreOrder) {
    auto* p = Node("p");
    auto* c1 = Node("c1", p);
    auto* g1 = Node("g1", c1);
    auto* c2 = Node("c2", p);
    auto* g2 = Node("g2", c2);
    // Every part carries its node's name, so the visiting order can be compared as a list of
    // texts.
    for (auto* go : {p, c1, g1, c2, g2}) go->AddComponent<Part>()->id = go->name;
    c2->SetActive(false);

    std::vector<Part*> found;
    EXPECT_TRUE(TransformExtension::GetAllComponentsInDeepChildren(p->transform(), found, true));
    std::vector<std::string> ids;
    for (auto* f : found) ids.push_back(f->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"p", "c1", "g1", "c2", "g2"}));

    std::vector<Part*> none;
    EXPECT_FALSE(TransformExtension::GetAllComponentsInDeepChildren(Node("lonely")->transform(), none, false));
    EXPECT_TRUE(none.empty());

    std::vector<Part*> list;
    // The start node p is not listed either, while c2 is listed although it is inactive.
    TransformExtension::GetComponentsInChildren(p->transform(), {c1->transform()}, list);
    ASSERT_EQ(list.size(), 2u) << "c1 and everything below it are skipped";
    EXPECT_EQ(list[0]->id, "c2");
    EXPECT_EQ(list[1]->id, "g2");

    EXPECT_EQ(TransformExtension::GetComponentInParentRecursivly<Part>(g2->transform())->id, "g2");
    // This node has no Part, so the search has to climb one level; the call above found the Part
    // on its own start node.
    auto* bare = Node("bare", g2);
    EXPECT_EQ(TransformExtension::GetComponentInParentRecursivly<Part>(bare->transform())->id, "g2");
}

TEST_F(DeepSearchTest, FetchComponentInChildMakesTheChildOnceAndAddsOnce) {
    auto* parent = Node("parent");
    // The parent is moved off the origin so that a slot which kept a world position of zero would
    // show up as (-5, -5, 0) locally.
    parent->transform()->SetLocalPosition({5, 5, 0});
    Part* part = nullptr;
    EXPECT_TRUE(TransformExtension::FetchComponentInChild(parent->transform(), "slot", part));
    ASSERT_NE(part, nullptr);
    Transform* slot = parent->transform()->Find("slot");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->localPosition(), Vec3(0, 0, 0));
    Part* again = nullptr;
    // False means nothing was added this time; the existing component is still handed out.
    EXPECT_FALSE(TransformExtension::FetchComponentInChild(parent->transform(), "slot", again));
    EXPECT_EQ(again, part);

    Part* special = nullptr;
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_TRUE((TransformExtension::FetchComponentInChild<Part, SpecialPart>(parent->transform(), "other", special)));
    EXPECT_NE(dynamic_cast<SpecialPart*>(special), nullptr) << "the given default type is added";
}
