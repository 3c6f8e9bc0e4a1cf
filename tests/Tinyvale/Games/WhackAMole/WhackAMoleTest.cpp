/*
 * Plays two tapping games on a clock stepped frame by frame: one where animals come up out of
 * holes, and one where characters run off the screen when tapped. Most tests create a game from
 * its registered template, call OnPointerDown on a hole or character, and then let time pass to
 * see what the tap set going. Two tests use a bare handler instead, to check how animals and faces
 * are drawn without early repeats. The second fixture builds on the first and shares its root
 * object, so a game has to be opened before its holes or characters can be listed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "Tinyvale/Games/RandomDirectionGame/Scripts/RandomDirectionGameHandler.h"
#include "Tinyvale/Games/WhackAMole/Scripts/MoleHandler.h"
#include "Tinyvale/Games/WhackAMole/Scripts/WhackAMoleGameHandler.h"
#include "Tinyvale/Games/WhackAMole/WhackAMoleGame.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Settings.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace WhackAMole::Scripts;
using RandomDirectionGame::Scripts::CharacterHandler;
using RandomDirectionGame::Scripts::Quadrant;
using RandomDirectionGame::Scripts::RandomDirectionGameHandler;

struct WhackAMoleTest : frameworktest::FrameworkFixture {
    engine::GameObject* root = nullptr;
    WhackAMoleGameHandler* game = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        // A fixed screen size keeps positions on the screen the same from run to run.
        engine::Screen::SetResolution(1280, 720);
        WhackAMole::RegisterWhackAMoleGames();
    }
    // Has to return void because ASSERT_NE leaves the function with a plain return. The single
    // frame at the end lets the new objects get going before a test looks at them.
    void Open() {
        root = engine::Instantiate(WhackAMole::kTemplate);
        game = root->GetComponent<WhackAMoleGameHandler>();
        ASSERT_NE(game, nullptr);
        engine->Step(apptest::kFrame);
    }
    std::vector<MoleHandler*> Holes() const { return root->GetComponentsInChildren<MoleHandler>(); }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
};

TEST_F(WhackAMoleTest, EveryAnimalComesUpOnceBeforeAnyRepeats) {
    auto* handler = Build([](engine::GameObject& g) {
        auto* h = g.AddComponent<WhackAMoleGameHandler>();
        // Only the template names matter here, so the second value of each entry can stay null.
        h->_moleList = {{"A", nullptr}, {"B", nullptr}, {"C", nullptr}};
    })->GetComponent<WhackAMoleGameHandler>();
    for (int round = 0; round < 4; ++round) {
        std::set<std::string> seen;
        // Three draws must give three different names: A, C, B fills the set to 3, while A, A, C
        // would leave it at 2. Four rounds show that the bag is refilled whole each time it runs
        // empty.
        for (int i = 0; i < 3; ++i) seen.insert(handler->GetRandomMole().template_);
        EXPECT_EQ(seen.size(), 3u) << "round " << round;
    }
}

TEST_F(WhackAMoleTest, EachAnimalDrawsFacesFromItsOwnBagAndNeverAnotherAnimals) {
    auto* handler = Build([](engine::GameObject& g) { g.AddComponent<WhackAMoleGameHandler>(); })->GetComponent<WhackAMoleGameHandler>();
    ExpressionData a, b;
    a.animationDataList = {{"Laugh"}, {"Wow"}, {"Silly"}};
    b.animationDataList = {{"Dizzy"}, {"Wink"}};
    std::set<std::string> firstRound;
    firstRound.insert(handler->DrawExpression(a).animationClip);
    // Seven draws from a bag of two empty and refill it several times between the first and second
    // draw from the other animal. If the two shared any state, the three draws from a would no
    // longer be Laugh, Wow and Silly once each.
    for (int i = 0; i < 7; ++i) {
        std::string f = handler->DrawExpression(b).animationClip;
        EXPECT_TRUE(f == "Dizzy" || f == "Wink") << f;
    }
    firstRound.insert(handler->DrawExpression(a).animationClip);
    firstRound.insert(handler->DrawExpression(a).animationClip);
    EXPECT_EQ(firstRound, (std::set<std::string>{"Laugh", "Wow", "Silly"})) << "the other animal's draws left this bag alone";
    // An animal without a list of faces falls back to its default one.
    ExpressionData none;
    none.defaultAnimationData = {"Idle"};
    EXPECT_EQ(handler->DrawExpression(none).animationClip, "Idle");
}

TEST_F(WhackAMoleTest, TheHintRidesTheFirstAnimalAndComesBackOnTheOneThatReplacesIt) {
    Open();
    MoleHandler* hinted = nullptr;
    for (auto* h : Holes())
        if (h->handTutorial) hinted = h;
    ASSERT_NE(hinted, nullptr);
    EXPECT_TRUE(game->isHandTutorialSpawned);
    int hands = 0;
    for (auto* h : Holes()) hands += h->handTutorial ? 1 : 0;
    EXPECT_EQ(hands, 1);
    engine::GameObject* before = hinted->_currentMoleObject.get();
    // The hint is a child of the animal it rides on, so when that animal is replaced it must turn
    // up under the new one, not vanish with the old.
    hinted->ChangeMole();
    ASSERT_NE(hinted->_currentMoleObject.get(), before);
    ASSERT_TRUE(hinted->handTutorial);
    EXPECT_EQ(hinted->handTutorial->transform()->parent(), hinted->_currentMoleObject->transform());

    // The first tap ends the hint for good.
    engine::ui::PointerEventData e;
    hinted->OnPointerDown(e);
    EXPECT_EQ(engine::Settings::GetInt(WhackAMoleGameHandler::kTutorialKey), 1);
    // The setting is written during the tap itself, but the hint object is looked for only after
    // one more frame.
    engine->Step(apptest::kFrame);
    EXPECT_FALSE(hinted->handTutorial);
}

TEST_F(WhackAMoleTest, ATapPausesTheHolesPathForTheFaceThenTheAnimalGoesOn) {
    // Must be set before the game opens, since the hint is given out while it starts.
    engine::Settings::SetInt(WhackAMoleGameHandler::kTutorialKey, 1);
    Open();
    auto* hole = Holes().front();
    EXPECT_FALSE(hole->handTutorial) << "no hint once it was done";
    Run(1.5f);
    ASSERT_TRUE(hole->tweenPath()->IsPlaying());
    engine::ui::PointerEventData e;
    hole->OnPointerDown(e);
    EXPECT_TRUE(hole->IsReacting());
    EXPECT_FALSE(hole->tweenPath()->IsPlaying());
    // The collider is off while the face is shown, so further taps cannot restart the reaction.
    EXPECT_FALSE(hole->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_NE(hole->_currentAnimationData.animationClip, "Idle");
    engine::Vec3 at = hole->transform()->position();
    // The reaction lasts between 1.0 and 1.3 s: at the first look the hole has not moved, at the
    // second the path, the collider and the idle face are all back.
    Run(1.0f);
    EXPECT_EQ(hole->transform()->position(), at) << "it holds still while it pulls its face";
    Run(0.3f);
    EXPECT_FALSE(hole->IsReacting());
    EXPECT_TRUE(hole->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_EQ(hole->_currentAnimationData.animationClip, "Idle");
    EXPECT_TRUE(hole->tweenPath()->IsPlaying());
}

TEST_F(WhackAMoleTest, AHoleBringsANewAnimalEachTimeItsPathEnds) {
    engine::Settings::SetInt(WhackAMoleGameHandler::kTutorialKey, 1);
    Open();
    auto* hole = Holes().front();
    for (int i = 0; i < 3; ++i) {
        // The reference turns false once its object is destroyed, which is how the check below
        // knows the old animal is really gone.
        engine::Ref<engine::GameObject> before = hole->_currentMoleObject;
        ASSERT_TRUE(before);
        Run(hole->tweenPath()->duration + hole->tweenPath()->delay + 0.1f);
        EXPECT_FALSE(before) << "cycle " << i << ": the animal that went down is replaced";
        // A path that has restarted may still be in its delay, where nothing has elapsed yet, so
        // either state counts.
        EXPECT_TRUE(hole->tweenPath()->IsPlaying() || hole->tweenPath()->Elapsed() == 0) << "and the path runs again";
    }
    EXPECT_EQ(hole->transform()->childCount(), 1) << "the old animals are gone";
}

// Takes over the setup and root of the mole fixture but opens the other template, so game stays
// null in these tests.
struct RandomDirectionTest : WhackAMoleTest {
    RandomDirectionGameHandler* rd = nullptr;
    void OpenRandomDirection() {
        root = engine::Instantiate(WhackAMole::kRandomDirectionTemplate);
        rd = root->GetComponent<RandomDirectionGameHandler>();
        ASSERT_NE(rd, nullptr);
        engine->Step(apptest::kFrame);
    }
    std::vector<CharacterHandler*> Characters() const { return root->GetComponentsInChildren<CharacterHandler>(); }
};

TEST_F(RandomDirectionTest, ThreeCharactersStandInTheirQuartersAndTheNewOneNeverTakesTheTappedOnesQuarter) {
    OpenRandomDirection();
    ASSERT_EQ(Characters().size(), 3u);
    // Three of four quarters are taken at the start and the top right one is left free, which is
    // why only TopLeft counts as top below.
    EXPECT_EQ(rd->availableQuadrants, std::vector<Quadrant>{Quadrant::TopRight});
    for (auto* c : Characters()) {
        engine::Vec3 p = c->transform()->position();
        bool left = c->_startQuadrant == Quadrant::TopLeft || c->_startQuadrant == Quadrant::BottomLeft;
        bool top = c->_startQuadrant == Quadrant::TopLeft;
        EXPECT_EQ(p.x <= 0, left);
        EXPECT_EQ(p.y >= 0, top);
    }
    engine::ui::PointerEventData e;
    for (int round = 0; round < 12; ++round) {
        CharacterHandler* tapped = nullptr;
        // Characters already running off are still in the list for a while, so only those standing
        // still may be tapped or counted.
        for (auto* c : Characters())
            if (!c->isMoving) tapped = c;
        ASSERT_NE(tapped, nullptr);
        Quadrant left = tapped->_startQuadrant;
        // The newcomer takes the quarter that was free before the tap, and the tapped one's
        // becomes free. With TopRight free, tapping TopLeft puts the new character in TopRight and
        // leaves TopLeft as the only entry.
        tapped->OnPointerDown(e);
        CharacterHandler* newest = nullptr;
        for (auto* c : Characters())
            if (!c->isMoving && c != tapped) newest = c;
        std::set<Quadrant> taken;
        for (auto* c : Characters())
            if (!c->isMoving) taken.insert(c->_startQuadrant);
        EXPECT_EQ(taken.size(), 3u) << "three characters in three different quarters";
        EXPECT_EQ(taken.count(left), 0u) << "never where the tapped one stood";
        EXPECT_EQ(rd->availableQuadrants, std::vector<Quadrant>{left});
        (void)newest;
        engine->RunFor(0.1f, apptest::kFrame);
    }
}

TEST_F(RandomDirectionTest, TheRunStartsAtTheCharacterFollowsItsOwnSlopeAndASecondTapReplacesIt) {
    OpenRandomDirection();
    engine->RunFor(1.1f, apptest::kFrame);
    auto* c = Characters().front();
    engine::Vec3 p = c->transform()->position();
    auto points = c->SetWayPoints();
    ASSERT_EQ(points.size(), 4u);
    engine::Vec3 e = c->_exitPoint;
    // Slope of the straight line from the character to its exit. With p at (0, 0) and e at (10, 5)
    // it is 0.5, so a waypoint at x = 4 may have y from 1 to 3, one unit either side of the line.
    float m = (e.y - p.y) / (e.x - p.x);
    for (const auto& w : points) EXPECT_LE(std::abs(w.y - (p.y + m * (w.x - p.x))), 1.f + 1e-4f) << "the wave rides the line through the character";
    EXPECT_NEAR(points.back().x, e.x, 1e-4f);
    engine::ui::PointerEventData ev;
    c->OnPointerDown(ev);
    engine->Step(apptest::kFrame);
    EXPECT_LT((c->transform()->position() - p).Length(), 0.5f) << "the run leaves from where it stood";
    engine->RunFor(0.5f, apptest::kFrame);
    c->OnPointerDown(ev);
    engine->Step(apptest::kFrame);
    // Kill returns how many tweens it ended, so 1 proves the second tap replaced the first run. It
    // also stops that run, which is why the character is tapped once more below.
    EXPECT_EQ(engine::Tweens::Kill(c->transform()), 1) << "one run, not two on top of each other";
    engine::Ref<engine::GameObject> gone(c->gameObject());
    c->OnPointerDown(ev);
    engine->RunFor(2.8f, apptest::kFrame);
    EXPECT_FALSE(gone) << "off the screen and gone";
}

} // namespace
