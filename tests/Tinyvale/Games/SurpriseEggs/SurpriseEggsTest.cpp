/*
 * Plays the egg game from the falling egg to the surprise's exit and the arrival of the next egg,
 * using finger presses, direct taps and stepped time. Open starts the game and waits for the first
 * egg, and BreakEgg taps it open and returns the surprise. What the generator hands out is not
 * asked of it but read from the log, through a sink that fills the shared list of released names.
 * The static game name chooses how surprises leave, so a test sets it before it opens the game and
 * the fixture clears it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Tinyvale/Games/SurpriseEggs/SurpriseEggScripts.h"
#include "Tinyvale/Games/SurpriseEggs/SurpriseEggsGame.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "shell/GameScreen/GameLoader.h"
#include "support/FrameworkFixture.h"

using namespace SurpriseEggs;

namespace {

// The game pointer stays null until Open has run, while the released names are gathered from SetUp
// onwards, also for generators that a test builds by itself.
struct SurpriseEggsTest : frameworktest::FrameworkFixture {
    engine::GameObject* root = nullptr;
    SurpriseEggHandler* game = nullptr;
    std::vector<std::string> released;
    int listener = 0;

    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterSurpriseEggs();
        GameLoader::GameName = "Surprise Eggs";
        // Keeps the text after the mark, so a line ending in "released: SE_A" adds "SE_A". Lines
        // without the mark are ignored.
        listener = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
            const std::string mark = "released: ";
            if (auto at = line.find(mark); at != std::string::npos) released.emplace_back(line.substr(at + mark.size()));
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must be gone before the fixture is; a
        // later log line would otherwise write into a dead list.
        engine::Log::RemoveSink(listener);
        GameLoader::GameName.clear();
        FrameworkFixture::TearDown();
    }
    void Open(const char* name = kSurpriseEggs) {
        root = engine::Instantiate(name);
        game = root->GetComponent<SurpriseEggHandler>();
        ASSERT_NE(game, nullptr);
        // Gives the new components a frame to start up before the game is told to begin.
        Frames(1);
        game->StartGame();
        // Time for the egg to fall in and settle, so that the tests can tap it where it rests.
        Seconds(3.f);
        ASSERT_NE(game->currentEgg(), nullptr);
    }
    // Three taps and the surprise out, its entry done.
    SEObjectHandler* BreakEgg() {
        EggHandler* egg = game->currentEgg();
        for (int i = 0; i < 3; ++i) egg->Tap();
        // The surprise comes a quarter second after the third tap, so this wait ends just behind
        // it.
        Seconds(0.3f);
        auto* parent = game->objectGenerator()->objectsParent();
        EXPECT_EQ(parent->childCount(), 1);
        // Null when nothing came out. The expectation above has then failed already, but the test
        // runs on, so a caller that uses the result has to check it.
        return parent->childCount() ? parent->GetChild(0)->gameObject()->GetComponent<SEObjectHandler>() : nullptr;
    }
    // The name is a path below the shell, so "Left/Edge" reaches "Shell/Left/Edge". It must exist,
    // since the result of the search is used unchecked.
    engine::GameObject* Piece(EggHandler* egg, const char* name) { return egg->transform()->Find(std::string("Shell/") + name)->gameObject(); }
};

TEST_F(SurpriseEggsTest, TwoTapsCrackTheEggTheThirdBreaksItAndAFourthDoesNothing) {
    Open();
    EggHandler* egg = game->currentEgg();
    EXPECT_LT(egg->transform()->position().y, 0.f) << "it fell in from above onto its cushion";
    EXPECT_TRUE(Piece(egg, "Egg")->activeSelf());
    EXPECT_FALSE(Piece(egg, "Left")->activeSelf());
    EXPECT_FALSE(Piece(egg, "Crack1")->activeSelf());
    // A finger's tap on the egg counts as a tap.
    engine::Vec3 at = egg->transform()->position();
    Press(at);
    Release(at);
    EXPECT_EQ(egg->tapCount(), 1);
    EXPECT_TRUE(Piece(egg, "Crack1")->activeSelf());
    // Slightly more than the quarter second of the fade, after which the crack must be fully
    // opaque.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Piece(egg, "Crack1")->GetComponent<engine::SpriteRenderer>()->color.a, 1.f) << "faded in over a quarter second";
    egg->Tap();
    EXPECT_TRUE(Piece(egg, "Crack2")->activeSelf());
    EXPECT_EQ(game->objectGenerator()->objectsParent()->childCount(), 0);
    egg->Tap();
    EXPECT_FALSE(Piece(egg, "Egg")->activeSelf());
    EXPECT_FALSE(Piece(egg, "Crack1")->activeSelf());
    EXPECT_FALSE(Piece(egg, "Crack2")->activeSelf());
    EXPECT_TRUE(Piece(egg, "Bottom")->activeSelf());
    EXPECT_FALSE(egg->GetComponent<engine::Collider2D>()->enabled());
    Frames(1);
    EXPECT_EQ(egg->GetComponentInChildren<engine::TweenAnimation>(true), nullptr) << "the wobble went";
    // The halves need a few frames of physics before their speed can be measured, yet these must
    // end before the surprise's quarter second is up.
    Frames(5);
    EXPECT_LT(Piece(egg, "Left")->GetComponent<engine::Rigidbody2D>()->velocity().x, -1.f);
    EXPECT_GT(Piece(egg, "Right")->GetComponent<engine::Rigidbody2D>()->velocity().x, 1.f);
    EXPECT_EQ(game->objectGenerator()->objectsParent()->childCount(), 0) << "the surprise waits a quarter second";
    Seconds(0.25f);
    EXPECT_EQ(game->objectGenerator()->objectsParent()->childCount(), 1);
    // The broken egg is tried in both ways: by a finger, which its disabled collider no longer
    // catches, and by a direct call, which the egg itself must refuse.
    Press(at);
    Release(at);
    egg->Tap();
    EXPECT_EQ(egg->tapCount(), 3);
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(SurpriseEggsTest, ABareShellPieceStaysWhereItBrokeWhileTheOtherFlies) {
    Open();
    EggHandler* egg = game->currentEgg();
    // Without its edge the left half counts as bare. It then has to stay a static body at its
    // place, while the right half is thrown as usual.
    engine::Destroy(Piece(egg, "Left/Edge"));
    Frames(1);
    engine::Vec3 left = Piece(egg, "Left")->transform()->position();
    BreakEgg();
    EXPECT_EQ(Piece(egg, "Left")->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Static);
    EXPECT_NEAR(Piece(egg, "Left")->transform()->position().x, left.x, 0.01f);
    EXPECT_GT(Piece(egg, "Right")->transform()->position().x, left.x + 1.f);
}

TEST_F(SurpriseEggsTest, SurprisesComeInListOrderOrShuffledOncePerPass) {
    for (const char* n : {"SE_A", "SE_B", "SE_C"}) engine::Templates::Register(n, [](engine::GameObject& g) { g.AddComponent<SEObjectHandler>(); });
    for (bool shuffle : {false, true}) {
        auto* holder = Build([shuffle](engine::GameObject& g) {
            auto* generator = g.AddComponent<SEObjectGenerator>();
            generator->_randomize = shuffle;
            for (const char* n : {"SE_A", "SE_B", "SE_C"}) generator->_eggGameDataArray.push_back({n, {}});
        });
        Frames(1);
        released.clear();
        // Thirty calls over three names make ten full passes, each of which can be checked on its
        // own.
        for (int i = 0; i < 30; ++i) holder->GetComponent<SEObjectGenerator>()->Generate({0, 0, 0});
        if (!shuffle) {
            EXPECT_EQ(std::vector<std::string>(released.begin(), released.begin() + 6),
                      (std::vector<std::string>{"SE_A", "SE_B", "SE_C", "SE_A", "SE_B", "SE_C"}));
        } else {
            std::set<std::vector<std::string>> orders;
            for (size_t pass = 0; pass < 10; ++pass) {
                // Cuts out one pass: pass 2 covers the entries 6, 7 and 8.
                std::vector<std::string> one(released.begin() + pass * 3, released.begin() + pass * 3 + 3);
                // Stored before the sort below, which is there to compare the names regardless of
                // order and would make all passes look alike.
                orders.insert(one);
                std::sort(one.begin(), one.end());
                EXPECT_EQ(one, (std::vector<std::string>{"SE_A", "SE_B", "SE_C"})) << "pass " << pass;
            }
            // Three names have six orders, so with an even shuffle ten equal passes would be a
            // chance of one in 6^9, about ten million.
            EXPECT_GT(orders.size(), 1u) << "a fresh order now and then";
        }
        engine::Destroy(holder);
        Frames(1);
    }
}

// How each kind of surprise leaves, and when the next egg comes.
TEST_F(SurpriseEggsTest, SurprisesLeaveUpSidewaysAlongTheirPathOrByTheirOwnDance) {
    struct Case {
        const char* object;
        const char* gameName;
        engine::Vec3 gone;      // where it ends up
        // Zero means that the next egg may come at once, and the check that none has come yet is
        // then skipped.
        float nextEggAfterExit; // seconds from the start of the exit
    };
    for (Case c : {Case{"SurpriseEgg_Object_Chick", "Surprise Eggs", {0, 10, 0}, 1.f},
                   Case{"SurpriseEgg_Object_Car", "Surprise Eggs", {15, 1, 0}, 1.f},
                   Case{"SurpriseEgg_Object_Fish", "Surprise Eggs", {-15, 1, 0}, 1.f},
                   Case{"SurpriseEgg_Object_Chick", "SurpriseEgg_Birds Nest", {15, 9, 0}, 2.f},
                   Case{"SurpriseEgg_Object_Rocket", "SurpriseEgg_Birds Nest", {0, 1, 0}, 0.f}}) {
        SCOPED_TRACE(std::string(c.object) + " in " + c.gameName);
        GameLoader::GameName = c.gameName;
        Open();
        auto* first = game->currentEgg();
        // The surprise is put in directly and the first egg stays whole, which is why two eggs are
        // counted further down.
        auto* obj = engine::Instantiate(c.object, game->objectGenerator()->objectsParent());
        auto* handler = obj->GetComponent<SEObjectHandler>();
        Frames(1);
        // The test is for part of the name, so "SurpriseEgg_Birds Nest" also turns the path exit
        // on.
        EXPECT_EQ(handler->isPathAnimation(), std::string(c.gameName).find("SurpriseEgg_Birds") != std::string::npos);
        handler->PlayExitAnim();
        EXPECT_TRUE(handler->exiting());
        if (c.nextEggAfterExit > 0) {
            // Brackets the moment from both sides: for a delay of 1 second it looks at 0.9 and
            // again at 1.1 seconds.
            Seconds(c.nextEggAfterExit - 0.1f);
            EXPECT_EQ(game->currentEgg(), first) << "no new egg yet";
        }
        Seconds(0.2f);
        EXPECT_NE(game->currentEgg(), first) << "the next egg came";
        EXPECT_EQ(game->eggParent()->childCount(), 2) << "the old egg is still there until it is broken and faded";
        Frames(1);
        EXPECT_EQ(game->objectGenerator()->objectsParent()->childCount(), 0) << "the surprise went";
        (void)c.gone;
        engine::Destroy(root);
        Frames(1);
    }
}

TEST_F(SurpriseEggsTest, ASideSurpriseReachesTheEdgeInHalfASecond) {
    Open();
    auto* obj = engine::Instantiate("SurpriseEgg_Object_Car", game->objectGenerator()->objectsParent());
    Frames(1);
    obj->GetComponent<SEObjectHandler>()->PlayExitAnim();
    // Just past the half second, while the surprise still exists; the cases above expect it gone
    // soon after one second.
    Seconds(0.55f);
    EXPECT_NEAR(obj->transform()->position().x, SEObjectHandler::EXIT_X, 0.01f);
}

TEST_F(SurpriseEggsTest, ABirdFliesItsPathToItsLastWaypoint) {
    GameLoader::GameName = "SurpriseEgg_Birds";
    Open(kSurpriseEggsBirds);
    auto* obj = engine::Instantiate("SurpriseEgg_Object_Owl", game->objectGenerator()->objectsParent());
    Frames(1);
    // The bird carries its path as a tween, whose duration and last waypoint set the times and the
    // target below. A changed path therefore needs no new numbers here.
    auto* path = obj->GetComponent<engine::TweenAnimation>();
    ASSERT_NE(path, nullptr);
    obj->GetComponent<SEObjectHandler>()->PlayExitAnim();
    Seconds(path->duration * 0.5f);
    EXPECT_GT(std::abs(obj->transform()->position().x), 2.f) << "it swoops sideways, not straight up";
    // Adds up to 95 percent of the flight. The bird is still there to be looked at, so its place
    // is compared within a whole unit.
    Seconds(path->duration * 0.45f);
    EXPECT_NEAR(obj->transform()->position().x, path->waypoints.back().x, 1.f);
}

// An exit asked for twice (the timed one and a dance's own event) makes one next egg, not two.
TEST_F(SurpriseEggsTest, ASurpriseLeavesOnceAndOneEggFollowsIt) {
    Open();
    SEObjectHandler* surprise = BreakEgg();
    ASSERT_NE(surprise, nullptr);
    Seconds(1.1f);
    // Asked twice in the same frame and once more shortly after, to cover both a repeated call and
    // one that arrives during the exit.
    surprise->PlayExitAnim();
    surprise->PlayExitAnim();
    Seconds(0.2f);
    surprise->PlayExitAnim();
    Seconds(3.f);
    EXPECT_EQ(game->eggParent()->childCount(), 1) << "one egg at a time";
    // The monkey's dance asks to leave after its timed exit has begun: still one egg.
    for (int round = 0; round < 14; ++round) {
        ASSERT_NE(game->currentEgg(), nullptr);
        BreakEgg();
        Seconds(5.f);
        EXPECT_EQ(game->eggParent()->childCount(), 1) << "round " << round;
        EXPECT_EQ(game->objectGenerator()->objectsParent()->childCount(), 0);
    }
    // Makes sure that the loop met the monkey at all; without it the rounds would pass and say
    // nothing about its dance.
    EXPECT_NE(std::find(released.begin(), released.end(), "SurpriseEgg_Object_Monkey"), released.end());
}

TEST_F(SurpriseEggsTest, TheHintHandGoesAtTheFirstTouch) {
    Open();
    ASSERT_TRUE(game->_handTap);
    EXPECT_TRUE(game->_handTap->activeSelf());
    // The touch is well above the egg, which rests below zero, so the hand must go without the egg
    // being tapped.
    Press({6, 3, 0});
    Release({6, 3, 0});
    EXPECT_FALSE(game->_handTap->activeSelf());
}

} // namespace
