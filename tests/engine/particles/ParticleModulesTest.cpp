/*
 * Checks the values that particle modules produce, from single curves up to running systems. The
 * plain tests evaluate curves, gradients and shape samples directly and need no engine. The
 * fixture tests switch on one or a few modules, emit a small burst, step some frames and compare
 * the result with a figure worked out by hand. Some results are stored in the particle, such as
 * velocity and rotation, while colour, size and sheet frame are asked of the system through its
 * Current functions.
 */
#include <cmath>
#include <random>

#include "ParticleFixture.h"
#include "engine/particles/ParticleShape.h"

using namespace engine;

TEST(ParticleCurvesTest, MinMaxCurveModes) {
    EXPECT_FLOAT_EQ(MinMaxCurve(3.f).Evaluate(0.7f, 0.9f), 3.f);
    // The first argument is the position along the curve, the second a random number that picks
    // between two limits: 2 + 0.25 * (4 - 2) = 2.5.
    EXPECT_FLOAT_EQ(MinMaxCurve(2.f, 4.f).Evaluate(0.f, 0.25f), 2.5f);
    // The leading number multiplies the curve, so at 0.5 the result is 2 * 0.5 = 1 and the largest
    // value is 2 * 1 = 2.
    MinMaxCurve c(2.f, AnimationCurve::Linear({{0.f, 0.f}, {1.f, 1.f}}));
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.f);
    EXPECT_FLOAT_EQ(c.MaxValue(), 2.f);
    MinMaxCurve two(1.f, AnimationCurve::Linear({{0.f, 0.f}, {1.f, 0.f}}), AnimationCurve::Linear({{0.f, 2.f}, {1.f, 2.f}}));
    // The curves are flat at 0 and 2, so only the random number matters: 0.75 of the way from 0 to
    // 2 is 1.5.
    EXPECT_FLOAT_EQ(two.Evaluate(0.3f, 0.75f), 1.5f);
}

TEST(ParticleCurvesTest, GradientBlendsColourAndAlphaKeysSeparately) {
    // Alpha has a key at 0.5 that colour lacks. At 0.5 colour is an even mix of red and blue while
    // alpha is still 1; at 0.75 alpha is halfway from 1 to 0.
    Gradient g({{Color(1, 0, 0), 0.f}, {Color(0, 0, 1), 1.f}}, {{1.f, 0.f}, {1.f, 0.5f}, {0.f, 1.f}});
    Color mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.a, 1.f, 1e-5f);
    EXPECT_NEAR(g.Evaluate(0.75f).a, 0.5f, 1e-5f);
    EXPECT_EQ(g.Evaluate(2.f), Color(0, 0, 1, 0)); // clamped to the end
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
    g.mode = GradientMode::Fixed;
    // Fixed mode does not blend but takes the next key at or after the position. For 0.2 that is
    // blue from the colour key at 1, and alpha 1 from the key at 0.5.
    EXPECT_EQ(g.Evaluate(0.2f), Color(0, 0, 1, 1));
    MinMaxGradient random(Gradient::TwoColors(Color(0, 0, 0, 1), Color(1, 1, 1, 1)));
    random.mode = MinMaxGradientMode::RandomColor;
    // In this mode the random number is the position in the gradient and the time of 0.9 is
    // ignored, so black to white at 0.25 gives 0.25.
    EXPECT_NEAR(random.Evaluate(0.9f, 0.25f).r, 0.25f, 1e-5f);
}

TEST(ParticleShapeTest, ShapesEmitInsideTheirBoundsAndAlongTheirDirections) {
    // The fixed seed makes every run draw the same samples.
    std::mt19937 rng(7);
    struct Case {
        ParticleSystemShapeType type;
        float maxDistance; // from the shape's centre
    } cases[] = {{ParticleSystemShapeType::Cone, 1.f},   {ParticleSystemShapeType::Circle, 1.f},
                 {ParticleSystemShapeType::Sphere, 1.f}, {ParticleSystemShapeType::Hemisphere, 1.f},
                 {ParticleSystemShapeType::Box, 0.87f},  {ParticleSystemShapeType::Rectangle, 0.71f},
                 {ParticleSystemShapeType::Edge, 1.f}};
    for (const auto& c : cases) {
        ParticleShapeModule s;
        s.shapeType = c.type;
        s.angle = 20;
        for (int i = 0; i < 500; ++i) {
            // The limits are the farthest points of each shape at its default size: radius or half
            // length 1, half the diagonal of a unit cube (0.866) and of a unit square (0.707),
            // both rounded up.
            ShapeSample p = SampleParticleShape(s, rng);
            EXPECT_LE(p.position.Length(), c.maxDistance + 1e-4f) << static_cast<int>(c.type);
            EXPECT_NEAR(p.direction.Length(), 1.f, 1e-4f);
            if (c.type == ParticleSystemShapeType::Cone) {
                // A direction at most 20 degrees from +y has a y component of at least cos 20,
                // about 0.94.
                EXPECT_GE(p.direction.y, std::cos(20.f * 3.14159f / 180.f) - 1e-4f);
            }
            if (c.type == ParticleSystemShapeType::Hemisphere) {
                EXPECT_GE(p.direction.y, 0.f);
            }
            if (c.type == ParticleSystemShapeType::Circle || c.type == ParticleSystemShapeType::Rectangle) {
                EXPECT_FLOAT_EQ(p.position.z, 0.f);
            }
        }
    }
    // Rim only, half an arc, moved and turned.
    ParticleShapeModule s;
    s.shapeType = ParticleSystemShapeType::Circle;
    s.radius = 2;
    // Zero thickness puts every sample on the rim, so the distance must equal the radius instead
    // of just staying below it.
    s.radiusThickness = 0;
    // Half an arc covers the upper side of the circle. The centre is moved along x only, so y may
    // not drop below 0 apart from rounding.
    s.arc = 180;
    s.position = {5, 0, 0};
    for (int i = 0; i < 200; ++i) {
        ShapeSample p = SampleParticleShape(s, rng);
        EXPECT_NEAR((p.position - Vec3{5, 0, 0}).Length(), 2.f, 1e-4f);
        EXPECT_GE(p.position.y, -1e-4f);
    }
}

using ParticleModulesTest = ParticleFixture;

TEST_F(ParticleModulesTest, ColourOverLifetimeReachesTheGradientsEnd) {
    auto* ps = MakeSystem();
    ps->main.startLifetime = 1.f;
    ps->main.startColor = Color(1, 1, 1, 1);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient({{Color(1, 1, 1), 0.f}, {Color(1, 0, 0), 1.f}}, {{1.f, 0.f}, {0.2f, 1.f}});
    ps->emission.SetBursts({ParticleBurst(0.f, 1.f)});
    ps->Play();
    engine.Step(kDt);
    Color start = ps->CurrentColor(ps->particles()[0]);
    EXPECT_GT(start.g, 0.95f);
    // 58 more frames bring the age to about 0.98 s, as near the end as possible with the particle
    // still alive. Alpha is then about 1 - 0.8 * 0.98 = 0.22, hence the tolerance of 0.04.
    Run(0.97f);
    ASSERT_EQ(ps->particleCount(), 1);
    Color end = ps->CurrentColor(ps->particles()[0]);
    EXPECT_NEAR(end.r, 1.f, 0.01f);
    EXPECT_LT(end.g, 0.05f);
    EXPECT_NEAR(end.a, 0.2f, 0.04f);
}

TEST_F(ParticleModulesTest, SizeAndRotationOverLifetime) {
    auto* ps = MakeSystem();
    ps->main.startLifetime = 2.f;
    ps->main.startSize = 0.5f;
    ps->main.startRotation = 30.f;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = MinMaxCurve(1.f, AnimationCurve::Linear({{0.f, 1.f}, {1.f, 3.f}}));
    ps->rotationOverLifetime.enabled = true;
    ps->rotationOverLifetime.z = 90.f;
    ps->emission.SetBursts({ParticleBurst(0.f, 1.f)});
    ps->Play();
    // One second is half the life, where the size curve reads 2: 0.5 * 2 = 1. Rotation grows by 90
    // degrees per second from its start, 30 + 90 = 120.
    Run(1.f);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(ps->CurrentSize3D(p).x, 1.f, 0.02f);
    EXPECT_NEAR(p.rotation, 120.f, 1.f);
}

TEST_F(ParticleModulesTest, WorldSpaceParticlesStayWhenTheEmitterMovesLocalOnesFollow) {
    auto* world = MakeSystem();
    world->main.simulationSpace = ParticleSystemSimulationSpace::World;
    auto* local = MakeSystem();
    for (auto* ps : {world, local}) {
        ps->transform()->SetPosition({1, 1, 0});
        ps->emission.SetBursts({ParticleBurst(0.f, 1.f)});
        ps->Play();
    }
    // This frame emits the bursts at the first position; moving the emitters before it would leave
    // nothing to tell the two spaces apart.
    engine.Step(kDt);
    for (auto* ps : {world, local}) ps->transform()->SetPosition({4, -2, 0});
    engine.Step(kDt);
    Vec3 w = world->SimulationToWorld().MultiplyPoint(world->particles()[0].position);
    Vec3 l = local->SimulationToWorld().MultiplyPoint(local->particles()[0].position);
    EXPECT_NEAR(w.x, 1.f, 1e-4f);
    EXPECT_NEAR(w.y, 1.f, 1e-4f);
    EXPECT_NEAR(l.x, 4.f, 1e-4f);
    EXPECT_NEAR(l.y, -2.f, 1e-4f);
}

TEST_F(ParticleModulesTest, HierarchyScaleGrowsWorldSpaceBurstsAndShapeModeOnlyTheShape) {
    auto* root = GameObject::Create("root");
    root->transform()->SetLocalScale({2, 2, 2});
    auto* hierarchy = MakeSystem("h", root->transform());
    auto* shapeOnly = MakeSystem("s", root->transform());
    shapeOnly->main.scalingMode = ParticleSystemScalingMode::Shape;
    for (auto* ps : {hierarchy, shapeOnly}) {
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        ps->shape.enabled = true;
        ps->shape.shapeType = ParticleSystemShapeType::Circle;
        ps->shape.radiusThickness = 0;
        ps->emission.SetBursts({ParticleBurst(0.f, 3.f)});
        ps->Play();
    }
    engine.Step(kDt);
    // A circle of radius 1 under a scale of 2 puts both rims at distance 2. Only the start size
    // differs: 2 with the default scaling mode, 1 when just the shape is scaled.
    for (const auto& p : hierarchy->particles()) {
        EXPECT_NEAR(Vec3(p.position).Length(), 2.f, 1e-3f);
        EXPECT_FLOAT_EQ(p.startSize, 2.f);
    }
    for (const auto& p : shapeOnly->particles()) {
        EXPECT_NEAR(Vec3(p.position).Length(), 2.f, 1e-3f);
        EXPECT_FLOAT_EQ(p.startSize, 1.f);
    }
}

TEST_F(ParticleModulesTest, GravityVelocityAndDragMoveParticles) {
    auto* falling = MakeSystem();
    falling->main.gravityModifier = 1.f;
    auto* drifting = MakeSystem();
    drifting->velocityOverLifetime.enabled = true;
    drifting->velocityOverLifetime.x = 2.f;
    auto* dragged = MakeSystem();
    dragged->main.startSpeed = 10.f;
    dragged->limitVelocityOverLifetime.enabled = true;
    dragged->limitVelocityOverLifetime.limit = 3.f;
    dragged->limitVelocityOverLifetime.dampen = 1.f;
    for (auto* ps : {falling, drifting, dragged}) {
        ps->emission.SetBursts({ParticleBurst(0.f, 1.f)});
        ps->Play();
    }
    engine.Step(kDt);
    // After one second gravity gives a speed of 9.81 and a fall of half that, 4.9; the tolerance
    // of 0.3 absorbs frame-by-frame stepping. Full dampening cuts the speed of 10 to the limit of
    // 3.
    Run(1.f);
    const Particle& f = falling->particles()[0];
    EXPECT_NEAR(f.velocity.y, -9.81f, 0.3f);
    EXPECT_NEAR(f.position.y, -0.5f * 9.81f, 0.3f);
    const Particle& d = drifting->particles()[0];
    EXPECT_NEAR(d.position.x, 2.f, 0.05f);
    EXPECT_EQ(d.velocity, (Vec3{0, 0, 0})); // the module's velocity is not kept in the particle's own
    EXPECT_NEAR(dragged->particles()[0].velocity.Length(), 3.f, 1e-3f);
}

TEST_F(ParticleModulesTest, NoiseMakesParticlesWander) {
    auto* ps = MakeSystem();
    ps->noise.enabled = true;
    ps->noise.strength = 1.f;
    ps->noise.frequency = 1.f;
    ps->shape.enabled = true;
    ps->shape.shapeType = ParticleSystemShapeType::Circle;
    ps->emission.SetBursts({ParticleBurst(0.f, 20.f)});
    ps->Play();
    engine.Step(kDt);
    std::vector<Vec3> before;
    for (const auto& p : ps->particles()) before.push_back(p.position);
    Run(1.f);
    int moved = 0;
    // Start speed is 0, so only noise can move the particles. Comparing by index works because
    // none dies within the fixture's 100 s lifetime. A few may barely move, so 15 of 20 are
    // enough.
    for (size_t i = 0; i < before.size(); ++i)
        if (Vec3::Distance(before[i], ps->particles()[i].position) > 0.05f) ++moved;
    EXPECT_GE(moved, 15);
}

TEST_F(ParticleModulesTest, TextureSheetFramesRunOverLifetimeFromTheStartFrame) {
    auto* ps = MakeSystem();
    ps->main.startLifetime = 1.f;
    auto& sheet = ps->textureSheetAnimation;
    sheet.enabled = true;
    sheet.numTilesX = 2;
    sheet.numTilesY = 2;
    ps->emission.SetBursts({ParticleBurst(0.f, 1.f)});
    ps->Play();
    engine.Step(kDt);
    EXPECT_EQ(ps->CurrentFrame(ps->particles()[0]), 0);
    // At an age of about 0.57 s, four frames over one second give 0.57 * 4 = 2.3, so frame 2. The
    // changes below act on the living particle without another step.
    Run(0.55f);
    EXPECT_EQ(ps->CurrentFrame(ps->particles()[0]), 2);
    sheet.startFrame = 1.f;
    EXPECT_EQ(ps->CurrentFrame(ps->particles()[0]), 3);
    sheet.animation = ParticleSystemAnimationType::SingleRow;
    sheet.randomRow = false;
    // A row has two frames, so 0.57 * 2 = 1.1 selects column 1; row 1 adds 2 frames, which makes
    // 3.
    sheet.rowIndex = 1;
    sheet.startFrame = 0.f;
    EXPECT_EQ(ps->CurrentFrame(ps->particles()[0]), 3); // second frame of the second row
}

TEST_F(ParticleModulesTest, TrailsFollowTheirParticles) {
    auto* ps = MakeSystem();
    ps->main.startSpeed = 3.f;
    ps->trails.enabled = true;
    ps->trails.lifetime = 0.5f;
    ps->emission.SetBursts({ParticleBurst(0.f, 2.f)});
    ps->Play();
    Run(0.5f);
    const auto* trail = ps->TrailOf(0);
    ASSERT_NE(trail, nullptr);
    EXPECT_GT(trail->size(), 3u);
    // The newest point comes first and sits exactly on the particle.
    EXPECT_EQ(trail->front().position, ps->particles()[0].position);
}

TEST_F(ParticleModulesTest, GravityAndWorldSpaceVelocityPointTheWorldsWayInATurnedLocalEmitter) {
    auto* ps = MakeSystem();
    ps->transform()->SetLocalEulerAngles({0, 0, 90});
    ps->main.gravityModifier = 1.f;
    ps->velocityOverLifetime.enabled = true;
    ps->velocityOverLifetime.space = ParticleSystemSimulationSpace::World;
    ps->velocityOverLifetime.x = 1.f;
    ps->emission.SetBursts({ParticleBurst(0.f, 1.f)});
    ps->Play();
    engine.Step(kDt);
    // Positions are kept in the turned local space, so both readings are converted before
    // comparing. In 0.5 s the fall is about 0.5 * 9.81 * 0.25 = 1.2; gravity applied along local
    // axes would push the particle sideways instead.
    Vec3 start = ps->SimulationToWorld().MultiplyPoint(ps->particles()[0].position);
    Run(0.5f);
    Vec3 now = ps->SimulationToWorld().MultiplyPoint(ps->particles()[0].position);
    EXPECT_LT(now.y - start.y, -1.f);          // fell down the screen
    EXPECT_NEAR(now.x - start.x, 0.5f, 0.05f); // drifted right on the screen
}
