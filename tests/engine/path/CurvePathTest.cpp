#include "engine/path/CurvePath.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

// The path is asked in world space: it moves, turns and scales with its object.
TEST(CurvePath, AnswersInWorldSpaceThroughItsObjectsTransform) {
    Engine engine;
    auto* go = GameObject::Create("Road");
    auto* path = go->AddComponent<CurvePath>();
    path->SetPoints({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}); // a straight run along the object's x
    go->transform()->SetPosition({10, 5, 0});
    go->transform()->SetEulerAngles({0, 0, 90}); // now pointing up
    go->transform()->SetLocalScale({2, 2, 1});   // and twice as long
    EXPECT_NEAR(path->length(), 8, 1e-3f);

    struct Case {
        Vec3 world;
        float distance;
    };
    const Case cases[] = {{{10, 5, 0}, 0}, {{12, 9, 0}, 4}, {{7, 11, -3}, 6}, {{10, 30, 0}, 8}, {{9, -4, 0}, 0}};
    for (const Case& c : cases) EXPECT_NEAR(path->GetClosestDistanceAlongPath(c.world), c.distance, 1e-3f) << c.distance;

    Vec3 p = path->GetPointAtDistance(3);
    EXPECT_NEAR(p.x, 10, 1e-3f);
    EXPECT_NEAR(p.y, 8, 1e-3f);
    EXPECT_EQ(path->GetPointAtDistance(50), path->GetPointAtDistance(8)); // past the end stops there
    Vec3 d = path->GetDirectionAtDistance(2);
    EXPECT_NEAR(d.x, 0, 1e-4f);
    EXPECT_NEAR(d.y, 1, 1e-4f);
    EXPECT_NEAR(path->GetAngleAtDistance(2), 90, 1e-3f);

    // An object without points answers at its own position.
    auto* empty = GameObject::Create("Empty")->AddComponent<CurvePath>();
    empty->transform()->SetPosition({1, 2, 0});
    EXPECT_EQ(empty->GetClosestDistanceAlongPath({5, 5, 0}), 0.f);
    EXPECT_EQ(empty->GetPointAtDistance(3), (Vec3{1, 2, 0}));
}
