/*
 * These tests build small objects in a running engine, drive them with pointer input, frames or
 * direct handler calls, and check what the components report. The entity tests follow the collider
 * that is derived from an object's own touch collider and that queries and touches meet. The
 * tappable tests time press against release and show when the "Untagged" key switches tapping off.
 * The sprite group tests build one three-level tree and check that alpha, colour and sorting
 * writes reach each renderer in it. Component fields are set inside the Build callback; listeners
 * are attached once Build has returned the object.
 */
#include <gtest/gtest.h>

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/SpriteRendererGroup.h"
#include "RyxBase/GameUtils/Scripts/Basic/Tappable.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace RyxBase::GameUtils::Scripts;
using engine::Vec2;
using engine::Vec3;
using frameworktest::FrameworkFixture;

using EntityTest = FrameworkFixture;

// Each row pairs a way to add a touch collider with a check of the one derived from it. The offset
// is the same in all three rows, so it is checked once in the loop, while size, radius and points
// are checked by the row itself.
TEST_F(EntityTest, MakesAnInteractionColliderOfTheTouchCollidersKindShapeAndOffset) {
    struct Case {
        const char* kind;
        std::function<void(engine::GameObject&)> addCollider;
        std::function<void(engine::Collider2D*)> check;
    };
    std::vector<Case> cases = {
        {"box",
         [](engine::GameObject& g) {
             auto* b = g.AddComponent<engine::BoxCollider2D>();
             b->SetSize({2, 3});
             b->SetOffset({0.5f, -0.25f});
         },
         [](engine::Collider2D* c) {
             // The cast gives null when the derived collider is of another kind. An ASSERT inside
             // a lambda returns from that lambda only, so the loop still goes on to the remaining
             // kinds.
             auto* b = dynamic_cast<engine::BoxCollider2D*>(c);
             ASSERT_NE(b, nullptr);
             EXPECT_EQ(b->size(), Vec2(2, 3));
         }},
        {"circle",
         [](engine::GameObject& g) {
             auto* c = g.AddComponent<engine::CircleCollider2D>();
             c->SetRadius(0.8f);
             c->SetOffset({0.5f, -0.25f});
         },
         [](engine::Collider2D* c) {
             auto* circle = dynamic_cast<engine::CircleCollider2D*>(c);
             ASSERT_NE(circle, nullptr);
             EXPECT_FLOAT_EQ(circle->radius(), 0.8f);
         }},
        {"polygon",
         [](engine::GameObject& g) {
             auto* p = g.AddComponent<engine::PolygonCollider2D>();
             p->SetPoints({{0, 0}, {1, 0}, {0, 1}});
             p->SetOffset({0.5f, -0.25f});
         },
         [](engine::Collider2D* c) {
             auto* p = dynamic_cast<engine::PolygonCollider2D*>(c);
             ASSERT_NE(p, nullptr);
             EXPECT_EQ(p->points().size(), 3u);
             // The middle point is compared as well as the count, so a copy with three points in
             // another order would fail.
             EXPECT_EQ(p->points()[1], Vec2(1, 0));
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto* go = Build([&](engine::GameObject& g) {
            // The turn gives the upright check at the end its meaning: with an unturned entity,
            // that check would pass even if the new collider took over its parent's rotation.
            g.transform()->SetEulerAngles({0, 0, 30});
            c.addCollider(g);
            g.AddComponent<Entity>();
        });
        auto* entity = go->GetComponent<Entity>();
        engine::Collider2D* made = entity->GetInteractionCollider();
        ASSERT_NE(made, nullptr);
        // The touch collider itself would satisfy the shape and offset checks, so the two must be
        // shown to be different objects.
        EXPECT_NE(made, entity->GetTouchCollider());
        EXPECT_EQ(made->gameObject()->name, "Interaction Collider");
        EXPECT_EQ(made->gameObject()->layer, engine::LayerMask::NameToLayer("Interaction Layer"));
        EXPECT_EQ(made->offset(), Vec2(0.5f, -0.25f));
        // Made upright although its entity was turned.
        EXPECT_NEAR(made->transform()->eulerAngles().z, 0, 1e-3);
        c.check(made);
    }
}

// The child made beforehand carries a circle of radius 3 while the object itself has a box. A
// collider derived from the box would therefore be of the wrong kind, and a second child would
// raise the count to 2.
TEST_F(EntityTest, KeepsAnInteractionChildItAlreadyHas) {
    auto* go = Build([](engine::GameObject& g) {
        g.AddComponent<engine::BoxCollider2D>();
        auto* child = engine::GameObject::Create("Interaction Collider", g.transform());
        child->AddComponent<engine::CircleCollider2D>()->SetRadius(3);
        g.AddComponent<Container>();
        g.AddComponent<Tappable>();
    });
    int interactionChildren = 0;
    // The comparison adds 1 for a child of that name and 0 for any other.
    for (auto* t : go->transform()->Children()) interactionChildren += t->gameObject()->name == "Interaction Collider";
    EXPECT_EQ(interactionChildren, 1);
    auto* circle = dynamic_cast<engine::CircleCollider2D*>(go->GetComponent<Container>()->GetInteractionCollider());
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->radius(), 3); // its own shape, untouched
    // Both components on the object must share the one child, or switching one's collider would
    // leave the other's still in place.
    EXPECT_EQ(go->GetComponent<Tappable>()->GetInteractionCollider(), circle);
}

TEST_F(EntityTest, SwitchedOffCollidersAreFoundByNoQueryAndTakeNoTouch) {
    auto* go = Build([](engine::GameObject& g) {
        g.AddComponent<engine::BoxCollider2D>();
        g.AddComponent<Tappable>();
    });
    auto* tap = go->GetComponent<Tappable>();
    int taps = 0;
    tap->onTap.AddListener([&] { ++taps; });
    Frames(1);
    int mask = engine::LayerMask::GetMask("Interaction Layer");
    // This first query shows that the point and mask do find the collider. Without it, the null
    // result below could come from a wrong mask or position.
    EXPECT_NE(engine::Physics2D::OverlapPoint({0, 0}, mask), nullptr);

    tap->SetColliderActive(false);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}, mask), nullptr);
    Press({0, 0});
    Release({0, 0});
    EXPECT_EQ(taps, 0);

    // The same press and release now count, with the listener added at the start, so switching off
    // had suspended the touch and not broken the object.
    tap->SetColliderActive(true);
    Press({0, 0});
    Release({0, 0});
    EXPECT_EQ(taps, 1);
}

using TappableTest = FrameworkFixture;

// Runs the tap limit through injected input, with one object and one listener serving all the
// rows. The last row holds for 0.125 s, short enough to tap, and gets 0 only because isTappable is
// off.
TEST_F(TappableTest, APressAndReleaseUnderAFifthOfASecondIsATap) {
    auto* go = Build([](engine::GameObject& g) {
        g.AddComponent<engine::CircleCollider2D>();
        g.AddComponent<Tappable>();
    });
    auto* tap = go->GetComponent<Tappable>();
    int taps = 0;
    tap->onTap.AddListener([&] { ++taps; });
    engine->Step(0.25f);
    struct Case {
        float hold;
        bool tappable;
        int taps;
    };
    // The hold times are sums of powers of two, so they are exact as floats and adding up time
    // brings in no rounding: 0.1875 stays below 0.2 and 0.25 lies above it.
    const Case cases[] = {{0.125f, true, 1}, {0.1875f, true, 1}, {0.25f, true, 0}, {0.25f + 0.125f, true, 0}, {0.125f, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        tap->isTappable = c.tappable;
        // The listener counts across rows, so the count starts again at 0 for each.
        taps = 0;
        engine::Input::InjectPointer(0, engine::TouchPhase::Began, Screen({0, 0, 0}));
        engine->Step(0.25f);
        // The release is injected before the step that follows, which makes that step's length the
        // time between press and release. A step of 0.1875 s gives a tap, one of 0.25 s gives
        // none.
        engine::Input::InjectPointer(0, engine::TouchPhase::Ended, Screen({0, 0, 0}));
        if (c.hold > 0.25f) {
            engine->Step(0.25f);
            engine->Step(c.hold - 0.25f);
        } else {
            engine->Step(c.hold);
        }
        EXPECT_EQ(taps, c.taps);
        engine->Step(0.25f);
    }
}

// Calling the handlers directly leaves input and physics out, so exactly one step lies between
// down and up and the limit can be closed in on: 0.19 s counts, 0.21 s leaves the count at 1.
TEST_F(TappableTest, TheEdgeOfTheTapTimeByDirectCalls) {
    auto* go = Build([](engine::GameObject& g) {
        g.AddComponent<engine::CircleCollider2D>();
        g.AddComponent<Tappable>();
    });
    auto* tap = go->GetComponent<Tappable>();
    int taps = 0;
    tap->onTap.AddListener([&] { ++taps; });
    engine::ui::PointerEventData e;
    tap->OnPointerDown(e);
    engine->Step(0.19f);
    tap->OnPointerUp(e);
    EXPECT_EQ(taps, 1);
    tap->OnPointerDown(e);
    engine->Step(0.21f);
    tap->OnPointerUp(e);
    EXPECT_EQ(taps, 1);
    // A click raises the tap whatever the flag says.
    tap->isTappable = false;
    tap->OnPointerClick(e);
    EXPECT_EQ(taps, 2);
}

// A row with setLater builds the object without its key and hands it over after two frames. The
// other rows have their key from the beginning, and the rule has had those frames to act on it.
TEST_F(TappableTest, UntaggedNeverTapsAndAnEmptyKeyKeepsTapping) {
    struct Case {
        const char* key;
        bool setLater;
        bool tappableAfter;
    };
    const Case cases[] = {{"Untagged", false, false}, {"", false, true}, {"DOT 1", false, true},
                          {"Untagged", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.setLater ? " set later" : ""));
        auto* go = Build([&](engine::GameObject& g) {
            g.AddComponent<engine::CircleCollider2D>();
            g.AddComponent<Tappable>()->tagToCompare = c.setLater ? "" : c.key;
        });
        auto* tap = go->GetComponent<Tappable>();
        Frames(2);
        if (c.setLater) {
            EXPECT_TRUE(tap->isTappable);
            // The flag is read straight after this call with no frame between, so the setter must
            // apply the rule at once.
            tap->SetTagToCompare(c.key);
        }
        EXPECT_EQ(tap->isTappable, c.tappableAfter);
        // The object is removed and a frame passes before the next row, so the rows do not share
        // the scene.
        engine::Destroy(go);
        Frames(1);
    }
}

TEST_F(TappableTest, TheUntaggedRuleDecidesOnceOnTheFirstKeySeen) {
    auto* go = Build([](engine::GameObject& g) {
        g.AddComponent<engine::CircleCollider2D>();
        g.AddComponent<Tappable>();
    });
    auto* tap = go->GetComponent<Tappable>();
    // These frames pass with the key at its default and must not use up the rule, or the write
    // below would have no effect.
    Frames(3);
    // Written straight into the field: seen at the next release, before it could count as a tap.
    tap->tagToCompare = "Untagged";
    int taps = 0;
    tap->onTap.AddListener([&] { ++taps; });
    Press({0, 0});
    Release({0, 0});
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(tap->isTappable);
    // A game switching it back on afterwards is obeyed: the rule ran once.
    tap->isTappable = true;
    // The same call switches tapping off in the setLater row of the test above. Here the rule was
    // already spent at the release, so the flag keeps the value it was given by hand.
    tap->SetTagToCompare("Untagged");
    EXPECT_TRUE(tap->isTappable);
}

using SpriteRendererGroupTest = FrameworkFixture;

// Holds borrowed pointers into the built tree, which are good only while that tree lives.
struct GroupOf3 {
    engine::GameObject* root;
    std::vector<engine::SpriteRenderer*> renderers;
};

// Builds a chain of root, child and grandchild coloured red, green and blue, so that a test can
// tell from a colour which renderer it reads. The sorting group's order of 7 differs from the
// orders the tests give the renderers.
GroupOf3 MakeGroup(FrameworkFixture& f, bool sortingGroup) {
    GroupOf3 g;
    g.root = f.Build([&](engine::GameObject& root) {
        auto* r0 = root.AddComponent<engine::SpriteRenderer>();
        r0->color = {1, 0, 0, 1};
        auto* child = engine::GameObject::Create("child", root.transform());
        child->AddComponent<engine::SpriteRenderer>()->color = {0, 1, 0, 1};
        auto* grandchild = engine::GameObject::Create("grandchild", child->transform());
        grandchild->AddComponent<engine::SpriteRenderer>()->color = {0, 0, 1, 1};
        if (sortingGroup) root.AddComponent<engine::SortingGroup>()->sortingOrder = 7;
        // The group is left to gather its renderers itself; the tests hand it none and expect it
        // to hold all three.
        root.AddComponent<SpriteRendererGroup>()->populateOnStart = true;
    });
    // The tests index this list by depth: 0 is the red root, 1 the green child, 2 the blue
    // grandchild.
    g.renderers = g.root->GetComponentsInChildren<engine::SpriteRenderer>(true);
    return g;
}

TEST_F(SpriteRendererGroupTest, AlphaKeepsEachColourAndColourOverwritesAll) {
    auto g = MakeGroup(*this, false);
    auto* group = g.root->GetComponent<SpriteRendererGroup>();
    ASSERT_EQ(group->spriteRenderers.size(), 3u);
    EXPECT_EQ(group->spriteRenderers[0].get(), g.root->GetComponent<engine::SpriteRenderer>());
    // Only the fourth component may change: green (0, 1, 0, 1) becomes (0, 1, 0, 0.5). SetColor
    // further down replaces all four, which also brings alpha back from 0.5 to 1.
    group->SetAlpha(0.5f);
    EXPECT_EQ(g.renderers[1]->color, engine::Color(0, 1, 0, 0.5f));
    EXPECT_EQ(g.renderers[2]->color, engine::Color(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    group->SetColor({1, 1, 0, 1});
    for (auto* r : g.renderers) EXPECT_EQ(r->color, engine::Color(1, 1, 0, 1));
}

TEST_F(SpriteRendererGroupTest, FadeInFromZeroIsTransparentAtOnceAndOpaqueAfterASecond) {
    auto g = MakeGroup(*this, false);
    auto* group = g.root->GetComponent<SpriteRendererGroup>();
    group->FadeIn(1, 0, 1);
    // No frame has passed since the call, so FadeIn itself must write the starting alpha;
    // otherwise the sprites would show opaque for a moment.
    for (auto* r : g.renderers) EXPECT_FLOAT_EQ(r->color.a, 0);
    Seconds(0.5f);
    // The bounds are wide on purpose: they show a fade under way at half time without tying the
    // test to one easing curve. The next wait brings the total to 1.1 s, past the end.
    EXPECT_GT(g.renderers[2]->color.a, 0.1f);
    EXPECT_LT(g.renderers[2]->color.a, 0.95f);
    Seconds(0.6f);
    for (auto* r : g.renderers) EXPECT_FLOAT_EQ(r->color.a, 1);
}

TEST_F(SpriteRendererGroupTest, SortingOrderReadsTheSortingGroupWhenThereIsOne) {
    auto g = MakeGroup(*this, true);
    auto* group = g.root->GetComponent<SpriteRendererGroup>();
    // The renderers get 1 and 2 while the sorting group has 7, so reading 7 shows where the value
    // comes from. A write goes to both places: the sorting group and each renderer end up at 4.
    g.renderers[0]->sortingOrder = 1;
    g.renderers[1]->sortingOrder = 2;
    EXPECT_EQ(group->SortingOrder(), 7);
    group->SetSortingOrder(4);
    EXPECT_EQ(g.root->GetComponent<engine::SortingGroup>()->sortingOrder, 4);
    for (auto* r : g.renderers) EXPECT_EQ(r->sortingOrder, 4);
    group->SetSortingLayer("Foreground");
    EXPECT_EQ(g.root->GetComponent<engine::SortingGroup>()->sortingLayerName(), "Foreground");
    EXPECT_EQ(g.renderers[2]->sortingLayerName(), "Foreground");
}

TEST_F(SpriteRendererGroupTest, AnEmptyGroupReadsDefaultsAndIgnoresWrites) {
    auto* go = Build([](engine::GameObject& g) { g.AddComponent<SpriteRendererGroup>(); });
    auto* group = go->GetComponent<SpriteRendererGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_EQ(group->SortingOrder(), 0);
    EXPECT_EQ(group->SortingLayer(), "");
    // Nothing is left to compare after these writes; the test passes by getting through them. The
    // wait of 1.2 s outlasts the one-second fade, so its ending runs with no renderers too.
    group->SetAlpha(0.2f);
    group->FadeOut(1);
    Seconds(1.2f);
}

} // namespace
