/*
 * Runs four toys, three games and the swarm, by creating each from its template name, letting time
 * pass with Frames or Seconds and then looking at velocities, positions and child counts. Where a
 * rule is a static function, such as PointX, WallCounts or StepTowards, it is also called directly
 * with plain numbers, which tests its limits without physics. The fixture registers the templates
 * in SetUp, and Instantiate depends on that.
 */
#include <gtest/gtest.h>

#include <string>

#include "Tinyvale/Games/AntiGravity/AntiGravityGames.h"
#include "Tinyvale/Games/AntiGravity/AntiGravityToys.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "support/FrameworkFixture.h"

namespace {

struct AntiGravityToysTest : frameworktest::FrameworkFixture {
    void SetUp() override {
        // Has to run first, as the camera used below comes from the base fixture.
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(1280, 720);
        // Half the height of the view: 11.52 units high and, at 1280 by 720, 20.48 wide.
        camera->orthographicSize = 5.76f;
        AntiGravity::RegisterAntiGravityGames();
    }
};

TEST_F(AntiGravityToysTest, The21stAnimalRemovesTheFirstAndTheCentreLinePushesLeft) {
    auto* root = engine::Instantiate(AntiGravity::kAntiGravity);
    auto* gen = root->GetComponentInChildren<AntiGravityAnimalGenerator>();
    ASSERT_NE(gen, nullptr);
    Frames(1);
    // A Ref turns false once its object is destroyed, which a plain pointer could not show after
    // the removals below.
    engine::Ref<engine::GameObject> first(gen->GenerateRandomAnimal({0, -3, 0}));
    ASSERT_TRUE(first);
    engine::Ref<engine::GameObject> second(gen->GenerateRandomAnimal({1, -3, 0}));
    Frames(2);
    EXPECT_LT(first->GetComponent<engine::Rigidbody2D>()->velocity().x, 0.f) << "x = 0 counts as right of the centre";
    EXPECT_FLOAT_EQ(first->GetComponent<engine::Rigidbody2D>()->gravityScale(), -1.f);
    // i runs from 2 to 19, so 18 more animals join the first two and fill the limit of 20 exactly.
    for (int i = 2; i < 20; ++i) gen->GenerateRandomAnimal({-5.f + 0.5f * static_cast<float>(i), -4, 0});
    EXPECT_EQ(gen->animalCount(), 20);
    gen->GenerateRandomAnimal({2, -4, 0});
    Frames(1);
    EXPECT_EQ(gen->animalCount(), 20);
    EXPECT_FALSE(first) << "the 21st removes the first";
    EXPECT_TRUE(second);
    gen->GenerateRandomAnimal({3, -4, 0});
    Frames(1);
    EXPECT_FALSE(second) << "the 22nd the second";
    // The push always points to the centre and is at least 1 strong, whatever the random part:
    // right for x below 0, left from 0 on.
    for (float x : {-3.f, -0.01f}) EXPECT_GE(AntiGravityAnimalGenerator::RandomPush(x), 1.f);
    for (float x : {0.f, 4.f}) EXPECT_LE(AntiGravityAnimalGenerator::RandomPush(x), -1.f);
}

TEST_F(AntiGravityToysTest, BirdsStandEvenlyAcrossAndSideWallsBelowMinusTwoGiveNoHit) {
    // Eight birds share 16 units, 2 each, and stand in the middle of their share: -8 + 1 = -7 for
    // the first, 7 for the last.
    EXPECT_FLOAT_EQ(BirdsGenerator::PointX(0, 8, 16), -7.f);
    EXPECT_FLOAT_EQ(BirdsGenerator::PointX(7, 8, 16), 7.f);
    struct Case {
        const char* wall;
        float y;
        bool hit;
    };
    // The top counts at any of these heights and the bottom does not. A side wall counts only
    // above -2; -2 itself is already too low.
    for (Case c : {Case{"Top Edge", -4, true}, Case{"Left Edge", 0, true}, Case{"Right Edge", -1.9f, true}, Case{"Left Edge", -2.f, false},
                   Case{"Right Edge", -3, false}, Case{"Bottom Edge", 3, false}})
        EXPECT_EQ(BirdHandler::WallCounts(c.wall, c.y), c.hit) << c.wall << " at " << c.y;

    auto* root = engine::Instantiate(AntiGravity::kBouncingBirds);
    auto* gen = root->GetComponent<BirdsGenerator>();
    Frames(1);
    gen->StartGame();
    Seconds(0.1f);
    EXPECT_EQ(gen->birdsParent()->childCount(), 2) << "the middle pair first";
    Seconds(1.f);
    ASSERT_EQ(gen->birdsParent()->childCount(), 8);
    // A tap on a bird left of the centre flings it up and to the right.
    for (int i = 0; i < 8; ++i) {
        auto* bird = gen->birdsParent()->GetChild(i)->gameObject()->GetComponent<BirdHandler>();
        if (bird->transform()->position().x >= 0) continue;
        auto* rb = bird->gameObject()->GetComponent<engine::Rigidbody2D>();
        // Stops the bird first, so that the speeds checked below come from the tap and not from
        // its earlier flight.
        rb->SetVelocity({0, 0});
        engine::ui::PointerEventData e;
        bird->OnPointerDown(e);
        Frames(1);
        EXPECT_GT(rb->velocity().x, 5.f);
        EXPECT_GT(rb->velocity().y, 8.f);
        break;
    }
}

TEST_F(AntiGravityToysTest, ThirtyShapesStayThirtyAndAPressWithAnEnterPopsOnce) {
    auto* root = engine::Instantiate(AntiGravity::kAntiGravityShapes);
    auto* c = root->GetComponent<AntiGravityShapeGameController>();
    Seconds(15.2f);
    ASSERT_EQ(c->shapeParent()->childCount(), 30);
    auto* shape = c->shapeParent()->GetChild(0)->gameObject()->GetComponent<AntiGravityShapeHandler>();
    engine::ui::PointerEventData e;
    shape->OnPointerDown(e);
    // Touching a shape can raise both events at once; the second must find it already popped, or
    // two shapes would go for one touch.
    shape->OnPointerEnter(e); // the same frame
    Frames(1);
    EXPECT_EQ(c->shapeParent()->childCount(), 30) << "one pop, one new shape";
    // A hovering mouse with no button held pops nothing.
    auto* other = c->shapeParent()->GetChild(0)->gameObject()->GetComponent<AntiGravityShapeHandler>();
    ASSERT_FALSE(engine::Input::GetMouseButton(0));
    other->OnPointerEnter(e);
    EXPECT_FALSE(other->popped());
    Frames(1);
    EXPECT_EQ(c->shapeParent()->childCount(), 30);
}

TEST_F(AntiGravityToysTest, TheSwarmStepsTowardsTheFingerAtTenUnitsASecondAndReachesIt) {
    // The target is 5 units away, so a step of length 1 goes a fifth of the way: (0.6, 0.8).
    engine::Vec2 p = SwarmTouchHandler::StepTowards({0, 0}, {3, 4}, 1);
    EXPECT_NEAR(p.x, 0.6f, 1e-5f);
    EXPECT_NEAR(p.y, 0.8f, 1e-5f);
    // Only 0.14 units are left, less than the step, so it lands on the target instead of passing
    // it.
    p = SwarmTouchHandler::StepTowards({2.9f, 3.9f}, {3, 4}, 1);
    EXPECT_EQ(p, (engine::Vec2{3, 4}));
    auto* root = engine::Instantiate(AntiGravity::kSwarm);
    auto* swarm = root->GetComponentInChildren<SwarmTouchHandler>();
    Seconds(0.5f);
    Press({4, 2, 0});
    Release({4, 2, 0});
    // Read after the release, because the swarm may already have moved while the finger was down.
    engine::Vec3 start = swarm->transform()->position();
    Seconds(0.2f);
    EXPECT_NEAR((engine::Vec2{swarm->transform()->position().x, swarm->transform()->position().y} - engine::Vec2{start.x, start.y}).Length(), 2.f, 0.25f)
        << "10 units a second after the release, towards the last finger position";
    // Long enough to arrive, and the tight tolerance shows that it then rests on the spot without
    // swinging around it.
    Seconds(3.f);
    EXPECT_NEAR(swarm->transform()->position().x, 4.f, 1e-3f);
    EXPECT_NEAR(swarm->transform()->position().y, 2.f, 1e-3f);
}

} // namespace
