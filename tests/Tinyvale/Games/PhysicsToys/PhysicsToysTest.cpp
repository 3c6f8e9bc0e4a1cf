/*
 * Tests the two physics toys by stepping the engine and reading the resulting blocks, balls,
 * velocities and sounds. The demolition tests follow structures being cleared and rebuilt block by
 * block and a ball that is flung by press and release; the ball-drop tests check landing volumes
 * and the timed rain of balls. Expected moments are computed from fixed delays and block counts,
 * with some slack because waits end on whole frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "Tinyvale/Games/PhysicsToys/BallDrop.h"
#include "Tinyvale/Games/PhysicsToys/DemolitionBall.h"
#include "Tinyvale/Games/PhysicsToys/PhysicsToysGame.h"
#include "core/PrefsHandler.h"
#include "core/ScreenBoundsManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

namespace {

using RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler;

struct PhysicsToysTest : frameworktest::FrameworkFixture {
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(1280, 720);
        camera->orthographicSize = 5.76f;
        PhysicsToys::RegisterPhysicsToys();
    }
    // The app's touch-block query answers true while a hold is taken.
    bool Blocked() { return app->IsTouchEnabled(); }
};

// Despite the generator's method name, the structures follow list order and wrap round, which the
// recorded sequence 1, 2, 0 proves. The index starts at -1 and changes when the next build begins,
// so the test uses it as its clock.
TEST_F(PhysicsToysTest, StructuresComeInOrderAndRepeatTheFirstBuildHalfASecondIn) {
    auto* root = engine::Instantiate(PhysicsToys::kDemolitionBall);
    auto* gen = root->GetComponentInChildren<ObjectGenerator>();
    ASSERT_NE(gen, nullptr);
    ASSERT_EQ(gen->_structureList.size(), 3u);
    Seconds(0.45f);
    EXPECT_EQ(gen->currentStructureIndex(), -1) << "nothing before half a second";
    Seconds(0.1f);
    EXPECT_EQ(gen->currentStructureIndex(), 0);
    auto built = [&](size_t i) { return static_cast<int>(gen->_structureList[i].blockDataList.size()); };
    // Blocks are placed 0.1 s apart, so the wait grows with the size of the structure. The extra
    // 0.4 s covers frame rounding and the end of the build, when touch is released.
    Seconds(0.1f * static_cast<float>(built(0)) + 0.4f);
    EXPECT_EQ(gen->blockParent()->childCount(), built(0));
    EXPECT_FALSE(Blocked()) << "touch comes back when a build ends";
    std::vector<int> order;
    for (int press = 0; press < 3; ++press) {
        int before = gen->blockParent()->childCount();
        int was = gen->currentStructureIndex();
        gen->GenerateRandomStructure();
        EXPECT_TRUE(Blocked()) << "clearing blocks touch";
        // Each block shrinks 0.1 s after the one before, then 0.25 s later they go and the next build starts.
        float waited = 0;
        // Steps single frames to measure the clearing time. The limit of 5 s ends the loop if the
        // index does not change, and the comparison below then reports it.
        while (gen->currentStructureIndex() == was && waited < 5) {
            engine->Step(apptest::kFrame);
            waited += apptest::kFrame;
        }
        // (each wait ends on a frame, so a frame each may be added)
        EXPECT_NEAR(waited, 0.1f * static_cast<float>(before) + 0.25f, 0.1f + static_cast<float>(before) * apptest::kFrame);
        EXPECT_EQ(gen->blockParent()->childCount(), 0) << "the old structure is gone";
        ASSERT_GE(gen->currentStructureIndex(), 0);
        order.push_back(gen->currentStructureIndex());
        Seconds(0.1f * static_cast<float>(built(static_cast<size_t>(gen->currentStructureIndex()))) + 0.5f);
        EXPECT_EQ(gen->blockParent()->childCount(), built(static_cast<size_t>(gen->currentStructureIndex())));
        EXPECT_FALSE(Blocked());
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
    // A press in the middle of a build stops it; the next press clears what was built and goes on.
    gen->GenerateRandomStructure();
    // Clearing takes 0.1 s per old block plus 0.25 s, so about 0.35 s of this wait goes into
    // building structure 1. That places a few blocks but not all, which the two checks on the
    // partial count confirm.
    Seconds(0.1f * static_cast<float>(built(0)) + 0.6f);
    EXPECT_EQ(gen->currentStructureIndex(), 1);
    int partial = gen->blockParent()->childCount();
    EXPECT_GT(partial, 0);
    EXPECT_LT(partial, built(1));
    gen->GenerateRandomStructure();
    // Only the partial blocks need clearing now, so the wait is based on their number. The final
    // count must equal structure 2 alone; leftovers from the stopped build would make it larger.
    Seconds(0.1f * static_cast<float>(partial) + 0.5f);
    EXPECT_EQ(gen->currentStructureIndex(), 2);
    Seconds(0.1f * static_cast<float>(built(2)) + 0.5f);
    EXPECT_EQ(gen->blockParent()->childCount(), built(2)) << "nothing of the interrupted build is left";
}

// Uses a structure of one block, so its timing and movement can be read without neighbours. Its
// stored position is (1, 2), and it must appear one unit higher, at y = 3.
TEST_F(PhysicsToysTest, ABlockStartsOneUnitHigherGrowsInAQuarterSecondAndOnlyFallsStraightForASecond) {
    auto* root = engine::GameObject::Create("toy");
    auto* gen = root->AddComponent<ObjectGenerator>();
    gen->_structureList = {StructureDataAsset{{{"DemolitionBlock_Red", {1, 2, 0}, {0, 0, 0}}}}};
    // The start delay, one block interval and two frames: the block exists but has hardly grown,
    // so its scale is still below 0.3.
    Seconds(0.5f + 0.1f + 2 * apptest::kFrame);
    ASSERT_EQ(gen->blockParent()->childCount(), 1);
    engine::Transform* block = gen->blockParent()->GetChild(0);
    EXPECT_NEAR(block->position().y, 3.f, 0.05f);
    EXPECT_LT(block->localScale().x, 0.3f);
    Seconds(0.27f);
    EXPECT_NEAR(block->localScale().x, 1.f, 1e-3f);
    auto* rb = block->gameObject()->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->collisionDetectionMode(), engine::CollisionDetectionMode2D::Continuous);
    EXPECT_EQ(rb->interpolation, engine::RigidbodyInterpolation2D::Interpolate);
    // A sideways push of 5 would carry a free block 1.5 units in the next 0.3 s. Staying at x = 1
    // shows that horizontal movement is held while the fall goes on.
    rb->SetVelocity({5, 0});
    Seconds(0.3f);
    EXPECT_NEAR(block->position().x, 1.f, 1e-3f) << "held straight during its first second";
    EXPECT_LT(block->position().y, 3.f) << "but falling";
    Seconds(0.5f);
    // More than a second has passed since the block appeared, so it should be free. The push is
    // given again with the current falling speed kept; 0.2 s at 5 moves it about one unit, well
    // past 1.5.
    rb->SetVelocity({5, rb->velocity().y});
    Seconds(0.2f);
    EXPECT_GT(block->position().x, 1.5f) << "free after its first second";
}

// The distance is measured from the ball to the release point and multiplied by the force factor.
// Mass then turns the impulse into speed, which is why the expected velocity is divided by it.
TEST_F(PhysicsToysTest, TheBallFliesToTheReleasePointWith25TimesTheDistanceOnlyAfterAPressOnIt) {
    auto* root = engine::Instantiate(PhysicsToys::kDemolitionBall);
    auto* handler = root->GetComponentInChildren<DemolitionBallHandler>();
    ASSERT_NE(handler, nullptr);
    auto* rb = handler->gameObject()->GetComponent<engine::Rigidbody2D>();
    Frames(2);
    engine::Vec3 ball = handler->transform()->position();
    // A release with no press on the ball first does nothing.
    Press(ball + engine::Vec3{-4, 2, 0});
    Release(ball + engine::Vec3{-4, 2, 0});
    EXPECT_NEAR(rb->velocity().Length(), 0.f, 0.05f);
    // A press on the ball, a release 3 units left of it: an impulse of 75 to the left.
    rb->SetVelocity({0, 0});
    Press(ball);
    EXPECT_TRUE(handler->isTouched());
    // Read after the press, since the ball may have moved slightly and the 3 units have to be
    // counted from where it is now.
    engine::Vec3 at = handler->transform()->position();
    engine::Input::InjectPointer(0, engine::TouchPhase::Ended, Screen(at + engine::Vec3{-3, 0, 0}));
    engine->Step(apptest::kFrame);
    EXPECT_FALSE(handler->isTouched());
    EXPECT_NEAR(rb->velocity().x, -3.f * DemolitionBallHandler::FORCE_FACTOR / rb->mass(), 0.6f);
    // The comparison above allows 0.6 of error, so a very heavy ball that barely moves could still
    // pass it. This one demands a clearly visible throw to the left.
    EXPECT_LT(rb->velocity().x, -5.f);
}

TEST_F(PhysicsToysTest, ALandingOnASlopeSoundsByItsSpeed) {
    struct Case {
        float speed, volume;
    };
    // Up to and including 10 the landing is silent; above that the volume is speed / 25, capped at
    // 1. So 10.5 gives 0.42, 20 gives 0.8, and 30 would give 1.2 but is held at 1.
    for (Case c : {Case{10, 0}, Case{9, 0}, Case{10.5f, 0.42f}, Case{20, 0.8f}, Case{25, 1}, Case{30, 1}})
        EXPECT_NEAR(BallHandler::VolumeFor(c.speed), c.volume, 1e-4f) << c.speed;

    auto* ball = engine::Instantiate(PhysicsToys::kBallTemplate);
    ball->transform()->SetPosition({0, 3, 0});
    BallGenerator::AddObjectComponents(*ball);
    auto* handler = ball->GetComponent<BallHandler>();
    Frames(1);
    auto* source = handler->audioSource();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->mute());
    auto* slope = engine::GameObject::Create("slope");
    slope->tag = "Slop";
    // The collision is made by hand and passed straight to the handler, which fixes the impact
    // speed exactly instead of leaving it to the physics.
    engine::Collision2D hit;
    hit.gameObject = slope;
    hit.relativeVelocity = {0, 20};
    handler->OnCollisionEnter2D(hit);
    EXPECT_NEAR(source->volume(), 0.8f, 1e-4f);
    EXPECT_TRUE(source->isPlaying());
    // Stopped before each further hit, so that the playing state tells about that hit and not
    // about a sound left over from the one before.
    source->Stop();
    hit.relativeVelocity = {0, 30};
    handler->OnCollisionEnter2D(hit);
    EXPECT_NEAR(source->volume(), 1.f, 1e-4f);
    source->Stop();
    source->SetVolume(0.5f);
    auto* floor = engine::GameObject::Create("floor");
    hit.gameObject = floor;
    handler->OnCollisionEnter2D(hit);
    EXPECT_FALSE(source->isPlaying()) << "untagged surfaces are silent";
    hit.gameObject = slope;
    hit.relativeVelocity = {0, 10};
    handler->OnCollisionEnter2D(hit);
    EXPECT_FALSE(source->isPlaying()) << "a soft landing is silent";
    // With the sounds switch off a new ball is muted.
    KidsAppPlugin::PrefsHandler::SetPrefValue(KidsAppPlugin::PrefsAttribute::SoundsStatus, false);
    auto* quiet = engine::Instantiate(PhysicsToys::kBallTemplate);
    Frames(1);
    EXPECT_TRUE(quiet->GetComponent<BallHandler>()->audioSource()->mute());
}

TEST_F(PhysicsToysTest, FifteenBallsDropInOneASecondOverTheLeftHalfThroughTheOpenTop) {
    auto* root = engine::Instantiate(PhysicsToys::kBallDrop);
    auto* gen = root->GetComponentInChildren<BallGenerator>();
    ASSERT_NE(gen, nullptr);
    Frames(1);
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    auto* screen = ScreenColliderHandler::Instance();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->collider(ScreenColliderHandler::Side::Top)->enabled());
    // Checked just before and just after the first full second: no ball at about 0.9 s, one at
    // about 1.05 s. The later one-second steps keep that small lead, so each count is read shortly
    // after a spawn.
    Seconds(0.9f);
    EXPECT_EQ(gen->ballParent()->childCount(), 0);
    Seconds(0.15f);
    ASSERT_EQ(gen->ballParent()->childCount(), 1);
    auto* first = gen->ballParent()->GetChild(0);
    EXPECT_EQ(first->gameObject()->GetComponentInChildren<engine::SpriteRenderer>()->sprite, gen->_ballSprites[0]);
    EXPECT_FLOAT_EQ(first->gameObject()->GetComponent<engine::Rigidbody2D>()->gravityScale(), 10.f);
    float hw = ScreenBoundsManager::GetScreenHalfWidth();
    for (int i = 2; i <= 15; ++i) {
        Seconds(1.f);
        ASSERT_EQ(gen->ballParent()->childCount(), i);
        // The newest ball was born above the top, over the left half.
        engine::Vec3 p = gen->ballParent()->GetChild(i - 1)->position();
        EXPECT_LE(p.x, 0.f);
        EXPECT_GE(p.x, -(hw - 1) - 1e-3f);
        EXPECT_GT(p.y, 5.76f);
    }
    // Three more seconds would bring further balls if the generator did not stop at fifteen, and
    // they also let the last ones fall into view.
    Seconds(3.f);
    EXPECT_EQ(gen->ballParent()->childCount(), 15);
    int onScreen = 0;
    for (int k = 0; k < 15; ++k) {
        engine::Vec3 p = gen->ballParent()->GetChild(k)->position();
        // The comparison adds 1 for each ball whose centre lies within both half extents, so a
        // ball that slipped through a wall or left by the open top lowers the sum.
        onScreen += std::abs(p.x) < hw && std::abs(p.y) < 5.76f;
    }
    EXPECT_EQ(onScreen, 15) << "every ball came in and stays on the screen";
}

} // namespace
