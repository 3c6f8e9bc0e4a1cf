/*
 * Tests the 2D collider helpers for overlap, copying a shape, and switching colliders on and off
 * for a list of objects. The helpers are templates over collider types, so small components with
 * the same accessors can be passed in, and their bounds are set by hand instead of coming from
 * physics. Overlap is tested first on bare boxes and then through colliders. The copy tests read
 * the fields of the destination back, and the switching tests read each component's enabled flag.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "utils/CustomExtensions.h"
#include "utils/Extensions/Collider2DExtension.h"
#include "utils/GameUtils/Collider2DExtension.h"
#include "utils/GameUtils/CollectionsExtension.h"

using namespace engine;
using NUX::GameUtils::Collider2DExtension;
using NUX::GameUtils::CollectionsExtension;

namespace {
struct Box {
    Vec3 lo, hi;
    Vec3 min() const { return lo; }
    Vec3 max() const { return hi; }
};

// Stand-ins with the collider interface the helpers use.
struct FakeCollider : Component {
    Vec2 offset_{};
    Box box{};
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 v) { offset_ = v; }
    Box bounds() const { return box; }
};
struct FakeBox : FakeCollider {
    Vec2 size_{1, 1};
    Vec2 size() const { return size_; }
    void SetSize(Vec2 v) { size_ = v; }
};
struct FakePolygon : FakeCollider {
    std::vector<Vec2> points_;
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> p) { points_ = std::move(p); }
};
struct FakeCircle : FakeCollider {
    float radius_ = 0.5f;
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
};
struct FakeEdge : FakeCollider {};

// Fixes the type list once: the common base, then the box, polygon and circle kinds. FakeEdge is
// in none of the shape slots, which the copy test relies on.
void Copy(FakeCollider* dest, const FakeCollider* source) {
    Collider2DExtension::CopyFrom<FakeCollider, FakeBox, FakePolygon, FakeCircle>(dest, source);
}

struct ColliderTest : ::testing::Test {
    Engine engine;
    template <class T>
    T* Make(const char* name) { return GameObject::Create(name)->AddComponent<T>(); }
};
} // namespace

TEST(Collider2DExtensionBounds, OverlapIgnoresDepthOfTheFirstBoxOnly) {
    Box a{{0, 0, 0}, {1, 1, 0}};
    // The x ranges 0 to 1 and 1 to 2 meet at 1; moving the second box to 1.01 is enough to part
    // them.
    EXPECT_TRUE(Collider2DExtension::IsOverlapping(a, Box{{1, 0, 0}, {2, 1, 0}})) << "a shared edge counts";
    EXPECT_FALSE(Collider2DExtension::IsOverlapping(a, Box{{1.01f, 0, 0}, {2, 1, 0}}));
    EXPECT_FALSE(Collider2DExtension::IsOverlapping(a, Box{{0, 2, 0}, {1, 3, 0}}));
    // In x and y this box shares 0.5 to 1 with a, but it lies at depth 1000. That depth separates
    // them when far is the second argument and is ignored when it is the first, so argument order
    // matters.
    Box far{{0.5f, 0.5f, 1000}, {1.5f, 1.5f, 1000}};
    EXPECT_FALSE(Collider2DExtension::IsOverlapping(a, far));
    EXPECT_TRUE(Collider2DExtension::IsOverlapping(far, a));
}

TEST_F(ColliderTest, OverlapOfCollidersUsesTheirBounds) {
    auto* a = Make<FakeBox>("a");
    auto* b = Make<FakeCircle>("b");
    a->box = {{0, 0, 0}, {1, 1, 0}};
    b->box = {{0.5f, 0.5f, 1000}, {2, 2, 1000}};
    EXPECT_FALSE(Collider2DExtension::IsOverlapping<FakeCollider>(a, b));
    EXPECT_TRUE(Library::Extensions::Collider2DExtension::IsOverlapping<FakeCollider>(b, a));
    // A missing collider overlaps nothing.
    EXPECT_FALSE(Collider2DExtension::IsOverlapping<FakeCollider>(a, nullptr));
}

TEST_F(ColliderTest, CopyFromCopiesTheShapeOfTheSourcesKindThenTheOffset) {
    auto* src = Make<FakeCircle>("src");
    auto* dst = Make<FakeCircle>("dst");
    src->radius_ = 2.5f;
    src->offset_ = {1, -1};
    Copy(dst, src);
    EXPECT_EQ(dst->radius_, 2.5f);
    EXPECT_EQ(dst->offset_, Vec2(1, -1));

    auto* poly = Make<FakePolygon>("poly");
    auto* poly2 = Make<FakePolygon>("poly2");
    poly->points_ = {{0, 0}, {1, 0}, {0, 1}};
    Copy(poly2, poly);
    EXPECT_EQ(poly2->points_.size(), 3u);

    auto* edge = Make<FakeEdge>("edge");
    auto* box = Make<FakeBox>("box");
    edge->offset_ = {3, 3};
    // The source kind decides which shape is copied. An edge matches no listed kind, so the box
    // keeps its size and takes the offset alone.
    Copy(box, edge);
    EXPECT_EQ(box->size_, Vec2(1, 1)) << "an edge has no shape to copy";
    EXPECT_EQ(box->offset_, Vec2(3, 3));

    LogCapture log;
    box->size_ = {4, 4};
    auto* circle = Make<FakeCircle>("circle");
    // The box still carries offset (3, 3) from the edge copy, so a zero offset on the circle shows
    // that a mismatch ends the copy before the offset step.
    Copy(circle, box);
    EXPECT_EQ(circle->radius_, 0.5f);
    EXPECT_EQ(circle->offset_, Vec2(0, 0)) << "a mismatched destination is left alone";
    EXPECT_EQ(log.Count("not the same kind of collider"), 1);
}

TEST_F(ColliderTest, ColliderSwitchesSkipObjectsWithoutOneAndLogEach) {
    auto* a = Make<FakeBox>("a");
    auto* b = GameObject::Create("no collider");
    auto* c = Make<FakeCircle>("c");
    std::vector<GameObject*> objects{a->gameObject(), b, c->gameObject()};
    LogCapture log;
    CollectionsExtension::DisableAllColliders<FakeCollider>(objects);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(c->enabled());
    // The message names the object without a collider, and c after it in the list has still been
    // switched off.
    EXPECT_EQ(log.Count("CustomExtensions: GameObject: no collider\nNo 2D collider"), 1);
    CustomExtensions::EnableAllColliders<FakeCollider>(objects);
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(c->enabled());
}
