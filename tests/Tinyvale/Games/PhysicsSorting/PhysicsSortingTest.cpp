/*
 * Plays the sorting game with simulated presses and moves over stepped frames, then reads the
 * level's own lists, indexes and transforms to judge the outcome. The main fixture builds the
 * whole game for each test and supplies helpers that find an unsorted object, carry it along a
 * fixed path and let it go at a basket. A derived fixture jumps straight to the fish or glass
 * level, while two smaller ones build a single component on a bare object. Time is part of each
 * scenario: objects have to fall and land before they can be picked where the test expects them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/PhysicsSorting/Christmas/Scripts/ChristmasInitializer.h"
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/ObjectHandler.h"
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/PhysicsSortingGameHandler.h"
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/SortingParts.h"
#include "Tinyvale/Games/PhysicsSorting/PhysicsSortingGame.h"
#include "Tinyvale/Games/PhysicsSorting/Size1/Scripts/WaterLayerHandler.h"
#include "Tinyvale/Games/PhysicsSorting/Size2/Scripts/PositionsHandler.h"
#include "Tinyvale/Games/PhysicsSorting/Size2/Scripts/SizeSortingSharkHelper.h"
#include "Tinyvale/Games/PhysicsSorting/Size2/Scripts/WaterObjectHandler.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Settings.h"
#include "engine/render/Screen.h"
#include "shell/GameScreen/GameLoader.h"
#include "support/FrameworkFixture.h"
#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorial.h"
#include "engine/core/GameObject.h"

namespace {

using namespace PhysicsSorting;
using namespace PhysicsSorting::Common::Scripts;

struct PhysicsSortingTest : frameworktest::FrameworkFixture {
    engine::GameObject* root = nullptr;
    PhysicsSortingHandler* game = nullptr;

    // Order matters here: the templates are registered before the game is instantiated from one,
    // and the revealed flag is set before the game runs its first frame. The closing 0.1 s gives
    // the first level time to spawn its objects, which the tests then find in its list.
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        GameLoader::IsGameSceneRevealed = true;
        RyxBase::Samples::RegisterFeedbackTemplates();
        RegisterPhysicsSorting();
        root = engine::Instantiate(kTemplate);
        game = root->GetComponent<PhysicsSortingHandler>();
        ASSERT_NE(game, nullptr);
        Run(0.1f);
    }
    void TearDown() override {
        // The flag is static and outlives the fixture, so it is put back to false or the next test
        // in the process would start with the scene already revealed.
        GameLoader::IsGameSceneRevealed = false;
        FrameworkFixture::TearDown();
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    // Looks the level up by the current index at each call. A pointer kept from before a level
    // change still refers to the old level, so tests that cross a change have to call this again.
    PhysicsSortingGameHandler* Level() { return game->gameList[static_cast<size_t>(game->currentGameIndex)].get(); }
    // Returns a snapshot of non-owning pointers and skips empty entries. Because it is a copy, the
    // level may move objects between its lists while a test walks the result.
    std::vector<ObjectHandler*> Unsorted() {
        std::vector<ObjectHandler*> out;
        for (auto& o : Level()->_unsortedObjectsList)
            if (o) out.push_back(o.get());
        return out;
    }
    // Finds the first unsorted object that belongs to the given basket and has not been gulped.
    // Gives null when none is left, which the sorting loop in the hint test uses as its end
    // condition.
    ObjectHandler* OneFor(ContainerHandler* c) {
        for (auto* o : Unsorted())
            if (o->GetContainerHandler() == c && !o->isComplete()) return o;
        return nullptr;
    }
    // Picks the object up, carries it to `to` over a few frames and, unless `hold`, lets it go there.
    void Carry(ObjectHandler* o, engine::Vec3 to, bool hold = false) {
        engine::ui::PointerEventData e;
        engine::Vec3 from = o->transform()->position();
        Press(from);
        (void)e;
        EXPECT_TRUE(o->isTouched()) << "picked at " << from.x << ", " << from.y;
        // Up first, then across high above the baskets, then down: no other mouth on the way.
        engine::Vec3 up{from.x, 3.5f, 0}, over{to.x, 3.5f, 0};
        // Each leg is cut into thirds, so the last step lands exactly on its corner. Lifting from
        // y = -4 to 3.5, for example, passes -1.5 and 1 before reaching 3.5. A single jump would
        // skip the triggers that lie between the two ends.
        for (int i = 1; i <= 3; ++i) MoveTo(from + (up - from) * (static_cast<float>(i) / 3));
        for (int i = 1; i <= 3; ++i) MoveTo(up + (over - up) * (static_cast<float>(i) / 3));
        for (int i = 1; i <= 3; ++i) MoveTo(over + (to - over) * (static_cast<float>(i) / 3));
        if (!hold) Release(to);
    }
    // The target is the centre of the basket's trigger, not the basket's origin, since overlapping
    // that trigger is what counts as being fed.
    engine::Vec3 Mouth(ContainerHandler* c) { return c->GetTriggerCollider()->bounds().center; }
};

TEST_F(PhysicsSortingTest, ObjectsRainInOnePerSlotAndOneUnitHigherEachTime) {
    auto* level = Level();
    ASSERT_EQ(level->_containerHandlers.size(), 3u);
    // The factor is the aspect ratio halved: 320 / 180 * 0.5 is about 0.889. It depends on the
    // resolution chosen in SetUp, and the fish sizes and bobbing distance further down follow from
    // it.
    EXPECT_NEAR(level->scaleFactor, 320.f / 180.f * 0.5f, 1e-4f);
    auto unsorted = Unsorted();
    ASSERT_EQ(unsorted.size(), 9u);
    for (auto& c : level->_containerHandlers) EXPECT_EQ(c->targetNumberOfObjects, 3);
    // Three baskets with three objects each make nine spawns, and each one raises the spawn height
    // by a unit, so it ends at 5.76 + 9 = 14.76. Objects therefore arrive one after another
    // instead of overlapping.
    EXPECT_NEAR(level->_spawnPosY, 5.76f + 9, 1e-4f);
    // Baskets spread over the width, scaled with the screen.
    EXPECT_LT(level->_containerHandlers[0]->transform()->position().x, level->_containerHandlers[1]->transform()->position().x);
    EXPECT_NEAR(level->_containerHandlers[1]->transform()->position().x, 0.f, 0.05f);
}

// Covers both outcomes for a held object: over a foreign mouth it stays incomplete and falls when
// released, over its own mouth it completes while the finger is still down.
TEST_F(PhysicsSortingTest, AHeldObjectIsGulpedByItsOwnMouthAndWobblesAtAnother) {
    Run(3.f); // everything lands
    auto* level = Level();
    auto* red = level->_containerHandlers[0].get();
    auto* yellow = level->_containerHandlers[1].get();
    auto* apple = OneFor(red);
    ASSERT_NE(apple, nullptr);
    // Holding keeps the pointer down, so the check that follows sees the reaction to the mouth
    // alone and not the effect of a release.
    Carry(apple, Mouth(yellow), true);
    EXPECT_FALSE(apple->isComplete()) << "another basket's mouth: a wobble, still held";
    Release(Mouth(yellow));
    Run(2.f);
    EXPECT_LT(apple->transform()->position().y, -3.f) << "let go, it falls again";
    EXPECT_EQ(apple->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
    Carry(apple, Mouth(red), true);
    EXPECT_TRUE(apple->isComplete()) << apple->transform()->position().x << "," << apple->transform()->position().y << " mouth " << Mouth(red).x << "," << Mouth(red).y;
    Release(Mouth(red));
    // Completion is flagged at once, but the basket's list and the level's sorted list are read
    // only after 0.4 s, which leaves time for the object to be drawn into the basket.
    Run(0.4f);
    EXPECT_EQ(red->droppedObjectList.size(), 1u);
    EXPECT_EQ(level->_sortedObjectsList.size(), 1u);
}

TEST_F(PhysicsSortingTest, ADropAboveItsMouthCountsAndWaterIsNeverAWrongBasket) {
    Run(3.f);
    auto* level = Level();
    auto* red = level->_containerHandlers[0].get();
    auto* green = level->_containerHandlers[2].get();
    // Let go above its own mouth: it falls in, still counted as the child's.
    auto* first = OneFor(red);
    // Released 2.5 units above the mouth, the object is not yet complete. It has to fall into the
    // trigger by itself, and that must count just like being carried in.
    Carry(first, Mouth(red) + engine::Vec3{0, 2.5f, 0});
    EXPECT_FALSE(first->isComplete());
    Run(1.5f);
    EXPECT_TRUE(first->isComplete());
    // A trigger tagged "Water" on a basket is not a wrong basket.
    auto* water = engine::GameObject::Create("Water", green->transform());
    water->tag = "Water";
    water->transform()->SetPosition({Mouth(green).x, 1.5f, 0});
    auto* box = water->AddComponent<engine::BoxCollider2D>();
    box->SetSize({2, 1});
    box->SetIsTrigger(true);
    auto* third = OneFor(red);
    int wrongs = 0;
    // The wrong-basket reaction is observed through its log line. The sink writes to a local
    // counter by reference, so it has to be removed before this test returns.
    int sink = engine::Log::AddSink([&wrongs](engine::LogLevel, std::string_view line) {
        if (line.find("Wrong Answer") != std::string_view::npos) ++wrongs;
    });
    Carry(third, water->transform()->position(), true);
    wrongs = 0; // the way up may cross the basket it lay under
    Run(0.1f);
    EXPECT_EQ(wrongs, 0) << "water is no wrong basket";
    // The same held object now moves from the water trigger to the real mouth of the same basket.
    // Exactly one new log line shows that the tag made the difference, not the basket.
    MoveTo(Mouth(green));
    Run(0.04f);
    EXPECT_EQ(wrongs, 1) << "the green mouth is";
    engine::Log::RemoveSink(sink);
    Release(Mouth(green));
}

// Fills every basket of the current level as if each object had been gulped.
void FillBaskets(PhysicsSortingGameHandler* level) {
    // Adds the basket's own game object as a placeholder, because here only the number of entries
    // matters. A basket with a target of 3 and one entry gets two more; one already full is left
    // alone.
    for (auto& c : level->_containerHandlers)
        while (static_cast<int>(c->droppedObjectList.size()) < c->targetNumberOfObjects) c->droppedObjectList.emplace_back(c->gameObject());
}

// Guards against a double level change. Both calls below find all baskets full, so each of them
// could start its own delayed change, which would skip a level.
TEST_F(PhysicsSortingTest, TwoSnapsEndingTogetherChangeTheLevelOnceAfterTheDelay) {
    Run(1.f);
    auto* level = Level();
    auto objects = Unsorted();
    ASSERT_GE(objects.size(), 2u);
    FillBaskets(level);
    level->AddToSortedObjects(objects[0]);
    level->AddToSortedObjects(objects[1]);
    EXPECT_TRUE(level->completed());
    // At 1.4 s the 1.5 s delay is still running. The further 0.7 s brings the total to 2.1 s,
    // enough for the delay and the closing wipe, and the last 2 s would expose a second change.
    Run(1.4f);
    EXPECT_EQ(game->currentGameIndex, 0) << "the level stays for 1.5 s";
    Run(0.7f); // the rest of the delay and the wipe closing
    EXPECT_EQ(game->currentGameIndex, 1);
    Run(2.f);
    EXPECT_EQ(game->currentGameIndex, 1) << "one change, no level skipped";
    EXPECT_EQ(game->levelsCompleted(), 1);
}

// Completes each level once and expects the index to run 0, 1, 2, 3 and back to 0. The first level
// must then look untouched, with nine unsorted objects, empty baskets and targets of three rather
// than sums from both visits.
TEST_F(PhysicsSortingTest, LevelsWrapAroundWithFreshObjects) {
    const int levels = static_cast<int>(game->gameList.size());
    ASSERT_EQ(levels, 4) << "fruit, Christmas, fish, water glasses";
    for (int round = 0; round < levels; ++round) {
        Run(1.f);
        auto* level = Level();
        FillBaskets(level);
        // Filling the baskets does not advance the game by itself; handing one object to the level
        // makes it check for completion. The 3 s afterwards cover the delay and the whole
        // transition.
        level->AddToSortedObjects(Unsorted().front());
        Run(3.f);
    }
    EXPECT_EQ(game->currentGameIndex, 0) << "after the last level comes the first";
    EXPECT_EQ(game->levelsCompleted(), levels);
    Run(1.f);
    EXPECT_EQ(Unsorted().size(), 9u);
    EXPECT_FALSE(Level()->completed());
    for (auto& c : Level()->_containerHandlers) {
        EXPECT_EQ(c->targetNumberOfObjects, 3);
        EXPECT_TRUE(c->droppedObjectList.empty());
    }
}

// The hint has a life of its own: hidden at the start, shown after a landing, hidden for good once
// its object is sorted. The last step is remembered in the settings under the level object's name.
TEST_F(PhysicsSortingTest, TheHintWaitsForALandingAndIsStoredOnceSorted) {
    auto* level = Level();
    ASSERT_TRUE(level->_handTutorial);
    EXPECT_FALSE(level->_handTutorial->gameObject()->activeSelf()) << "not at once";
    Run(3.f);
    EXPECT_TRUE(level->_handTutorial->gameObject()->activeSelf()) << "shown once the chosen object has landed";
    EXPECT_EQ(engine::Settings::GetInt(level->gameObject()->name, 0), 0);
    // Sort everything: the chosen one among them stores the flag.
    for (size_t i = 0; i < level->_containerHandlers.size(); ++i) {
        auto* c = level->_containerHandlers[i].get();
        // Asks for a new object after each drop, until the basket has none left.
        while (auto* o = OneFor(c)) {
            Carry(o, Mouth(c));
            Run(0.3f);
            // Without this exit a missed drop would loop forever, since the same incomplete object
            // would be found again.
            if (!o->isComplete()) break;
        }
    }
    EXPECT_EQ(engine::Settings::GetInt(level->gameObject()->name, 0), 1);
    EXPECT_FALSE(level->_handTutorial->gameObject()->activeSelf());
}

struct ChristmasSetsTest : frameworktest::FrameworkFixture {};

// Each start picks two sets. With three available, a start that used A and B must begin with C and
// may then reuse one of the others. With two available, repetition cannot be avoided, so only the
// difference between the two picks is checked.
TEST_F(ChristmasSetsTest, ANewStartNeverRepeatsTheLastStartsSetsFirstAndTwoSetsStillWork) {
    using Tinyvale::Games::PhysicsSorting::Christmas::Scripts::ChristmasInitializer;
    for (int sets : {3, 2}) {
        SCOPED_TRACE(std::to_string(sets) + " sets");
        auto* go = Build([sets](engine::GameObject& g) {
            // The object is kept inactive while its components are added and filled, so their
            // enable code first runs on the complete setup when the loop below activates it.
            g.SetActive(false);
            auto* level = g.AddComponent<PhysicsSortingGameHandler>();
            // Two empty slots stand for two baskets. The chooser has to overwrite them, and the
            // comparison below fails if it leaves either one as it was.
            level->_objectTemplates = {"", ""};
            auto* chooser = g.AddComponent<ChristmasInitializer>();
            for (int i = 0; i < sets; ++i) chooser->_christmasSpriteDataList.push_back({nullptr, nullptr, std::string(1, static_cast<char>('A' + i))});
        });
        auto* chooser = go->GetComponent<ChristmasInitializer>();
        auto* level = go->GetComponent<PhysicsSortingGameHandler>();
        std::vector<std::string> last;
        for (int start = 0; start < 12; ++start) {
            go->SetActive(true);
            auto chosen = chooser->chosen();
            ASSERT_EQ(chosen.size(), 2u);
            EXPECT_NE(chosen[0], chosen[1]);
            EXPECT_EQ(level->_objectTemplates, chosen) << "both baskets get their set before the level spawns";
            // The first start has no predecessor to compare with, hence the check for an empty
            // list.
            if (sets == 3 && !last.empty()) {
                EXPECT_NE(chosen[0], last[0]);
                EXPECT_NE(chosen[0], last[1]) << "with A and B used, the next start begins with C";
            }
            last = chosen;
            // Switching off and on again is what counts as a new start; the chooser itself
            // survives, so it can remember what it used before.
            go->SetActive(false);
            engine->Step(apptest::kFrame);
        }
        engine::Destroy(go);
        engine->Step(apptest::kFrame);
    }
}

// The fish and water-glass levels, reached by switching levels directly.
struct WaterLevelsTest : PhysicsSortingTest {
    static constexpr int kFish = 2, kGlasses = 3;
    // The old level must be switched off before the index changes, because Level() resolves
    // through that index. Done the other way round, the old level would stay active beside the new
    // one.
    void GoTo(int index) {
        Level()->gameObject()->SetActive(false);
        game->currentGameIndex = index;
        Level()->gameObject()->SetActive(true);
        Run(0.1f);
    }
    std::vector<PhysicsSorting::Size2::Scripts::WaterObjectHandler*> Fish() {
        std::vector<PhysicsSorting::Size2::Scripts::WaterObjectHandler*> out;
        for (auto* o : Unsorted())
            if (auto* f = o->GetComponent<PhysicsSorting::Size2::Scripts::WaterObjectHandler>()) out.push_back(f);
        return out;
    }
    // Reads the first sprite renderer found on the object or below it, so it works whether the
    // picture sits on the root or on a child.
    static int Order(engine::Component* c) { return c->GetComponentInChildren<engine::SpriteRenderer>()->sortingOrder; }
    // The spot a fish was given, found among the level's spots by position.
    engine::Transform* SpotOf(PhysicsSorting::Size2::Scripts::WaterObjectHandler* f) {
        auto* spots = Level()->GetComponent<PositionsHandler>();
        for (auto* list : {&spots->bigFishPositionDataList, &spots->smallFishPositionDataList})
            for (auto& d : *list) {
                engine::Vec3 p = d.transform->position();
                // Positions are compared per axis with a small tolerance, since they are floats.
                // The match uses the position the fish was assigned, not where it is now, so
                // bobbing does not disturb it.
                if (std::abs(p.x - f->initialPosition.x) < 1e-4f && std::abs(p.y - f->initialPosition.y) < 1e-4f) return d.transform.get();
            }
        return nullptr;
    }
};

TEST_F(WaterLevelsTest, FishTakeSpotsOfTheirSizeFaceTheirWayAndBobThere) {
    GoTo(kFish);
    auto* level = Level();
    ASSERT_NE(level->GetComponent<SizeSortingSharkHelper>(), nullptr);
    auto fish = Fish();
    ASSERT_EQ(fish.size(), 6u);
    Run(6.f); // every fish falls in, dives to the sunken floor and swims back up
    std::set<std::pair<float, float>> taken;
    const float f = level->scaleFactor;
    for (auto* one : fish) {
        SCOPED_TRACE(one->gameObject()->name);
        engine::Transform* spot = SpotOf(one);
        ASSERT_NE(spot, nullptr) << "a spot of the level";
        auto* spots = level->GetComponent<PositionsHandler>();
        auto& own = one->isBigFish ? spots->bigFishPositionDataList : spots->smallFishPositionDataList;
        EXPECT_TRUE(std::any_of(own.begin(), own.end(), [spot](const PositionsHandler::FishPositionData& d) { return d.transform.get() == spot; }))
            << "a spot of its own size";
        // A set insert reports false for a pair it already holds, so a second fish with the same
        // spot fails here.
        EXPECT_TRUE(taken.insert({one->initialPosition.x, one->initialPosition.y}).second) << "no two fish share a spot";
        EXPECT_TRUE(one->isResting());
        engine::Vec3 at = one->transform()->position();
        const float d = one->FloatDistance();
        // With a factor of about 0.889 the distance is 0.1 / 0.889, roughly 0.1125. The fish then
        // stays within about 0.056 above or below its spot, which the two height checks below
        // allow for.
        EXPECT_NEAR(d, 0.1f / f, 1e-4f) << "the bob shrinks against the screen factor";
        EXPECT_NEAR(at.x, one->initialPosition.x, 1e-3f);
        EXPECT_GE(at.y, one->initialPosition.y - d / 2 - 1e-3f);
        EXPECT_LE(at.y, one->initialPosition.y + d / 2 + 1e-3f);
        EXPECT_NEAR(std::abs(one->transform()->localScale().y), f, 1e-4f) << "sized with the screen";
        // Facing is carried by the sign of the horizontal scale, so the signs are compared and the
        // size is tested separately on the vertical scale.
        EXPECT_EQ(one->transform()->localScale().x < 0, spot->localScale().x < 0) << "faces the way its spot says";
        EXPECT_EQ(Order(one), one->initialSortingOrder);
        EXPECT_EQ(one->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Static);
    }
    // The bob: one cycle every 2 s between the spot's y - d/2 and y + d/2.
    auto* one = fish.front();
    float lo = 1e9f, hi = -1e9f;
    // Forty samples of 0.05 s span one full 2 s cycle, so both turning points are met wherever the
    // bob happens to be at the start. The samples can miss the exact peak slightly, hence the
    // tolerance of 0.01.
    for (int i = 0; i < 40; ++i) {
        Run(0.05f);
        lo = std::min(lo, one->transform()->position().y);
        hi = std::max(hi, one->transform()->position().y);
    }
    EXPECT_NEAR(hi - lo, one->FloatDistance(), 0.01f);
}

// Follows one fish through a whole round trip: picked up, released over the water, one splash,
// down to the floor, a pause, then back up to its assigned spot.
TEST_F(WaterLevelsTest, ALetGoFishSinksSplashesOnceAndSwimsBackToItsSpotAfterAPause) {
    GoTo(kFish);
    Run(6.f);
    auto* one = Fish().front();
    engine::Vec3 from = one->transform()->position();
    Press(from);
    ASSERT_TRUE(one->objectHandler->isTouched());
    EXPECT_EQ(Order(one), PositionsHandler::kHighestSortingOrder) << "held on top";
    engine::Vec3 up{0, 3.8f, 0}; // above the sea, between the baskets
    for (int i = 1; i <= 4; ++i) MoveTo(from + (up - from) * (static_cast<float>(i) / 4));
    EXPECT_TRUE(one->_isAudioPlayable);
    Release(up);
    EXPECT_EQ(Order(one), 6) << "let go";
    EXPECT_FALSE(one->isResting());
    Run(0.6f);
    EXPECT_FALSE(one->_isAudioPlayable) << "its splash played on entering the water, once";
    // An impossible height as a start value: if the fish does not come to rest within the 200
    // frames, it stays at 100 and the upper limit below fails.
    float hitAt = 100;
    for (int i = 0; i < 200 && !one->isResting(); ++i) {
        Run(apptest::kFrame);
        // The height has to be caught in the very frame where resting begins, because the fish
        // leaves the floor again after its pause.
        if (one->isResting()) hitAt = one->transform()->position().y;
    }
    ASSERT_GT(hitAt, -9.f) << "touched the sunken floor";
    EXPECT_LT(hitAt, -7.f) << "out of sight below the screen";
    EXPECT_NEAR(one->transform()->position().x, one->initialPosition.x, 1e-3f) << "under its own spot";
    EXPECT_EQ(Order(one), one->initialSortingOrder);
    // Still inside the half-second pause at 0.45 s. Another 1.1 s makes 1.55 s, just past the
    // pause and the one-second rise, when the fish should be at the low end of its bob.
    Run(0.45f);
    EXPECT_NEAR(one->transform()->position().y, hitAt, 0.01f) << "waits half a second";
    Run(1.1f);
    EXPECT_NEAR(one->transform()->position().y, one->initialPosition.y - one->FloatDistance() / 2, 0.06f) << "risen in a second";
}

TEST_F(WaterLevelsTest, AFishInItsOwnBasketStaysSortedAndLeavesTheWaterLayer) {
    GoTo(kFish);
    Run(6.f);
    auto* level = Level();
    for (size_t i = 0; i < level->_containerHandlers.size(); ++i) {
        auto* c = level->_containerHandlers[i].get();
        auto* o = OneFor(c);
        ASSERT_NE(o, nullptr);
        auto* fish = o->GetComponent<PhysicsSorting::Size2::Scripts::WaterObjectHandler>();
        Carry(o, Mouth(c), true);
        EXPECT_TRUE(o->isComplete());
        Release(Mouth(c));
        // Long enough for a released fish to sink and settle on the floor, so a fish still not
        // resting afterwards really was kept by the basket.
        Run(3.f);
        EXPECT_FALSE(fish->isResting()) << "stays in the basket, does not swim back";
        EXPECT_EQ(o->gameObject()->layer, 0) << "on the Default layer once sorted";
        EXPECT_EQ(c->droppedObjectList.size(), 1u);
    }
}

struct PositionsHandlerTest : frameworktest::FrameworkFixture {};

TEST_F(PositionsHandlerTest, SpotsAreHandedOutOncePerEnableAndRefilledWhenTooFew) {
    auto* go = Build([](engine::GameObject& g) {
        g.SetActive(false);
        auto* spots = g.AddComponent<PositionsHandler>();
        for (float x : {-3.f, 4.f}) {
            auto* s = engine::GameObject::Create("Spot", g.transform());
            // The two spots differ in side, direction and sorting order, so the sign of x alone
            // tells which order and flip must come back with a position.
            s->transform()->SetPosition({x, 1, 0});
            s->transform()->SetLocalScale({x < 0 ? -1.f : 1.f, 1, 1});
            spots->bigFishPositionDataList.push_back({engine::Ref<engine::Transform>(s->transform()), x < 0 ? 5 : 7});
        }
    });
    int warnings = 0;
    int sink = engine::Log::AddSink([&warnings](engine::LogLevel, std::string_view line) {
        if (line.find("PositionsHandler") != std::string_view::npos) ++warnings;
    });
    // The second pass shows that enabling hands out a full set again: both spots return, with no
    // warning.
    for (int enable = 0; enable < 2; ++enable) {
        go->SetActive(true);
        auto* spots = go->GetComponent<PositionsHandler>();
        std::set<float> xs;
        for (int i = 0; i < 2; ++i) {
            int order = 0, flip = 0;
            engine::Vec2 p = spots->GetPositionAndSortOrder(PositionType::Big, order, flip);
            xs.insert(p.x);
            EXPECT_EQ(flip, p.x < 0 ? -1 : 1);
            EXPECT_EQ(order, p.x < 0 ? 5 : 7);
        }
        EXPECT_EQ(xs.size(), 2u) << "each spot once";
        EXPECT_EQ(warnings, 0);
        go->SetActive(false);
    }
    go->SetActive(true);
    auto* spots = go->GetComponent<PositionsHandler>();
    int order = 0, flip = 0;
    spots->GetPositionAndSortOrder(PositionType::Big, order, flip);
    spots->GetPositionAndSortOrder(PositionType::Big, order, flip);
    // Both spots are used up by now. The third request has to yield one of them again with a
    // single warning, in contrast to the request for a small spot, where no list exists to refill
    // from.
    engine::Vec2 third = spots->GetPositionAndSortOrder(PositionType::Big, order, flip);
    EXPECT_TRUE(third.x == -3.f || third.x == 4.f) << "a third big fish shares a spot instead of reading an empty list";
    EXPECT_EQ(warnings, 1);
    engine::Vec2 none = spots->GetPositionAndSortOrder(PositionType::Small, order, flip);
    EXPECT_EQ(none.x, 0.f);
    EXPECT_EQ(none.y, 0.f);
    EXPECT_EQ(flip, 1);
    EXPECT_EQ(order, 6) << "no small spots at all: the middle, facing as drawn";
    engine::Log::RemoveSink(sink);
}

TEST_F(WaterLevelsTest, GlassesHangTiltedTheirWaterStaysLevelAndSpillsWhileHeld) {
    GoTo(kGlasses);
    auto glasses = Unsorted();
    ASSERT_EQ(glasses.size(), 6u);
    auto levelWater = [](PhysicsSorting::Size1::Scripts::WaterLayerHandler* w) {
        float z = w->pivot->eulerAngles().z;
        // Angles run from 0 to 360, so a tiny tilt backwards reads as nearly a full turn. Taking
        // the shorter way round turns 359.8 into 0.2 and leaves 0.2 unchanged.
        return std::min(z, 360.f - z);
    };
    for (auto* o : glasses) {
        auto* w = o->GetComponent<PhysicsSorting::Size1::Scripts::WaterLayerHandler>();
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(o->transform()->eulerAngles().z, 10.f, 0.5f) << "hangs at 10 degrees as it falls";
        EXPECT_LT(levelWater(w), 0.5f);
    }
    // By now the glasses have fallen and knocked against each other, so they lie at arbitrary
    // angles. The water must have cancelled whatever rotation its glass ended up with.
    Run(4.f);
    for (auto* o : glasses) {
        auto* w = o->GetComponent<PhysicsSorting::Size1::Scripts::WaterLayerHandler>();
        EXPECT_LT(levelWater(w), 0.5f) << "level however the glass turned (" << o->transform()->eulerAngles().z << ")";
        EXPECT_TRUE(w->waterLayerSprite->enabled());
    }
    auto* level = Level();
    auto* c = level->_containerHandlers[0].get();
    auto* o = OneFor(c);
    auto* w = o->GetComponent<PhysicsSorting::Size1::Scripts::WaterLayerHandler>();
    engine::Vec3 from = o->transform()->position();
    // The water's visibility follows the handling of the glass: hidden from the press, still
    // hidden 0.3 s into the fall, visible again after contact with the floor.
    Press(from);
    EXPECT_FALSE(w->waterLayerSprite->enabled()) << "spilt while held";
    engine::Vec3 up{0, 3.5f, 0};
    for (int i = 1; i <= 4; ++i) MoveTo(from + (up - from) * (static_cast<float>(i) / 4));
    Release(up);
    Run(0.3f);
    EXPECT_FALSE(w->waterLayerSprite->enabled()) << "still falling";
    Run(2.f);
    EXPECT_TRUE(w->waterLayerSprite->enabled()) << "back once it touched the floor";
    // Sorted, the water still sits just over its glass, inside the basket.
    Carry(o, Mouth(c));
    Run(0.5f);
    ASSERT_TRUE(o->isComplete());
    auto* glass = o->GetComponentInChildren<engine::SpriteRenderer>();
    // Water one step above its glass keeps it drawn in front, and both orders must be the sorted
    // ones rather than those used while held.
    EXPECT_EQ(glass->sortingOrder, 3);
    EXPECT_EQ(w->waterLayerSprite->sortingOrder, 4);
    EXPECT_EQ(o->gameObject()->layer, 0);
}

} // namespace
