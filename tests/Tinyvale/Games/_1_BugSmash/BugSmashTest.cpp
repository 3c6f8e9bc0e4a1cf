/*
 * Checks the short number format, then drives a complete bug-squashing game frame by frame. The
 * fixture builds the game under a host object and reads the manager and its points from the
 * singleton, which must be read again after a rebuild. Tests either let the manager spawn freely
 * or silence it with Quiet and put chosen bugs in with Place. A tap goes from the bug to the
 * manager's list and score, so most results can be read without running another frame. The
 * power-up tests extend the same fixture with the charging buttons, the shower, the ice and the
 * swatter.
 */
#include <gtest/gtest.h>

#include <string>

#include "Tinyvale/Games/_1_BugSmash/BugSmashGame.h"
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/BigNumberMath.h"
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/BugSplatGameManager.h"
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/Bugs.h"
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/PointManager.h"
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/PowerUps.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "support/FrameworkFixture.h"

namespace {

using engine::BigInteger;
using PowerUpManager = _1_BugSmash::Games::SimpleBugSmash::Scripts::PowerUpManager;

// Rounding can carry a value into the next step: 999999 would read 1000.00K and so becomes 1.00M,
// while 999994999 rounds down to 999.99M and stays. The same carry takes thirty-six nines out of
// the named steps and into exponent form, 1.00E+036.
TEST(BigNumberMathTest, ShortFormsTakeTheirStepFromTheDigitCountAndStepUpAtOneThousand) {
    struct Case {
        const char* value;
        const char* shown;
    } cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1.00K"},
        {"1001", "1.00K"},
        {"1500", "1.50K"},
        {"999999", "1.00M"},
        {"1000000", "1.00M"},
        {"1234567", "1.23M"},
        {"999994999", "999.99M"},
        {"1000000000000000000000000000000000", "1.00D"},
        {"999999999999999999999999999999999999", "1.00E+036"},
        {"1000000000000000000000000000000000000", "1.00E+036"},
        {"45600000000000000000000000000000000000000", "4.56E+040"},
    };
    // The parse result is dereferenced unchecked, so each value in the table has to be a valid
    // number.
    for (const auto& c : cases) EXPECT_EQ(BigNumberMath::ToShortString(*BigInteger::Parse(c.value)), c.shown) << c.value;
}

struct BugSmashTest : frameworktest::FrameworkFixture {
    engine::GameObject* host = nullptr;
    BugSplatGameManager* manager = nullptr;
    PointManager* points = nullptr;

    void SetUp() override {
        FrameworkFixture::SetUp();
        // The resolution is set before the game is built because the tests use fixed world edges:
        // 10.24 by 5.76 is half the view, the same 16:9 shape as 1280 by 720.
        engine::Screen::SetResolution(1280, 720);
        _1_BugSmash::RegisterBugSmash();
        host = engine::GameObject::Create("Game Host");
        _1_BugSmash::BuildBugSmash(host->transform());
        Grab();
    }
    // Call this again after anything that rebuilds the game, since both pointers belong to one
    // particular manager. A failed ASSERT here leaves only this helper, not the calling test.
    void Grab() {
        manager = BugSplatGameManager::Instance();
        ASSERT_NE(manager, nullptr);
        points = manager->pointManager.get();
        ASSERT_NE(points, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(apptest::kFrame);
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    // A bug of that template in play at a point, past its first frame, with nothing else spawning.
    template <class T = BugBase>
    T* Place(const char* name, engine::Vec3 at) {
        auto* go = engine::Instantiate(name, manager->transform());
        // The bug is placed before it is registered and given its first frame, so whatever it
        // derives from its starting point, such as a zombie's heading, uses this position.
        go->transform()->SetPosition(at);
        manager->RegisterManualSpawn(go);
        Frames(1);
        return go->GetComponent<T>();
    }
    // A cap of zero stops new arrivals but removes nothing already in play, so it has to come
    // before other frames are run. Bugs registered by hand are not held back by the cap.
    void Quiet() {
        manager->maxBugsOnScreen = 0;
        Frames(1);
    }
    // The score passes through decimal text because it is a big integer. std::stoll throws if the
    // value does not fit in 64 bits.
    int64_t Score() const { return std::stoll(points->GetCurrentPoints().ToString()); }
};

TEST_F(BugSmashTest, OneBugArrivesEachFrameUpToTenAndASquashedOneIsReplacedNextFrame) {
    // A single plain kind keeps the count predictable: one tap removes one bug, which would not
    // hold for a mothership.
    manager->bugTemplates = {_1_BugSmash::kNormalBug};
    for (int i = 1; i <= 10; ++i) {
        Frames(1);
        ASSERT_EQ(manager->GetActiveBugs().size(), static_cast<size_t>(i));
        engine::Vec3 p = manager->GetActiveBugs().back()->transform()->position();
        // Being beyond one edge is enough, so either |x| reaches 12.24 or |y| reaches 7.76, less a
        // small tolerance.
        EXPECT_TRUE(std::abs(p.x) >= 10.24f + 2 - 1e-3f || std::abs(p.y) >= 5.76f + 2 - 1e-3f) << "each comes from beyond an edge";
    }
    Frames(5);
    EXPECT_EQ(manager->GetActiveBugs().size(), 10u);
    // The bug leaves the active list during the tap itself, so nine are left before any frame
    // runs. The replacement needs the next frame.
    manager->GetActiveBugs().front()->GetComponent<BugBase>()->OnTapped();
    EXPECT_EQ(manager->GetActiveBugs().size(), 9u);
    Frames(1);
    EXPECT_EQ(manager->GetActiveBugs().size(), 10u);
}

TEST_F(BugSmashTest, ABugFromTheLeftEdgeWalksInAndOnlyThenBouncesInsideThePlayArea) {
    Quiet();
    auto* bug = Place(_1_BugSmash::kNormalBug, {-10.24f - 2, 0, 0});
    bug->moveDirection = {1, 0};
    float xMin = bug->playArea.x;
    // The left limit is the screen edge moved inwards by the bug's radius and another 0.5, so the
    // whole bug stays in view when it turns.
    EXPECT_NEAR(xMin, -10.24f + bug->objectRadius + 0.5f, 1e-4f);
    EXPECT_FALSE(bug->isInsideScreen);
    Frames(20);
    EXPECT_FALSE(bug->isInsideScreen);
    EXPECT_GT(bug->moveDirection.x, 0) << "outside, the edge turns nothing back";
    Run(2.5f);
    ASSERT_TRUE(bug->isInsideScreen);
    bug->moveDirection = {-1, 0};
    // The position is checked after each single frame, so even a one-frame overshoot past the
    // limit would be caught.
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        ASSERT_GE(bug->transform()->position().x, xMin - 1e-4f);
    }
    EXPECT_GT(bug->moveDirection.x, 0) << "it bounced off the left side of the play area";
}

TEST_F(BugSmashTest, ATappedBugScoresOnceAndTreasureBugsScoreOneToFiveHundred) {
    Quiet();
    auto* bug = Place(_1_BugSmash::kNormalBug, {1, 1, 0});
    // A real tap on the bug: down and up on its circle.
    Press(bug->transform()->position());
    Release(bug->transform()->position());
    EXPECT_EQ(Score(), 1);
    // Calling the handler directly bypasses touch detection, so it is the bug's own state that
    // refuses the second score.
    bug->OnTapped();
    EXPECT_EQ(Score(), 1) << "a dead bug scores no more";
    Frames(2);
    // Both start outside the expected range of 100 to 500, so the first draw replaces each of
    // them.
    int64_t low = 1000, high = 0;
    for (int i = 0; i < 120; ++i) {
        int64_t before = Score();
        Place(_1_BugSmash::kTreasureBug, {0, 0, 0})->OnTapped();
        int64_t got = Score() - before;
        low = std::min(low, got);
        high = std::max(high, got);
    }
    EXPECT_GE(low, 100);
    EXPECT_LE(high, 500);
    EXPECT_GT(high - low, 200) << "the treasure is drawn, not fixed";
}

TEST_F(BugSmashTest, ATieWithTheBestIsNotStoredAgainAndABetterScoreIsStoredAtOnce) {
    // The best score is written before the rebuild so that the new game picks up 2 when it starts.
    engine::Settings::SetString(points->gameScoreKey, "2");
    Destroy(manager->gameObject());
    Frames(1);
    _1_BugSmash::BuildBugSmash(host->transform());
    Grab();
    Quiet();
    EXPECT_EQ(points->GetHighScore(), BigInteger(2));
    // With the key removed, its presence shows whether anything was written: reaching 2 only
    // equals the best held in memory, and reaching 3 beats it.
    engine::Settings::DeleteKey(points->gameScoreKey);
    points->AddPoints(2);
    EXPECT_FALSE(engine::Settings::HasKey(points->gameScoreKey)) << "a tie stores nothing";
    points->AddPoints(1);
    EXPECT_EQ(engine::Settings::GetString(points->gameScoreKey), "3");
    // Text that does not parse loads as zero instead of failing.
    engine::Settings::SetString(points->gameScoreKey, "not a number");
    EXPECT_EQ(BigNumberMath::LoadFromPrefs(points->gameScoreKey), BigInteger(0));
}

TEST_F(BugSmashTest, TappingAZombieEndsTheGameButAnExplosionKillsItForOnePoint) {
    Quiet();
    auto* zombie = Place<ZombieBug>(_1_BugSmash::kZombieBug, {3, 0, 0});
    EXPECT_NEAR(zombie->moveDirection.x, -1, 1e-4f) << "straight across through the centre";
    Place(_1_BugSmash::kNormalBug, {-3, 1, 0});
    auto* bomb = Place(_1_BugSmash::kExplosiveBug, {0, -2, 0});
    // The blast gives one point for the zombie, one for the normal bug and none for the bomb
    // itself, which makes 2. A zombie killed this way does not end the game as a tapped one does.
    bomb->OnTapped();
    EXPECT_EQ(Score(), 2) << "the zombie and the ladybug, nothing for the bomb";
    EXPECT_FALSE(manager->isGameOver);
    Frames(2);
    EXPECT_TRUE(manager->GetActiveBugs().empty());

    Place(_1_BugSmash::kZombieBug, {3, 0, 0})->OnTapped();
    EXPECT_TRUE(manager->isGameOver);
    EXPECT_TRUE(manager->gameOverUI->activeSelf());
    EXPECT_TRUE(manager->GetActiveBugs().empty());
    manager->AddScore(5);
    EXPECT_EQ(Score(), 2) << "no score after game over";
}

TEST_F(BugSmashTest, TwoExplosiveBugsSetEachOtherOffOnceAndTheChainEnds) {
    Quiet();
    auto* first = Place(_1_BugSmash::kExplosiveBug, {-2, 0, 0});
    Place(_1_BugSmash::kExplosiveBug, {2, 0, 0});
    Place(_1_BugSmash::kNormalBug, {0, 2, 0});
    // The first blast sets off the second bomb, whose own blast reaches the first one again. That
    // one is already dead, so the chain stops there, and the single point comes from the normal
    // bug.
    first->OnTapped();
    EXPECT_EQ(Score(), 1);
    Frames(2);
    EXPECT_TRUE(manager->GetActiveBugs().empty());
}

TEST_F(BugSmashTest, AMothershipTakesItsHealthInTapsThenLetsOutFiveBugsThatCount) {
    Quiet();
    auto* ship = Place<MothershipBug>(_1_BugSmash::kMothership, {0, 0, 0});
    EXPECT_GE(ship->health, 5);
    EXPECT_LE(ship->health, 7);
    // The starting health varies from 5 to 7, so it is fixed here to make the fifth tap the
    // deciding one.
    ship->health = 5;
    for (int i = 0; i < 4; ++i) ship->OnTapped();
    EXPECT_EQ(manager->GetActiveBugs().size(), 1u);
    ship->OnTapped();
    ship->OnTapped(); // a tap on the bursting ship adds nothing
    EXPECT_EQ(Score(), 10);
    // The ship has left the list and its five babies have joined it.
    EXPECT_EQ(manager->GetActiveBugs().size(), 5u);
    // With a cap of 6 and five babies there is room for one newcomer. Three frames would bring
    // three if the babies were not counted.
    manager->maxBugsOnScreen = 6;
    Frames(3);
    EXPECT_EQ(manager->GetActiveBugs().size(), 6u) << "the babies count towards the ten";
}

TEST_F(BugSmashTest, AnAntWithoutACakeWalksInLikeAnyBug) {
    Quiet();
    // The ant starts 2 units above the top edge, and with no cake in the game it has no target to
    // walk to.
    auto* ant = Place<AntBug>(_1_BugSmash::kAnt, {-7, 5.76f + 2, 0});
    EXPECT_FALSE(ant->_cakeTarget);
    Run(6);
    EXPECT_TRUE(ant->isInsideScreen);
    ant->OnTapped();
    EXPECT_EQ(Score(), 1);
}

TEST_F(BugSmashTest, RestartMakesANewGameInTheSameHostAndTheBestScoreStays) {
    Quiet();
    points->AddPoints(7);
    manager->TriggerGameOver();
    // Kept only to compare addresses; it must not be dereferenced once the restart has run.
    BugSplatGameManager* old = manager;
    manager->RestartGame();
    Frames(2);
    ASSERT_NE(BugSplatGameManager::Instance(), nullptr);
    EXPECT_NE(BugSplatGameManager::Instance(), old);
    Grab();
    EXPECT_EQ(manager->transform()->parent(), host->transform()) << "still inside the game screen's host";
    // A single child shows that the old game has gone and is not lying beside the new one.
    EXPECT_EQ(host->transform()->childCount(), 1);
    EXPECT_FALSE(manager->isGameOver);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(points->GetHighScore(), BigInteger(7));
    EXPECT_FALSE(manager->gameOverUI->activeSelf());
}

// --- Power-ups ---

struct PowerUpTest : BugSmashTest {
    PowerUpManager* powers = nullptr;
    void SetUp() override {
        BugSmashTest::SetUp();
        powers = PowerUpManager::Instance();
        ASSERT_NE(powers, nullptr);
        // Only plain bugs may arrive, because a zombie caught by a power-up would end the game in
        // the middle of a test.
        manager->bugTemplates = {_1_BugSmash::kNormalBug};
    }
    std::vector<PowerUpButton*> Buttons() { return host->GetComponentsInChildren<PowerUpButton>(); }
};

TEST_F(PowerUpTest, ButtonsChargeForTenSecondsAtTheStartAndAfterEachUse) {
    Frames(1);
    auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    // At about 9.9 of 10 seconds the overlay is roughly 0.99 full and the button is still locked.
    // The later 0.2 s takes it past ten.
    Run(9.9f);
    for (auto* b : buttons) {
        EXPECT_TRUE(b->IsCharging());
        EXPECT_FALSE(b->actionButton->interactable);
        EXPECT_GT(b->cooldownOverlay->fillAmount, 0.95f);
        EXPECT_LT(b->cooldownOverlay->fillAmount, 1.f);
    }
    buttons[0]->OnButtonClick();
    EXPECT_FALSE(powers->IsFreezing()) << "a charging button does nothing";
    Run(0.2f);
    for (auto* b : buttons) EXPECT_TRUE(b->actionButton->interactable);
    buttons[0]->OnButtonClick();
    EXPECT_TRUE(powers->IsFreezing());
    EXPECT_TRUE(buttons[0]->IsCharging());
    Frames(1);
    EXPECT_LT(buttons[0]->cooldownOverlay->fillAmount, 0.01f) << "empty again, filling up";
    // Counted from the click, 9.8 s is still charging and 10.1 s is done, so a use starts the full
    // ten seconds again.
    Run(9.8f);
    EXPECT_TRUE(buttons[0]->IsCharging());
    Run(0.3f);
    EXPECT_FALSE(buttons[0]->IsCharging());
}

TEST_F(PowerUpTest, AShowerSquashesEveryBugAtOnePointTwoSecondsAndNothingArrivesForTwoMore) {
    // Ten frames fill the board, one bug in each, and two more are spare.
    Frames(12);
    ASSERT_EQ(manager->GetActiveBugs().size(), 10u);
    ASSERT_TRUE(powers->ActivateMeteorShower());
    EXPECT_FALSE(powers->ActivateMeteorShower()) << "one shower at a time";
    // The checks sit on both sides of each moment: 1.15 s and 1.25 s around the impact at 1.2 s,
    // then 3.1 s and 3.3 s around the return of spawning at 3.2 s.
    Run(1.15f);
    EXPECT_EQ(manager->GetActiveBugs().size(), 10u);
    EXPECT_EQ(Score(), 0);
    Run(0.1f);
    EXPECT_EQ(Score(), 10);
    EXPECT_TRUE(manager->GetActiveBugs().empty());
    Run(1.85f);
    EXPECT_TRUE(manager->GetActiveBugs().empty()) << "no newcomer while the shower settles";
    Run(0.2f);
    EXPECT_FALSE(manager->GetActiveBugs().empty());
    EXPECT_FALSE(powers->IsMeteorActive());
}

TEST_F(PowerUpTest, IceFreezesTheBugsInPlayWhileNewcomersMoveAndFrozenOnesCanBeTapped) {
    manager->maxBugsOnScreen = 3;
    Frames(4);
    // This is a copy of the list, so it still names the three frozen bugs after newcomers join and
    // one of them is tapped.
    auto before = manager->GetActiveBugs();
    ASSERT_EQ(before.size(), 3u);
    ASSERT_TRUE(powers->ActivateIce());
    EXPECT_FALSE(powers->ActivateIce());
    // The cap goes up only after the ice is active, so entries 3 and 4 of the later list arrived
    // during the freeze.
    manager->maxBugsOnScreen = 5;
    Frames(3);
    auto after = manager->GetActiveBugs();
    ASSERT_EQ(after.size(), 5u);
    engine::Vec3 frozenAt = before[0]->transform()->position();
    engine::Vec3 newAt = after[4]->transform()->position();
    Run(1);
    EXPECT_EQ(before[0]->transform()->position(), frozenAt);
    EXPECT_NE(after[4]->transform()->position(), newAt) << "a newcomer is not frozen";
    before[1]->GetComponent<BugBase>()->OnTapped();
    EXPECT_EQ(Score(), 1);
    // More than 5.1 s have passed since the ice began, and by then both the bugs and the manager
    // have thawed.
    Run(4.1f);
    EXPECT_FALSE(before[0]->GetComponent<BugBase>()->isFrozen);
    EXPECT_FALSE(powers->IsFreezing());
}

TEST_F(PowerUpTest, ASwatterHitOnAZombieEndsTheGameAndItsSlapsStayInsideTheScreen) {
    Quiet();
    auto* swatter = engine::Instantiate("BugSmash_FlySwatter", manager->transform())->GetComponent<FlySwatter>();
    ASSERT_NE(swatter, nullptr);
    engine::Rect bounds = swatter->screenBounds;
    EXPECT_NEAR(bounds.xMax(), 10.24f - 0.65f, 1e-3f);
    // Starting near the right edge and pushing right, every slap stops at the edge.
    swatter->StartSlappingSession({8.5f, 0}, 3, {1, 0});
    // The starting value lies far left of the screen. Since the maximum has to equal the bound,
    // both overshooting the edge and stopping short of it fail.
    float farthest = -100;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        farthest = std::max(farthest, swatter->transform()->position().x);
    }
    EXPECT_NEAR(farthest, bounds.xMax(), 1e-3f);

    auto* zombie = Place<ZombieBug>(_1_BugSmash::kZombieBug, {0, 0, 0});
    auto* other = engine::Instantiate("BugSmash_FlySwatter", manager->transform())->GetComponent<FlySwatter>();
    // The contact is handed straight to the trigger handler, so the hit does not depend on physics
    // finding an overlap.
    other->OnTriggerEnter2D(zombie->GetComponent<engine::Collider2D>());
    other->Hit();
    EXPECT_TRUE(manager->isGameOver);
}

TEST_F(PowerUpTest, AShowerOverAZombieInViewEndsTheGameAndLeavesSpawningOff) {
    Quiet();
    // Freezing keeps the zombie in view until the impact at 1.2 s. Unlike a bomb's blast, the
    // shower counts as a losing hit on it.
    Place(_1_BugSmash::kZombieBug, {1, 1, 0})->SetFreeze(true);
    ASSERT_TRUE(powers->ActivateMeteorShower());
    Run(1.3f);
    EXPECT_TRUE(manager->isGameOver);
    // Spawning normally resumes once a shower settles, but after a game over it has to stay off.
    EXPECT_FALSE(manager->canSpawn);
    EXPECT_FALSE(powers->ActivateMeteorShower());
}

} // namespace
