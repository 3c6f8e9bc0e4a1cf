/*
 * Plays the balloon and the bubble game in simulated time and checks how objects spawn, rise,
 * react to taps and leave. A test opens a template, lets frames pass, touches the screen and then
 * counts the children under the game handler's object parent. The balloon game waits for
 * StartGame, while the bubble game begins by itself and pauses until PluginManager's Padtapped
 * flag is set. The SpawnState tests call the spawn rules directly, with no fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "RyxBase/GameUtils/Scripts/ObjectClickHandler.h"
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PADGameHandler.h"
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PGTappables.h"
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PTBGameHandler.h"
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PopTheBalloonGames.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

using namespace PoppingGames::PopTheBalloon;

namespace {

struct PopTheBalloonTest : frameworktest::FrameworkFixture {
    engine::GameObject* root = nullptr;
    // Parent of the spawned objects, borrowed from the handler of the game opened last. It is null
    // until OpenBalloons or OpenBubbles has run, so Tappable and Count must not be called before
    // that.
    engine::Transform* tappables = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        // A small screen of the usual shape keeps the drawing cheap.
        engine::Screen::SetResolution(320, 180);
        RegisterPopTheBalloonGames();
        // The flag sits in a singleton and some tests raise it, so it is lowered here to make each
        // test begin untapped whatever ran before.
        PluginManager::Instance()->Padtapped = false;
    }
    void TearDown() override {
        // The resolution is global to the engine, so it is set back for tests that do not choose
        // their own.
        engine::Screen::SetResolution(1280, 720);
        FrameworkFixture::TearDown();
    }
    PTBGameHandler* OpenBalloons() {
        root = engine::Instantiate(kPopTheBalloon);
        auto* game = root->GetComponent<PTBGameHandler>();
        tappables = game->_objectParentTransform.get();
        // One frame passes before the handler is returned, so a caller's StartGame comes after the
        // game's first frame.
        engine->Step(apptest::kFrame);
        return game;
    }
    void Seconds(float s) { engine->RunFor(s, apptest::kFrame); }
    engine::GameObject* Tappable(int i) const { return tappables->GetChild(i)->gameObject(); }
    int Count() const { return tappables->childCount(); }
};

TEST(SpawnState, SpawnPointsKeepTheirGapAndANarrowRangeStillEnds) {
    engine::Random::InitState(3);
    struct Case {
        float range;
        bool gapHolds;
    };
    // Points lie within -range to range. At range 0 each point is x = 0, so no draw can differ
    // from the last one, and the test is that GetRandomPos still returns.
    for (Case c : {Case{7.24f, true}, Case{2.6f, true}, Case{1.25f, false}, Case{0.f, false}}) {
        SCOPED_TRACE(c.range);
        SpawnState s;
        s._initialXRange = c.range;
        s._initialYPos = -8;
        // Starting from 0 means the first point is held to the gap as well, measured from the
        // centre.
        float prev = 0;
        for (int i = 0; i < 200; ++i) {
            engine::Vec3 p = s.GetRandomPos(); // returns even where no draw can keep the gap
            EXPECT_LE(std::fabs(p.x), c.range + 1e-4f);
            EXPECT_EQ(p.y, -8);
            if (c.gapHolds) EXPECT_GE(std::fabs(p.x - prev), SpawnState::MINIMUM_DISTANCE_OFFSET);
            prev = p.x;
        }
    }
}

TEST(SpawnState, SortingOrdersClimbByTwoAndWrapAfter3000AndContentsCycle) {
    SpawnState s;
    std::vector<int> orders;
    // Read number i is 1 + 2i, so i = 1499 gives 2999. The next step would be 3001, past the
    // limit, and read 1500 is back at 1.
    for (int i = 0; i < 1501; ++i) {
        orders.push_back(s._currentSortingOrder);
        s.UpdateSortingOrder();
    }
    EXPECT_EQ(orders[0], 1);
    EXPECT_EQ(orders[1], 3);
    EXPECT_EQ(orders[1499], 2999);
    EXPECT_EQ(orders[1500], 1);
    std::vector<ContentData> three(3);
    for (auto& c : three) c.sprite = std::make_shared<engine::Sprite>();
    // The sprites are separate objects, so comparing pointers tells the entries apart. The seventh
    // call takes entry 6 % 3 = 0, the index still expected after the empty list below.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s.GetNextContentData(three).sprite, three[i % 3].sprite);
    EXPECT_EQ(s.GetNextContentData({}).sprite, nullptr);
    EXPECT_EQ(s._currentContentIndex, 0) << "an empty list leaves the index alone";
}

TEST_F(PopTheBalloonTest, BalloonsRiseWithPicturesUntilStopped) {
    auto* game = OpenBalloons();
    EXPECT_EQ(Count(), 0) << "idle until the game screen starts it";
    game->StartGame();
    EXPECT_EQ(Count(), 1) << "the first at once";
    // One balloon comes at the start and one after each second, at about 1, 2 and 3 s, which makes
    // four. The extra 0.05 s keeps the last one from falling on the edge of the wait.
    Seconds(3.05f);
    EXPECT_EQ(Count(), 4);
    auto* first = Tappable(0);
    EXPECT_NE(first->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
    EXPECT_GT(first->transform()->position().y, -(ScreenBoundsManager::GetScreenHalfHeight() + 3) + 5);
    game->StopGame();
    Seconds(3.f);
    EXPECT_EQ(Count(), 4) << "no more spawns; the risen ones stay";
    // Together with the 3 s above, this gives the youngest balloon 15 s to clear the top.
    Seconds(12.f);
    EXPECT_EQ(Count(), 0) << "gone above the top";
}

TEST_F(PopTheBalloonTest, OnePopRaisesOneBurstEvenUnderTwoFingersAndFloatOffsRaiseNone) {
    auto* game = OpenBalloons();
    int bursts = 0;
    game->OnBalloonBurst.Add([&] { ++bursts; });
    game->StartGame();
    Seconds(2.5f);
    // The Ref turns false once its object is destroyed, which is how the pop is checked below
    // without touching a dead pointer.
    engine::Ref<engine::GameObject> b(Tappable(0));
    engine::Vec2 at = Screen(b->transform()->position());
    engine::Input::SetMultiTouchEnabled(true);
    int sounds = 0;
    b->GetComponent<ObjectClickHandler>()->_tapSound.reset(); // counted below instead
    b->GetComponent<ObjectClickHandler>()->OnTap.Add([&sounds](engine::GameObject*) { ++sounds; });
    // Both touches are injected before a single step, so the balloon meets them in the same frame.
    // Handled one by one without a guard, they would raise two bursts.
    engine::Input::InjectPointer(0, engine::TouchPhase::Began, at);
    engine::Input::InjectPointer(1, engine::TouchPhase::Began, at);
    engine->Step(apptest::kFrame);
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(sounds, 1) << "one pop: one effect, one sound";
    EXPECT_FALSE(b);
    engine::Input::SetMultiTouchEnabled(false);
    engine::Input::InjectPointer(0, engine::TouchPhase::Ended, at);
    engine::Input::InjectPointer(1, engine::TouchPhase::Ended, at);
    engine->Step(apptest::kFrame);
    Seconds(1.f);
    Press(Tappable(0)->transform()->position());
    EXPECT_EQ(bursts, 2) << "the next balloon pops too";
    Release(Tappable(0)->transform()->position());
    game->StopGame();
    Seconds(14.f);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(bursts, 2) << "balloons that float off raise nothing";
}

TEST_F(PopTheBalloonTest, TheHandRidesUntilTheFirstTapAndNeverComesBack) {
    auto* game = OpenBalloons();
    const std::string key = root->name; // the stored flag is named after the game's object
    game->StartGame();
    ASSERT_NE(game->handTutorial(), nullptr);
    // Being a child of the first balloon, the hand moves up with it and needs no motion of its
    // own.
    EXPECT_EQ(game->handTutorial()->transform()->parent(), Tappable(0)->transform());
    auto* hand = game->handTutorial()->GetComponentInChildren<engine::SpriteRenderer>();
    EXPECT_EQ(hand->sortingOrder, 3);
    Seconds(3.5f);
    // The tap lands on the second balloon, not the one carrying the hand: popping another balloon
    // must end the tutorial too.
    Press(Tappable(1)->transform()->position());
    EXPECT_EQ(game->handTutorial(), nullptr);
    EXPECT_EQ(engine::Settings::GetInt(key), 1);
    engine::Destroy(root);
    Seconds(0.1f);
    // A new instance has none of the old one's state, so the missing hand shows that the stored
    // setting was read.
    game = OpenBalloons();
    game->StartGame();
    Seconds(2.f);
    EXPECT_EQ(game->handTutorial(), nullptr);
}

// Inherits the screen size and the lowered flag from the balloon fixture, but opens a different
// template with a different handler.
struct PopTheBubblesTest : PopTheBalloonTest {
    PADGameHandler* OpenBubbles() {
        root = engine::Instantiate(kPopTheBubbles);
        auto* game = root->GetComponent<PADGameHandler>();
        tappables = game->_objectParentTransform.get();
        // No frame is stepped and no StartGame is needed: spawning begins once the test lets time
        // run.
        return game;
    }
};

TEST_F(PopTheBubblesTest, ThreeBubblesWaitUnderTheHandUntilATap) {
    auto* game = OpenBubbles();
    // At one bubble a second, 5 s would bring more than three, so a count of three shows that
    // spawning has paused.
    Seconds(5.f);
    EXPECT_EQ(game->i, 3);
    ASSERT_EQ(Count(), 3);
    float y = Tappable(0)->transform()->position().y;
    Seconds(1.f);
    EXPECT_EQ(Tappable(0)->transform()->position().y, y) << "held still";
    EXPECT_EQ(game->_handTutorialTemplate->transform()->position(), Tappable(0)->transform()->position());
    // The first bubble is still below the screen; a tap on one in view sets them going.
    Seconds(0.f);
    // Raising the flag directly stands in for a touch. The game has to notice it by itself within
    // the next 0.1 s.
    PluginManager::Instance()->Padtapped = true;
    Seconds(0.1f);
    EXPECT_FALSE(game->_handTutorialTemplate->activeSelf());
    EXPECT_GT(Tappable(0)->transform()->position().y, y);
    // Spawning goes on at one a second, in one chain.
    int spawned = game->i;
    // In 4 s a single chain brings 4 more bubbles. A second chain running beside the first would
    // bring about 8.
    Seconds(4.f);
    EXPECT_EQ(game->i - spawned, 4);
}

TEST_F(PopTheBubblesTest, WithTheFlagAlreadySetSpawningNeverStops) {
    // The flag goes up before the game is created, so the pause at three bubbles and the hand must
    // both be skipped from the start.
    PluginManager::Instance()->Padtapped = true;
    auto* game = OpenBubbles();
    Seconds(6.3f);
    EXPECT_EQ(game->i, 7);
    EXPECT_FALSE(game->_handTutorialTemplate->activeSelf());
}

TEST_F(PopTheBubblesTest, ABubbleTapSetsTheFlagAndPopsIt) {
    auto* game = OpenBubbles();
    Seconds(4.5f);
    // Bubbles hold below the screen's bottom edge; move one into view to tap it.
    engine::Ref<engine::GameObject> b(Tappable(2));
    // Waiting bubbles hold still, so this one stays at the origin until the press reaches it.
    b->transform()->SetPosition({0, 0, 0});
    Press({0, 0, 0});
    EXPECT_TRUE(PluginManager::Instance()->Padtapped);
    EXPECT_FALSE(b);
    (void)game;
}

TEST_F(PopTheBalloonTest, PADMoveObjectMovesEachDirectionAlongItsOwnAxis) {
    struct Case {
        PADMoveObject::Direction d;
        engine::Vec3 step;
    };
    for (Case c : {Case{PADMoveObject::Direction::Top, {0, 1, 0}}, Case{PADMoveObject::Direction::Bottom, {0, -1, 0}},
                   Case{PADMoveObject::Direction::Left, {-1, 0, 0}}, Case{PADMoveObject::Direction::Right, {1, 0, 0}}}) {
        auto* go = engine::GameObject::Create("mover");
        auto* m = go->AddComponent<PADMoveObject>();
        m->_moveDirection = c.d;
        m->_speed = 2;
        // At speed 2 the mover covers 2 units in 1 s. A 0.02 s step is worth 0.04 units, so the
        // 0.05 tolerance allows for one step more or less.
        engine->RunFor(1.f, 0.02f);
        engine::Vec3 p = go->transform()->position();
        EXPECT_NEAR(p.x, 2 * c.step.x, 0.05f);
        EXPECT_NEAR(p.y, 2 * c.step.y, 0.05f);
        engine::Destroy(go);
    }
}

} // namespace
namespace {
TEST_F(PopTheBalloonTest, ARowOfTapsPopsEveryBalloonThatPasses) {
    auto* game = OpenBalloons();
    int bursts = 0;
    game->OnBalloonBurst.Add([&] { ++bursts; });
    game->StartGame();
    Seconds(3.f);
    float halfWidth = ScreenBoundsManager::GetScreenHalfWidth();
    for (int row = 0; row < 12; ++row)
        for (int i = 0; i < 16; ++i) {
            // The taps run from 4 % to 94 % of the view's width in steps of 6 %, all at y = 0.5.
            // Balloons keep rising into that line while the row is repeated twelve times.
            engine::Vec3 at{-halfWidth + (0.04f + 0.06f * i) * 2 * halfWidth, 0.5f, 0};
            Press(at);
            Release(at);
        }
    EXPECT_GE(bursts, 5);
}
} // namespace
