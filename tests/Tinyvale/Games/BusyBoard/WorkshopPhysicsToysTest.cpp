// The workshop's pull and swing toys and its bouncing and counting toys: drag joints taken on and off,
// reaches, hooking onto pegs and rails, the pulley's travel, chimes, the ball, the abacus and the eyes.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"
#include "Tinyvale/Games/BusyBoard/Common/DialBase.h"
#include "Tinyvale/Games/BusyBoard/PhysicsToys/PhysicsToys.h"
#include "engine/render/SpriteRenderer.h"
#include "Tinyvale/Games/BusyBoard/Workshop/WorkshopToys.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using BusyBoard::Common::Scripts::BoardFrame;
using BusyBoard::Scripts::ChainLock::ChainLockController;
using engine::Vec3;

struct WorkshopPhysicsToysTest : boardtest::BoardFixture {
    template <class T> T* Find(const char* toy) { return frame.gamesParent->Find(toy)->gameObject()->GetComponentInChildren<T>(); }
    void Make(void (*toys)(const BoardFrame&, int)) {
        MakeBoard([toys](const BoardFrame& f) { toys(f, 0); });
        FinishIntro(); // the toys' sounds are all in by now
    }
    // Presses on `from`, moves past the drag threshold and on to `to` in steps, holding there.
    void DragTo(Vec3 from, Vec3 to, int steps = 12) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    }
    bool ChannelPlaying() { return Channel()->isPlaying(); }
};

TEST_F(WorkshopPhysicsToysTest, TheBellAndTheChainStayWithinTheirReachOfTheirAnchors) {
    Make(BusyBoard::Workshop::AddPullAndSwingToys);
    struct Case {
        const char* toy;
        float reach;
    };
    for (const Case& c : {Case{"HangingBell", BellController::MOVEMENT_RADIUS}, Case{"DoorChain", ChainLockController::MOVEMENT_RADIUS}}) {
        SCOPED_TRACE(c.toy);
        engine::Transform* toy = frame.gamesParent->Find(c.toy);
        engine::Transform* anchor = toy->Find("Anchor");
        const bool bell = std::string(c.toy) == "HangingBell";
        engine::GameObject* held = (bell ? toy->Find("Bell") : toy->Find("ChainEnd"))->gameObject();
        Vec3 a = anchor->position();
        Vec3 grip = held->transform()->position() + Vec3{0, bell ? -0.8f : 0.f, 0};
        // The finger goes 8 units down and to the left of the anchor.
        Vec3 finger = a + Vec3{-5.6f, -5.6f, 0};
        DragTo(grip, finger, 16);
        auto* joint = held->GetComponent<engine::TargetJoint2D>();
        ASSERT_NE(joint, nullptr);
        engine::Vec2 v = joint->target() - a.xy();
        EXPECT_NEAR(v.Length(), c.reach, 0.01f);
        EXPECT_NEAR(std::atan2(v.y, v.x), std::atan2(-1.f, -1.f), 0.05f); // in the finger's direction
        Release(finger);
        Wait(0.1f);
        EXPECT_EQ(held->GetComponent<engine::TargetJoint2D>(), nullptr); // let go, it swings back
    }
}

TEST_F(WorkshopPhysicsToysTest, TheBandSnapsOntoItsPegWhenLetGoOverItAndFliesHomeElsewhere) {
    Make(BusyBoard::Workshop::AddPullAndSwingToys);
    auto* band = Find<BandController>("RubberBand");
    Vec3 home = band->transform()->position();
    Vec3 peg = band->targetLock->position();
    // Only the close sound is kept: the channel then says which sound played.
    auto open = band->_bandOpenAudio;
    band->_bandOpenAudio = nullptr;
    DragTo(home, peg);
    Release(peg);
    EXPECT_TRUE(ChannelPlaying());
    EXPECT_TRUE(band->isLocked);
    ASSERT_NE(band->GetComponent<engine::TargetJoint2D>(), nullptr);
    Wait(1);
    EXPECT_NEAR(band->transform()->position().x, peg.x, 0.1f);
    EXPECT_NEAR(band->transform()->position().y, peg.y, 0.1f);
    app->StopSound();

    // Off the peg and let go: the open sound, no joint, and the band springs back towards its nail.
    band->_bandOpenAudio = open;
    band->_bandCloseAudio = nullptr;
    Vec3 off = peg + Vec3{2.5f, -1.5f, 0};
    DragTo(peg, off);
    EXPECT_FALSE(band->isLocked);
    Release(off);
    EXPECT_TRUE(ChannelPlaying());
    Wait(0.1f);
    EXPECT_EQ(band->GetComponent<engine::TargetJoint2D>(), nullptr);
    Wait(3);
    EXPECT_LT(engine::Vec2::Distance(band->transform()->position().xy(), home.xy()), 1.5f);
}

TEST_F(WorkshopPhysicsToysTest, TheChainLetGoOverItsRailTakesTheRailsHeightAndALockSound) {
    Make(BusyBoard::Workshop::AddPullAndSwingToys);
    auto* chain = Find<ChainLockController>("DoorChain");
    Vec3 rail = chain->_slideTransform->position();
    auto free = chain->_chainFreeSound;
    chain->_chainFreeSound = nullptr;
    Vec3 over = rail + Vec3{-0.5f, 0.15f, 0};
    DragTo(chain->transform()->position(), over);
    Wait(0.2f);
    EXPECT_TRUE(chain->isPlaced);
    Release(over);
    EXPECT_TRUE(ChannelPlaying());
    Wait(0.5f);
    EXPECT_NEAR(chain->transform()->position().y, rail.y, 0.05f);
    ASSERT_NE(chain->GetComponent<engine::TargetJoint2D>(), nullptr);
    app->StopSound();
    // Pulled off and let go elsewhere: the free sound, and it hangs from its anchor again.
    chain->_chainFreeSound = free;
    chain->_chainLockSounds.clear();
    Vec3 away = chain->_anchor->position() + Vec3{-2, -2, 0};
    DragTo(chain->transform()->position(), away);
    Wait(0.2f);
    Release(away);
    EXPECT_TRUE(ChannelPlaying());
    Wait(0.1f);
    EXPECT_EQ(chain->GetComponent<engine::TargetJoint2D>(), nullptr);
    Wait(3);
    EXPECT_LT(chain->transform()->position().y, chain->_anchor->position().y - 3);
}

TEST_F(WorkshopPhysicsToysTest, ThePulleyMovesItsLoadsOppositeWaysWithinTheirTravel) {
    Make(BusyBoard::Workshop::AddPullAndSwingToys);
    auto* bucket = frame.gamesParent->Find("Pulley")->Find("Bucket");
    auto* basket = frame.gamesParent->Find("Pulley")->Find("Basket");
    auto* thread = bucket->gameObject()->GetComponent<ThreadController>();
    const float bucketRest = bucket->localPosition().y, basketRest = basket->localPosition().y;
    // A long pull down on the bucket: it goes down by its whole travel and no further, the basket up.
    Vec3 grip = bucket->position() + Vec3{0, -0.5f, 0};
    DragTo(grip, grip + Vec3{0, -5, 0}, 25);
    Release(grip + Vec3{0, -5, 0});
    EXPECT_NEAR(bucket->localPosition().y, bucketRest - thread->travel, 1e-3f);
    EXPECT_NEAR(basket->localPosition().y, basketRest + thread->travel, 1e-3f);
    // Another pull on the bucket moves nothing; a finger moving up moves nothing either.
    grip = bucket->position() + Vec3{0, -0.5f, 0};
    DragTo(grip, grip + Vec3{0, -2, 0});
    Release(grip + Vec3{0, -2, 0});
    DragTo(grip, grip + Vec3{0, 2, 0});
    Release(grip + Vec3{0, 2, 0});
    EXPECT_NEAR(bucket->localPosition().y, bucketRest - thread->travel, 1e-3f);
    // Pulling the basket down brings them back, again only within the travel.
    grip = basket->position() + Vec3{0, -0.5f, 0};
    DragTo(grip, grip + Vec3{0, -8, 0}, 30);
    Release(grip + Vec3{0, -8, 0});
    EXPECT_NEAR(basket->localPosition().y, basketRest - thread->travel, 1e-3f);
    EXPECT_NEAR(bucket->localPosition().y, bucketRest + thread->travel, 1e-3f);
}

TEST_F(WorkshopPhysicsToysTest, TheEyesLookAtAHeldFingerAndDriftBackWhenItLifts) {
    Make(BusyBoard::Workshop::AddPullAndSwingToys);
    auto* eyes = Find<EyeController>("RobotFace");
    Vec3 head = eyes->_eyeBaseTransform->position();
    Press(head + Vec3{0, 4, 0}); // straight above the head, on the bare board
    for (auto& pupil : eyes->_eyeTransforms) {
        EXPECT_NEAR(pupil->localPosition().x, 0, 1e-3f);
        EXPECT_NEAR(pupil->localPosition().y, eyes->_eyeRadius, 1e-3f);
    }
    Release(head + Vec3{0, 4, 0});
    Wait(0.6f);
    for (auto& pupil : eyes->_eyeTransforms) EXPECT_NEAR(pupil->localPosition().Length(), 0, 1e-3f);
}

TEST_F(WorkshopPhysicsToysTest, AFingerSlidAcrossTheChimesPushesAndRingsEachBar) {
    Make(BusyBoard::Workshop::AddBouncingAndCountingToys);
    auto* chimes = frame.gamesParent->Find("WindChimes");
    std::vector<engine::Rigidbody2D*> bars;
    for (const char* name : {"Chime Red", "Chime Yellow", "Chime Blue"})
        bars.push_back(chimes->Find(name)->gameObject()->GetComponent<engine::Rigidbody2D>());
    const float y = bars[0]->transform()->position().y - 1.5f;
    Vec3 from{bars[0]->transform()->position().x - 0.6f, y, 0}, to{bars[2]->transform()->position().x + 0.6f, y, 0};
    std::vector<float> swing(3, 0.f);
    Press(from);
    for (int i = 1; i <= 30; ++i) {
        MoveTo(from + (to - from) * (i / 30.f));
        for (size_t b = 0; b < 3; ++b) swing[b] = std::max(swing[b], bars[b]->angularVelocity());
    }
    EXPECT_TRUE(ChannelPlaying()); // rung as the finger left each bar
    Release(to);
    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    for (const auto& e : events) EXPECT_EQ(e.parameters[1].value, engine::AnalyticsParameter("Game_Name", "WindChimes").value);
    // Each was pushed away from the side the finger came from (its left), so it swung counter-clockwise.
    for (size_t b = 0; b < 3; ++b) EXPECT_GT(swing[b], 20.f) << b;
}

TEST_F(WorkshopPhysicsToysTest, ABallThatFallsOffTheBoardComesBackAtItsDropPoint) {
    Make(BusyBoard::Workshop::AddBouncingAndCountingToys);
    auto* game = BasketballGameHandler::Instance();
    ASSERT_NE(game, nullptr);
    auto* ball = Find<BusyBoard::Scripts::BasketBall::BallHandler>("Basketball");
    Vec3 below = game->resetPoint->position() + Vec3{0, -0.5f, 0};
    ball->transform()->SetPosition(below);
    engine->Step(apptest::kFrame);
    EXPECT_NEAR(ball->transform()->position().x, game->dropPoint->position().x, 1e-3f);
    EXPECT_NEAR(ball->transform()->position().y, game->dropPoint->position().y, 0.05f);
    // Held, it floats at the finger as a trigger; let go, it falls again.
    Vec3 at = ball->transform()->position();
    Press(at);
    EXPECT_TRUE(ball->isHeld);
    EXPECT_EQ(ball->_rigidBody->gravityScale(), 0.f);
    EXPECT_TRUE(ball->_collider->isTrigger());
    Release(at);
    EXPECT_FALSE(ball->_collider->isTrigger());
    Wait(0.3f);
    EXPECT_LT(ball->transform()->position().y, at.y - 0.1f);
}

TEST_F(WorkshopPhysicsToysTest, AnAbacusRowTakesOneTapAtATimeAndOnlyFromASideWithBeads) {
    Make(BusyBoard::Workshop::AddBouncingAndCountingToys);
    auto* abacus = frame.gamesParent->Find("Abacus");
    auto row = [&](int r) { return abacus->Find("Row " + std::to_string(r))->gameObject()->GetComponent<AbacusRowHandler>(); };
    auto side = [&](int r, const char* name) { return abacus->Find("Row " + std::to_string(r))->Find(name)->position(); };
    // The beads' starting sides decide the stacks: all left, two right, all right.
    EXPECT_EQ(row(0)->beadStackLeft.size(), 3u);
    EXPECT_EQ(row(1)->beadStackRight.size(), 2u);
    EXPECT_TRUE(row(2)->beadStackLeft.empty());
    // The all-right row: a tap on its left side does nothing.
    Press(side(2, "Left"));
    Release(side(2, "Left"));
    EXPECT_TRUE(row(2)->isReady);
    EXPECT_TRUE(row(2)->beadStackLeft.empty());
    // Row 0: a tap on the left sends its innermost bead right; a second tap during the slide is ignored.
    engine::Transform* inner = row(0)->beadStackLeft.top()->transform();
    const float x0 = inner->localPosition().x;
    Press(side(0, "Left"));
    Release(side(0, "Left"));
    EXPECT_FALSE(row(0)->isReady);
    Press(side(0, "Left"));
    Release(side(0, "Left"));
    EXPECT_EQ(row(0)->beadStackLeft.size(), 2u);
    Wait(0.6f);
    EXPECT_TRUE(row(0)->isReady);
    EXPECT_NEAR(inner->localPosition().x, x0 + abacus->gameObject()->GetComponent<AbacusGameHandler>()->distanceToMove, 1e-3f);
    // And the right side sends it back.
    Press(side(0, "Right"));
    Release(side(0, "Right"));
    Wait(0.6f);
    EXPECT_NEAR(inner->localPosition().x, x0, 1e-3f);
    EXPECT_EQ(row(0)->beadStackLeft.size(), 3u);
}

TEST_F(WorkshopPhysicsToysTest, TheMarbleFollowsTheFingerOnlyOverTheMazesFloor) {
    Make(BusyBoard::Workshop::AddBouncingAndCountingToys);
    auto* marble = Find<ObjectController>("MarbleMaze");
    Vec3 start = marble->transform()->position();
    Press(start);
    EXPECT_TRUE(marble->_isClicked);
    MoveTo(start + Vec3{1.5f, 0, 0}); // along the top path
    EXPECT_NEAR(marble->transform()->position().x, start.x + 1.5f, 1e-3f);
    MoveTo(start + Vec3{1.5f, -0.7f, 0}); // onto the wood between the paths: it stays
    EXPECT_NEAR(marble->transform()->position().y, start.y, 1e-3f);
    Release(start + Vec3{1.5f, -0.7f, 0});
    EXPECT_FALSE(marble->_isClicked);
}

TEST_F(WorkshopPhysicsToysTest, TheHookTurnsOnItsHingeRestsInItsEyeAndClacksOnceWhenItSwingsFree) {
    Make(BusyBoard::Workshop::AddPullAndSwingToys);
    auto* hook = Find<HookController>("LatchHook");
    engine::Transform* hinge = hook->transform()->parent();
    const int freeOrder = hook->_freeSortOrder;
    Vec3 grip = hinge->position() + Vec3{1.2f, 0, 0};
    // Lifted a quarter turn: the hinge turns with the finger, the hook drawn in front and passing the eye.
    Press(grip);
    for (int i = 1; i <= 12; ++i) {
        float a = engine::kDeg2Rad * 7.5f * i;
        MoveTo(hinge->position() + Vec3{1.2f * std::cos(a), 1.2f * std::sin(a), 0});
    }
    EXPECT_TRUE(hook->isHeld);
    EXPECT_EQ(hook->_spriteRenderer->sortingOrder, hook->_holdSortOrder);
    EXPECT_FALSE(hook->_collisionCollider->enabled());
    // By the sweep since the drag began (the first few degrees go to the drag threshold).
    const float lifted = BusyBoard::Common::Scripts::Angle180(BusyBoard::Common::Scripts::WorldAngle(hinge));
    EXPECT_GT(lifted, 60);
    EXPECT_LE(lifted, 90.5f);
    Release(hinge->position() + Vec3{0, 1.2f, 0});
    EXPECT_EQ(hook->_spriteRenderer->sortingOrder, freeOrder);
    EXPECT_TRUE(hook->_collisionCollider->enabled());
    EXPECT_TRUE(hook->isAudioReady);
    // Let go short of upright it falls back into its eye and lies there, still ready to clack.
    Wait(1.5f);
    EXPECT_NEAR(hook->tip->position().y, hinge->position().y, 0.35f);
    EXPECT_TRUE(hook->isAudioReady);
    // Lifted over the top and let go, it swings down the other side: the unlock sound, once.
    Vec3 from = hook->tip->position();
    Press(hinge->position() + (from - hinge->position()) * 0.6f);
    for (int i = 1; i <= 18; ++i) {
        float a = engine::kDeg2Rad * 10.f * i;
        MoveTo(hinge->position() + Vec3{1.2f * std::cos(a), 1.2f * std::sin(a), 0});
    }
    Release(hinge->position() + Vec3{-1.2f, 0, 0});
    Wait(2);
    EXPECT_LT(hook->tip->position().y, hinge->position().y);
    EXPECT_FALSE(hook->isAudioReady);
}

TEST_F(WorkshopPhysicsToysTest, TheGongSwingsOnAPressAndBoomsOnTheRelease) {
    Make(BusyBoard::Workshop::AddBouncingAndCountingToys);
    auto* gong = Find<GongController>("Gong");
    auto* body = gong->GetComponent<engine::Rigidbody2D>();
    Vec3 at = gong->transform()->position();
    Press(at);
    EXPECT_GT(body->velocity().y, 0.5f); // pushed along its up
    EXPECT_EQ(Events().size(), 1u);
    EXPECT_FALSE(ChannelPlaying());
    Release(at);
    EXPECT_TRUE(ChannelPlaying());
    Wait(3);
    EXPECT_LT(engine::Vec2::Distance(gong->transform()->position().xy(), at.xy()), 0.1f); // back on its spring
}

TEST_F(WorkshopPhysicsToysTest, TheLooseBeadSlidesAlongItsWireAfterTheFingerWithItsRattle) {
    Make(BusyBoard::Workshop::AddBouncingAndCountingToys);
    auto* bead = Find<BeadController>("LooseBead");
    Vec3 at = bead->transform()->position();
    DragTo(at, at + Vec3{2, 1, 0}, 20);
    EXPECT_TRUE(ChannelPlaying());
    EXPECT_TRUE(Channel()->loop());
    Wait(0.3f);
    EXPECT_GT(bead->transform()->position().x, at.x + 1.5f);
    EXPECT_NEAR(bead->transform()->position().y, at.y, 1e-3f); // it stays on its wire
    Release(at + Vec3{2, 1, 0});
    EXPECT_FALSE(Channel()->loop()); // the rattle ends with its pass
    EXPECT_EQ(Events().size(), 1u);
}

} // namespace
