/*
 * These tests drive two balloon games and the parts they share a screen with, mostly frame by
 * frame through a headless fixture. Each test builds its game or bare objects, advances time with
 * steps of one frame or a run of seconds, injects presses where needed, then reads the live scene
 * back. The balloon game is reached through Open, while the bubble tests instantiate their own
 * template on the same fixture. The walking speed is a static value read by the background, so the
 * row test relies on it standing at its normal value. Objects that may be destroyed along the way
 * are held by Ref, which turns false once they are gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "Tinyvale/Games/Balloons/PopToChomp/PopToChompGame.h"
#include "Tinyvale/Games/Balloons/PopToChomp/PopToChompManager.h"
#include "Tinyvale/Games/Balloons/SantaBalloonAdventure/SantaBalloonAdventureGame.h"
#include "Tinyvale/Games/Balloons/SantaBalloonAdventure/SantaBalloonAdventureManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

using namespace SantaBalloonAdventure;

namespace {

struct SeasonalTest : frameworktest::FrameworkFixture {
    engine::GameObject* root = nullptr;
    SantaBalloonAdventureManager* game = nullptr;
    // The base fixture goes first because the templates and screen size are set on top of what it
    // prepares. Both games are registered here, since the bubble tests reuse this fixture under
    // another name.
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        RegisterSantaBalloonAdventure();
        PopToChomp::RegisterPopToChomp();
    }
    // The resolution is static state that outlives a test, so the larger size is put back before
    // the base fixture is taken down.
    void TearDown() override {
        engine::Screen::SetResolution(1280, 720);
        FrameworkFixture::TearDown();
    }
    // Steps one frame after instantiating, so every test that calls this starts with a scene that
    // has already run once.
    void Open() {
        root = engine::Instantiate(kTemplate);
        game = root->GetComponent<SantaBalloonAdventureManager>();
        engine->Step(apptest::kFrame);
    }
    void Seconds(float s) { engine->RunFor(s, apptest::kFrame); }
    engine::Transform* Balloons() { return game->balloonsParent.get(); }
    BalloonTypeHandler* Find(BalloonType type) {
        for (int i = 0; i < Balloons()->childCount(); ++i)
            if (auto* h = Balloons()->GetChild(i)->gameObject()->GetComponent<BalloonTypeHandler>(); h && h->balloonType == type) return h;
        return nullptr;
    }
    void Tap(engine::GameObject* balloon) {
        const auto at = balloon->transform()->position(); // the press may pop it
        Press(at);
        Release(at);
    }
};

TEST_F(SeasonalTest, ThreeOrFourNormalsComeBetweenSpecials) {
    std::map<int, int> seen;
    // If both lengths are equally likely, 400 draws give about 200 of each, so a floor of 150
    // leaves wide room for chance while still catching a lopsided draw.
    for (int i = 0; i < 400; ++i) ++seen[SantaBalloonAdventureManager::DrawRunLength()];
    // The size must be read before the lookups below, because operator[] on a map adds any key it
    // does not find.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[3], 150);
    EXPECT_GT(seen[4], 150);
    // In play: the kinds of the balloons as they come.
    game = nullptr;
    Open();
    std::vector<bool> special;
    // Refs rather than raw pointers: a balloon that is destroyed clears its entry, so a new one
    // that lands on the same address is still counted as new.
    std::vector<engine::Ref<engine::GameObject>> known;
    // 1800 frames are thirty seconds at 60 frames a second. The row is scanned after every frame
    // so that balloons are noted in the order they appear, before any can leave.
    for (int f = 0; f < 60 * 30; ++f) {
        engine->Step(apptest::kFrame);
        for (int i = 0; i < Balloons()->childCount(); ++i) {
            auto* b = Balloons()->GetChild(i)->gameObject();
            bool seenIt = false;
            for (auto& k : known) seenIt |= k.get() == b;
            if (seenIt) continue;
            known.emplace_back(b);
            auto t = b->GetComponent<BalloonTypeHandler>()->balloonType;
            // Only Blast counts as a normal balloon; every other type ends a run.
            special.push_back(t != BalloonType::Blast);
        }
    }
    ASSERT_GT(special.size(), 12u);
    int run = 0;
    bool first = true;
    // Three normals and then a special give run == 3 at the special, which passes and resets the
    // count. The run still open when time ends is never judged, as it may be incomplete.
    for (bool s : special) {
        if (!s) {
            ++run;
            continue;
        }
        EXPECT_TRUE(run == 3 || run == 4) << run;
        run = 0;
        first = false;
    }
    // Stays true if no special ever came, in which case the loop above would have checked nothing.
    EXPECT_FALSE(first);
}

TEST_F(SeasonalTest, AFastBalloonSpeedsTheWalkForFiveSecondsAndASecondOneStartsThemAgain) {
    Open();
    EXPECT_EQ(BackgroundParallaxHandler::Speed, BackgroundParallaxHandler::kNormalSpeed);
    // Speed and animation are both checked without a step in between, so the call itself must
    // switch them.
    game->IncreaseParallaxEffectSpeed();
    EXPECT_EQ(BackgroundParallaxHandler::Speed, BackgroundParallaxHandler::kFastSpeed);
    EXPECT_EQ(game->_characterAnimator->GetCurrentAnimatorStateInfo().name, "Run");
    Seconds(3.f);
    game->IncreaseParallaxEffectSpeed();
    // Seven seconds after the first pop but only four after the second: a timer that was not
    // restarted would have run out at five.
    Seconds(4.f);
    EXPECT_EQ(BackgroundParallaxHandler::Speed, BackgroundParallaxHandler::kFastSpeed) << "the second pop started the 5 s again";
    // This makes 8.2 s in all, just past the new end at 3 + 5 = 8 s.
    Seconds(1.2f);
    EXPECT_EQ(BackgroundParallaxHandler::Speed, BackgroundParallaxHandler::kNormalSpeed);
    Seconds(0.1f);
    EXPECT_EQ(game->_characterAnimator->GetCurrentAnimatorStateInfo().name, "Walk");
}

TEST_F(SeasonalTest, ATrioGivesConfettiOnlyWhenAllThreeArePoppedAndCopiesLeaveTheHandBehind) {
    // Clears stored settings so that nothing saved earlier can influence the hint or the balloons.
    engine::Settings::DeleteAll();
    Open();
    auto* maker = engine::Instantiate(kTrioMakerBalloon, Balloons());
    // A balloon made by hand is not handed its game by the spawner, so it is passed in before the
    // tap needs it.
    maker->GetComponent<BalloonTypeHandler>()->SetData(game);
    auto* hand = engine::Instantiate("Popping_HandHint", maker->transform());
    // The name must contain "Hand", because the check on the copies searches their children for
    // that text.
    hand->name = "Hand Hint";
    maker->transform()->SetPosition({0, 1, 0});
    // A scale other than 1 makes it visible whether the copies take over the maker's size.
    maker->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
    engine->Step(apptest::kFrame);
    Tap(maker);
    std::vector<BalloonTypeHandler*> trio;
    for (int i = 0; i < Balloons()->childCount(); ++i)
        if (auto* h = Balloons()->GetChild(i)->gameObject()->GetComponent<BalloonTypeHandler>(); h->balloonType == BalloonType::MultipleBalloon)
            trio.push_back(h);
    // Fatal on purpose, since the taps below index all three entries.
    ASSERT_EQ(trio.size(), 3u);
    EXPECT_EQ(game->multipleBalloonCount, 3);
    for (auto* t : trio) {
        for (int c = 0; c < t->transform()->childCount(); ++c)
            EXPECT_EQ(t->transform()->GetChild(c)->gameObject()->name.find("Hand"), std::string::npos) << "copies carry no hand";
        EXPECT_NEAR(t->transform()->localScale().x, 0.6f, 1e-4f);
    }
    Seconds(1.f); // up into view
    engine::Ref<engine::GameObject> third(trio[2]->gameObject());
    Tap(trio[0]->gameObject());
    Tap(trio[1]->gameObject());
    // Two of three are popped here, so a burst now would mean single pops are being rewarded.
    EXPECT_EQ(game->confettiBursts(), 0);
    Tap(third.get());
    EXPECT_EQ(game->confettiBursts(), 1);
    EXPECT_TRUE(game->_confettiPS->isPlaying());
}

TEST_F(SeasonalTest, ABalloonThatDriftsOffTheLeftGoesWithoutAPop) {
    Open();
    Seconds(1.05f);
    ASSERT_EQ(Balloons()->childCount(), 1);
    engine::Ref<engine::GameObject> first(Balloons()->GetChild(0)->gameObject());
    int taps = 0;
    // Counts taps on the balloon itself, so a departure that went through the tap path would show
    // up even if the game's own total did not change.
    first->GetComponent<BalloonTypeHandler>()->OnTap.Add([&] { ++taps; });
    Seconds(5.f);
    EXPECT_FALSE(first);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(game->pops(), 0);
}

TEST_F(SeasonalTest, TheBackgroundRowWrapsWithoutGapsHoweverLongItRuns) {
    auto* row = engine::GameObject::Create("row");
    for (int i = 0; i < 3; ++i) {
        auto* tile = engine::GameObject::Create("tile", row->transform());
        auto* r = tile->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::SpriteCache::Get("Square_Rounded", 64, 64);
        // Dividing by the sprite's width makes each tile exactly 10 units wide, whatever the
        // sprite measures.
        tile->transform()->SetLocalScale({10.f / r->sprite->size().x, 1, 1});
    }
    // The tiles must exist before this is added: it measures them and lays them out at 0, 10 and
    // 20 at once, as the checks before the first step show.
    auto* parallax = row->AddComponent<BackgroundParallaxHandler>();
    EXPECT_NEAR(parallax->sizeX(), 10, 1e-3f);
    EXPECT_NEAR(row->transform()->GetChild(2)->position().x, 20, 1e-3f);
    engine->RunFor(1.9f, 0.1f); // 11.4 units: the first tile wraps once
    // After 11.4 units the third tile is at 20 - 11.4 = 8.6, and the first has gone from -11.4
    // round to 18.6, one width behind it.
    EXPECT_NEAR(row->transform()->GetChild(0)->position().x, row->transform()->GetChild(2)->position().x + 10, 1e-3f);
    engine->RunFor(120.f, apptest::kFrame);
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) xs.push_back(row->transform()->GetChild(i)->position().x);
    // Which tile leads after two minutes depends on the number of wraps, so only the sorted
    // spacing is compared. The tolerance is wider to allow for accumulated rounding.
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[1] - xs[0], 10, 1e-2f);
    EXPECT_NEAR(xs[2] - xs[1], 10, 1e-2f);
}

TEST_F(SeasonalTest, SnowAtThirtyPosesASecondFallsAsFastAndAsThickAsSnowOfEveryFrame) {
    // Two systems alike but for the poses: one a frame, one stepped every other frame.
    auto make = [](bool stepped) {
        auto* go = engine::GameObject::Create(stepped ? "stepped" : "every frame");
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        // Random seeding is switched off so the two systems can be compared from run to run.
        ps->useAutoRandomSeed = false;
        ps->main.loop = true;
        // A ten second life outlasts the two second test, so no particle dies and the counts
        // reflect emission alone, about 60 each.
        ps->main.startLifetime = engine::MinMaxCurve(10.f);
        ps->main.startSpeed = engine::MinMaxCurve(1.f);
        ps->emission.rateOverTime = 30.f;
        ps->shape.shapeType = engine::ParticleSystemShapeType::Edge;
        ps->shape.rotation = {0, 0, 180};
        ps->Play();
        if (stepped) go->AddComponent<SnowPoses>()->snow = ps;
        return ps;
    };
    engine::ParticleSystem* every = make(false);
    engine::ParticleSystem* stepped = make(true);
    auto lowest = [](const engine::ParticleSystem* ps) {
        float y = 0;
        for (const auto& p : ps->particles()) y = std::min(y, p.position.y);
        return y;
    };
    int poses = 0;
    float last = 0;
    for (int i = 0; i < 120; ++i) {
        engine->Step(apptest::kFrame);
        // Adds one for each frame in which the lowest particle moved, which is how a new pose is
        // told from a held one.
        poses += lowest(stepped) != last;
        last = lowest(stepped);
    }
    EXPECT_NEAR(poses, 60, 2); // two seconds at 30 poses a second
    EXPECT_NEAR(stepped->particleCount(), every->particleCount(), 2);
    EXPECT_NEAR(lowest(stepped), lowest(every), 0.05f);
    // Without this, two systems that both stayed at 0 would agree and pass.
    EXPECT_LT(lowest(stepped), -1.5f); // it fell
}

using ChompTest = SeasonalTest;

TEST_F(ChompTest, FoodFliesAtFiveUnitsASecond) {
    EXPECT_FLOAT_EQ(PopToChomp::BubbleObjectHandler::FlightSeconds({0, 10, 0}, {0, 0, 0}), 2.f);
    // The flat distance is 5 (3-4-5), giving one second. Counting the depth of 5 as well would
    // give about 1.41, so z must be left out.
    EXPECT_FLOAT_EQ(PopToChomp::BubbleObjectHandler::FlightSeconds({3, 4, 0}, {0, 0, 5}), 1.f);
}

TEST_F(ChompTest, EachFriendHasOneBubbleAtATimeAndATappedOneIsEaten) {
    auto* chomp = engine::Instantiate(PopToChomp::kTemplate);
    auto* m = chomp->GetComponent<PopToChomp::PopToChompManager>();
    engine::Transform* friends[] = {m->_leftSideCharacter.get(), m->_centerCharacter.get(), m->_rightSideCharacter.get()};
    // Bubbles rise out of view in about two seconds; while every friend has one, nothing more is blown.
    for (int f = 0; f < 60 * 20; ++f) {
        engine->Step(apptest::kFrame);
        // A friend has two children of its own, so a third is its bubble and a fourth would be a
        // second bubble.
        for (auto* fr : friends) ASSERT_LE(fr->childCount(), 3);
    }
    // Tap the first bubble there is.
    PopToChomp::BubbleObjectHandler* bubble = nullptr;
    for (int f = 0; f < 600 && !bubble; ++f) {
        engine->Step(apptest::kFrame);
        // Waits until the bubble has risen above -3, so that the press lands on it in view.
        for (auto* fr : friends)
            if (fr->childCount() == 3 && fr->GetChild(2)->position().y > -3) bubble = fr->GetChild(2)->gameObject()->GetComponent<PopToChomp::BubbleObjectHandler>();
    }
    ASSERT_NE(bubble, nullptr);
    engine::Ref<engine::GameObject> go(bubble->gameObject());
    // A press without a release is enough to catch it, and rising must stop at once.
    Press(bubble->transform()->position());
    EXPECT_FALSE(bubble->rising());
    Seconds(4.f);
    EXPECT_FALSE(go) << "eaten and gone";
    EXPECT_EQ(m->eaten(), 1);
}

TEST_F(ChompTest, WithEveryFriendBlowingAStepBlowsNothing) {
    auto* chomp = engine::Instantiate(PopToChomp::kTemplate);
    auto* m = chomp->GetComponent<PopToChomp::PopToChompManager>();
    engine->Step(apptest::kFrame);
    engine::Transform* friends[] = {m->_leftSideCharacter.get(), m->_centerCharacter.get(), m->_rightSideCharacter.get()};
    // Keep a stand-in bubble on every friend: nothing else may be blown.
    for (auto* fr : friends) engine::GameObject::Create("Held", fr);
    // With two own children plus the held one, each count must still be 3 after eight seconds.
    Seconds(8.f);
    for (auto* fr : friends) EXPECT_EQ(fr->childCount(), 3);
}

} // namespace
