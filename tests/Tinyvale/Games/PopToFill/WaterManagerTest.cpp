/*
 * Exercises a water surface made of a row of nodes joined by segments, each segment having its own
 * mesh and trigger. A body entering a trigger is turned into a velocity on the nearest node, and
 * simulation steps spread that push to the neighbours and let it die down. Most tests call the
 * detectors, Splash or SimulateStep by hand to check exact numbers; a few let physics and time
 * drive the same path. The touch detector carried by the falling body raises its own events
 * separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "Tinyvale/Games/PopToFill/WaterManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Mesh.h"
#include "support/FrameworkFixture.h"

using namespace PopToFill::Scripts;

namespace {

struct WaterTest : frameworktest::FrameworkFixture {
    // The calling order every user follows: built at the origin, then moved into place.
    WaterManager* MakeWater(float width, bool random = false, engine::Vec3 moveTo = {}) {
        auto* go = Build([&](engine::GameObject& root) {
            auto* w = root.AddComponent<WaterManager>();
            w->TopPosition = 0;
            w->BottomPosition = -2;
            w->TagToCompare = "Liquid";
            w->toRandomSplash = random;
        });
        auto* water = go->GetComponent<WaterManager>();
        // The left edge and width must be set before StartWater, which lays out the nodes from
        // them. Moving the object afterwards leaves the node positions in local coordinates.
        water->LeftPosition = -width / 2;
        water->Width = width;
        water->StartWater();
        go->transform()->SetPosition(moveTo);
        return water;
    }
    // A body carrying a touch detector, falling at `vy` with `mass`.
    engine::Collider2D* MakeBody(float vy, float mass, const std::string& tag = "Liquid", bool withBody = true) {
        auto* go = engine::GameObject::Create("Drop");
        // Parked far from the water so that physics raises no trigger of its own; tests pass the
        // returned collider to a detector themselves.
        go->transform()->SetPosition({30, 30, 0});
        auto* c = go->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(0.1f);
        go->AddComponent<WaterTriggerDetector>()->tagToCompare = tag;
        if (withBody) {
            auto* rb = go->AddComponent<engine::Rigidbody2D>();
            // Automatic mass is switched off so that the given mass counts, and gravity is zero so
            // that the speed stays at `vy`.
            rb->SetUseAutoMass(false);
            rb->SetMass(mass);
            rb->SetGravityScale(0);
            rb->SetVelocity({0, vy});
        }
        return c;
    }
    // The index runs from 0 to one less than the number of segments; water 0.5 wide or narrower
    // has none to ask for.
    static WaterDetector* Detector(WaterManager* w, int segment) {
        return w->colliders[segment]->GetComponent<WaterDetector>();
    }
    // Adds up the whole row, so a single push is found whichever node took it.
    static float Sum(const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.f); }
};

TEST_F(WaterTest, WidthGivesTwoSegmentsAUnitRoundedHalfToEven) {
    struct Case {
        float width;
        int segments;
        float spacing;
    };
    // The width is rounded first and then doubled: 2.5 rounds to 2 and gives 4 segments of 0.625,
    // while 3.5 rounds to 4 and gives 8 of 0.4375. A width of 0.5 rounds to 0, leaving one node
    // and no segments.
    for (Case c : {Case{3, 6, 0.5f}, Case{2.5f, 4, 0.625f}, Case{3.5f, 8, 0.4375f}, Case{0.5f, 0, 0}, Case{0.3f, 0, 0}}) {
        SCOPED_TRACE(c.width);
        auto* w = MakeWater(c.width);
        ASSERT_EQ(static_cast<int>(w->xpositions.size()), c.segments + 1);
        EXPECT_EQ(w->ypositions.size(), w->xpositions.size());
        EXPECT_EQ(w->velocities.size(), w->xpositions.size());
        EXPECT_EQ(w->accelerations.size(), w->xpositions.size());
        EXPECT_EQ(static_cast<int>(w->meshes.size()), c.segments);
        EXPECT_EQ(static_cast<int>(w->meshobjects.size()), c.segments);
        EXPECT_EQ(static_cast<int>(w->colliders.size()), c.segments);
        EXPECT_FLOAT_EQ(w->xpositions.front(), -c.width / 2);
        for (int i = 1; i < static_cast<int>(w->xpositions.size()); ++i)
            EXPECT_NEAR(w->xpositions[i] - w->xpositions[i - 1], c.spacing, 1e-5f);
    }
}

TEST_F(WaterTest, SegmentTriggersCoverTheBandUnderTheSurfaceAndTheMeshesItsQuads) {
    auto* w = MakeWater(3);
    auto* t = w->colliders[2]->transform();
    // Segment 2 lies between the nodes at -0.5 and 0, so its centre is at -0.25.
    EXPECT_NEAR(t->localPosition().x, -1.5f + 2.5f * 0.5f, 1e-5f);
    EXPECT_NEAR(t->localPosition().y, -0.5f, 1e-5f);
    EXPECT_NEAR(t->localScale().x, 0.5f, 1e-5f);
    EXPECT_TRUE(w->colliders[2]->GetComponent<engine::BoxCollider2D>()->isTrigger());
    const auto& m = *w->meshes[2];
    ASSERT_EQ(m.vertices.size(), 4u);
    // Vertices run top left, top right, bottom left, bottom right; the triangle indices below rely
    // on that order.
    EXPECT_FLOAT_EQ(m.vertices[0].x, w->xpositions[2]);
    EXPECT_FLOAT_EQ(m.vertices[1].x, w->xpositions[3]);
    EXPECT_FLOAT_EQ(m.vertices[2].y, -2.f);
    EXPECT_FLOAT_EQ(m.vertices[0].z, 2.f);
    EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 3, 3, 2, 0}));
    auto* box = w->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_NEAR(box->size().x, 3, 1e-5f);
    // The height is the top, 0, minus the bottom, -2, which puts the centre at -1.
    EXPECT_NEAR(box->size().y, 2, 1e-5f);
    EXPECT_NEAR(box->offset().y, -1, 1e-5f);
}

TEST_F(WaterTest, UntouchedWaterStaysExactlyFlat) {
    auto* w = MakeWater(3);
    Seconds(2);
    // Exact equality is intended: other tests take any nonzero velocity as proof of a splash.
    for (float y : w->ypositions) EXPECT_EQ(y, w->baseheight);
    for (float v : w->velocities) EXPECT_EQ(v, 0.f);
}

TEST_F(WaterTest, SplashesGoToTheNearestNodeHalvesToTheEvenOneEndsIncluded) {
    auto* w = MakeWater(3); // nodes at -1.5, -1.0, ..., 1.5
    struct Case {
        float x;
        int node; // -1: ignored
    };
    // The node is the distance from the left edge over the spacing of 0.5, rounded: -1.25 gives
    // 0.5 and so node 0, -0.75 gives 1.5 and so node 2, and 0.1 gives 3.2 and so node 3. Anything
    // beyond either end is dropped.
    for (Case c : {Case{-1.25f, 0}, Case{-0.75f, 2}, Case{-1.5f, 0}, Case{1.5f, 6}, Case{1.51f, -1}, Case{-1.51f, -1}, Case{0.1f, 3}}) {
        SCOPED_TRACE(c.x);
        std::fill(w->velocities.begin(), w->velocities.end(), 0.f);
        w->Splash(c.x, -1);
        for (int i = 0; i < static_cast<int>(w->velocities.size()); ++i) EXPECT_EQ(w->velocities[i], i == c.node ? -1.f : 0.f) << i;
    }
    // With no segments there is no spacing to divide by, so even a splash exactly on the lone node
    // is ignored.
    auto* none = MakeWater(0.5f);
    none->Splash(-0.25f, -1);
    none->Splash(0, -1);
    EXPECT_EQ(none->velocities, std::vector<float>{0.f});
}

TEST_F(WaterTest, NormalModePushesWithTheFallAndReportsRandomModeAlwaysLifts) {
    int reports = 0;
    auto* normal = MakeWater(3);
    normal->OnSplashAction = [&] { ++reports; };
    auto* body = MakeBody(-5, 2);
    Detector(normal, 2)->OnTriggerEnter2D(body);
    // Speed -5 times mass 2 is -10, and the node receives a hundredth of that, keeping the
    // downward sign.
    EXPECT_NEAR(Sum(normal->velocities), -0.1f, 1e-5f);
    EXPECT_EQ(reports, 1);

    int randomReports = 0;
    auto* random = MakeWater(3, true);
    random->OnSplashAction = [&] { ++randomReports; };
    Detector(random, 2)->OnTriggerEnter2D(body);
    EXPECT_NEAR(Sum(random->velocities), 0.2f, 1e-5f);
    EXPECT_EQ(randomReports, 0);

    // A touch detector of another tag, or a collider without a body, is no splash; a detector that
    // may not raise its own events still splashes.
    auto* other = MakeWater(3);
    Detector(other, 2)->OnTriggerEnter2D(MakeBody(-5, 2, "Oil"));
    Detector(other, 2)->OnTriggerEnter2D(MakeBody(-5, 2, "Liquid", false));
    // Still zero after both rejected bodies, so the -0.1 at the end comes from the quiet one
    // alone.
    EXPECT_EQ(Sum(other->velocities), 0.f);
    auto* quiet = MakeBody(-5, 2);
    quiet->GetComponent<WaterTriggerDetector>()->canTrigger = false;
    Detector(other, 2)->OnTriggerEnter2D(quiet);
    EXPECT_NEAR(Sum(other->velocities), -0.1f, 1e-5f);
}

TEST_F(WaterTest, APushBecomesAWaveOnTheNextStep) {
    auto* w = MakeWater(3);
    w->velocities[3] = -0.1f;
    // One step moves the nodes by their velocities and then spreads the difference to the
    // neighbours in two passes. From node 3 the push reaches nodes 2 and 4, then 1 and 5, so node
    // 0 has not moved at all.
    w->SimulateStep();
    const float base = w->baseheight;
    // Down by its velocity, then lifted a little by its neighbours in the spreading.
    EXPECT_LT(w->ypositions[3], base - 0.07f);
    EXPECT_GT(w->ypositions[3], base - 0.1f);
    EXPECT_LT(w->velocities[2], 0.f);
    EXPECT_FLOAT_EQ(w->velocities[2], w->velocities[4]);
    EXPECT_LT(w->velocities[1], 0.f); // the second pass reaches one node further
    EXPECT_EQ(w->ypositions[0], base);
    // The meshes follow the nodes, rewritten in place.
    const engine::Vec3* before = w->meshes[2]->vertices.data();
    w->SimulateStep();
    EXPECT_EQ(w->meshes[2]->vertices.data(), before);
    // Node 3 is the right top corner of segment 2 and the left top corner of segment 3. Both must
    // follow it, or the surface would show a gap.
    EXPECT_FLOAT_EQ(w->meshes[2]->vertices[1].y, w->ypositions[3]);
    EXPECT_FLOAT_EQ(w->meshes[3]->vertices[0].y, w->ypositions[3]);
    // Left alone it settles back towards the still surface.
    for (int i = 0; i < 1500; ++i) w->SimulateStep();
    for (float y : w->ypositions) EXPECT_NEAR(y, base, 0.01f);
}

TEST_F(WaterTest, AMovedBodySplashesTheNodeUnderItInBothModes) {
    for (bool random : {false, true}) {
        SCOPED_TRACE(random);
        auto* w = MakeWater(3, random, {5, 2, 0});
        // The segment's centre is at world x 5.25, or 0.25 in the water's own coordinates, which
        // is 3.5 spacings from the left edge. The body is parked at x 30, so the splash place
        // comes from the segment and not from the body.
        Detector(w, 3)->OnTriggerEnter2D(MakeBody(-5, 2));
        // Segment 3 spans nodes 3 and 4; its middle rounds to the even one.
        for (int i = 0; i < 7; ++i) EXPECT_EQ(w->velocities[i] != 0.f, i == 4) << i;
    }
}

TEST_F(WaterTest, AFallingBodyMakesWavesThroughThePhysics) {
    auto* w = MakeWater(3, false, {0, -1, 0});
    int reports = 0;
    w->OnSplashAction = [&] { ++reports; };
    auto* drop = MakeBody(0, 1);
    drop->transform()->SetPosition({0.3f, 1.5f, 0});
    // MakeBody turned gravity off; the drop needs it back to fall from 1.5 to the surface at -1.
    drop->attachedRigidbody()->SetGravityScale(1);
    Seconds(1);
    EXPECT_GE(reports, 1);
    float deepest = 0;
    // Both sides of the subtraction are local heights, so moving the water down does not count as
    // a dip.
    for (float y : w->ypositions) deepest = std::min(deepest, y - w->baseheight);
    EXPECT_LT(deepest, -0.01f);
}

TEST_F(WaterTest, TouchDetectorRaisesItsEventsOnlyForWaterOfItsTag) {
    auto* w = MakeWater(3);
    auto* body = MakeBody(0, 1);
    auto* touch = body->GetComponent<WaterTriggerDetector>();
    int enters = 0, exits = 0;
    touch->onTriggerEnterEvent += [&] { ++enters; };
    touch->onTriggerExitEvent += [&] { ++exits; };
    auto* segment = w->colliders[0]->GetComponent<engine::BoxCollider2D>();
    touch->OnTriggerEnter2D(segment);
    touch->OnTriggerExit2D(segment);
    touch->OnTriggerEnter2D(w->GetComponent<engine::BoxCollider2D>()); // the body's own box has no detector
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    touch->canTrigger = false;
    touch->OnTriggerEnter2D(segment);
    EXPECT_EQ(enters, 1);
    touch->canTrigger = true;
    // The tag is compared at the time of the touch, so changing it on a live detector takes effect
    // at once.
    touch->tagToCompare = "Oil";
    touch->OnTriggerEnter2D(segment);
    EXPECT_EQ(enters, 1);
}

TEST_F(WaterTest, WavesStopWithTheObjectAndGoOnOnceItIsBackWithoutASecondRoutine) {
    auto* w = MakeWater(3);
    // An identical water with the same push serves as a ruler: it is switched off so that it moves
    // only when SimulateStep is called on it.
    auto* twin = MakeWater(3);
    twin->gameObject()->SetActive(false); // stepped by hand below
    for (auto* x : {w, twin}) x->velocities[3] = -0.1f;
    // Switched off before any time passes, so the push is still waiting, unspent, when the object
    // comes back.
    w->gameObject()->SetActive(false);
    Seconds(0.2f);
    EXPECT_EQ(w->ypositions[3], w->baseheight) << "asleep while off";
    w->gameObject()->SetActive(true);
    Seconds(0.2f);
    // Ten fixed steps of one routine, not twenty of two.
    int steps = -1;
    // Steps the twin until its node 3 matches the live one, which tells how many steps the live
    // water took. If none of 30 steps matches, the count stays at -1 and the lower bound fails.
    for (int n = 1; n <= 30 && steps < 0; ++n) {
        twin->SimulateStep();
        if (std::abs(twin->ypositions[3] - w->ypositions[3]) < 1e-6f) steps = n;
    }
    // With fixed steps of 0.02 seconds, 0.2 seconds make ten; one either way allows for how frames
    // and steps line up. Two routines would give about twenty.
    EXPECT_GE(steps, 9);
    EXPECT_LE(steps, 11);
}

} // namespace
