#include <gtest/gtest.h>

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
        GameLoader::IsGameSceneRevealed = false;
        FrameworkFixture::TearDown();
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    PhysicsSortingGameHandler* Level() { return game->gameList[static_cast<size_t>(game->currentGameIndex)].get(); }
    std::vector<ObjectHandler*> Unsorted() {
        std::vector<ObjectHandler*> out;
        for (auto& o : Level()->_unsortedObjectsList)
            if (o) out.push_back(o.get());
        return out;
    }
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
        for (int i = 1; i <= 3; ++i) MoveTo(from + (up - from) * (static_cast<float>(i) / 3));
        for (int i = 1; i <= 3; ++i) MoveTo(up + (over - up) * (static_cast<float>(i) / 3));
        for (int i = 1; i <= 3; ++i) MoveTo(over + (to - over) * (static_cast<float>(i) / 3));
        if (!hold) Release(to);
    }
    engine::Vec3 Mouth(ContainerHandler* c) { return c->GetTriggerCollider()->bounds().center; }
};

TEST_F(PhysicsSortingTest, ObjectsRainInOnePerSlotAndOneUnitHigherEachTime) {
    auto* level = Level();
    ASSERT_EQ(level->_containerHandlers.size(), 3u);
    EXPECT_NEAR(level->scaleFactor, 320.f / 180.f * 0.5f, 1e-4f);
    auto unsorted = Unsorted();
    ASSERT_EQ(unsorted.size(), 9u);
    for (auto& c : level->_containerHandlers) EXPECT_EQ(c->targetNumberOfObjects, 3);
    EXPECT_NEAR(level->_spawnPosY, 5.76f + 9, 1e-4f);
    // Baskets spread over the width, scaled with the screen.
    EXPECT_LT(level->_containerHandlers[0]->transform()->position().x, level->_containerHandlers[1]->transform()->position().x);
    EXPECT_NEAR(level->_containerHandlers[1]->transform()->position().x, 0.f, 0.05f);
}

TEST_F(PhysicsSortingTest, AHeldObjectIsGulpedByItsOwnMouthAndWobblesAtAnother) {
    Run(3.f); // everything lands
    auto* level = Level();
    auto* red = level->_containerHandlers[0].get();
    auto* yellow = level->_containerHandlers[1].get();
    auto* apple = OneFor(red);
    ASSERT_NE(apple, nullptr);
    Carry(apple, Mouth(yellow), true);
    EXPECT_FALSE(apple->isComplete()) << "another basket's mouth: a wobble, still held";
    Release(Mouth(yellow));
    Run(2.f);
    EXPECT_LT(apple->transform()->position().y, -3.f) << "let go, it falls again";
    EXPECT_EQ(apple->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
    Carry(apple, Mouth(red), true);
    EXPECT_TRUE(apple->isComplete()) << apple->transform()->position().x << "," << apple->transform()->position().y << " mouth " << Mouth(red).x << "," << Mouth(red).y;
    Release(Mouth(red));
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
    int sink = engine::Log::AddSink([&wrongs](engine::LogLevel, std::string_view line) {
        if (line.find("Wrong Answer") != std::string_view::npos) ++wrongs;
    });
    Carry(third, water->transform()->position(), true);
    wrongs = 0; // the way up may cross the basket it lay under
    Run(0.1f);
    EXPECT_EQ(wrongs, 0) << "water is no wrong basket";
    MoveTo(Mouth(green));
    Run(0.04f);
    EXPECT_EQ(wrongs, 1) << "the green mouth is";
    engine::Log::RemoveSink(sink);
    Release(Mouth(green));
}

// Fills every basket of the current level as if each object had been gulped.
void FillBaskets(PhysicsSortingGameHandler* level) {
    for (auto& c : level->_containerHandlers)
        while (static_cast<int>(c->droppedObjectList.size()) < c->targetNumberOfObjects) c->droppedObjectList.emplace_back(c->gameObject());
}

TEST_F(PhysicsSortingTest, TwoSnapsEndingTogetherChangeTheLevelOnceAfterTheDelay) {
    Run(1.f);
    auto* level = Level();
    auto objects = Unsorted();
    ASSERT_GE(objects.size(), 2u);
    FillBaskets(level);
    level->AddToSortedObjects(objects[0]);
    level->AddToSortedObjects(objects[1]);
    EXPECT_TRUE(level->completed());
    Run(1.4f);
    EXPECT_EQ(game->currentGameIndex, 0) << "the level stays for 1.5 s";
    Run(0.7f); // the rest of the delay and the wipe closing
    EXPECT_EQ(game->currentGameIndex, 1);
    Run(2.f);
    EXPECT_EQ(game->currentGameIndex, 1) << "one change, no level skipped";
    EXPECT_EQ(game->levelsCompleted(), 1);
}

TEST_F(PhysicsSortingTest, LevelsWrapAroundWithFreshObjects) {
    for (int round = 0; round < 2; ++round) {
        Run(1.f);
        auto* level = Level();
        FillBaskets(level);
        level->AddToSortedObjects(Unsorted().front());
        Run(3.f);
    }
    EXPECT_EQ(game->currentGameIndex, 0) << "after the last level comes the first";
    EXPECT_EQ(game->levelsCompleted(), 2);
    Run(1.f);
    EXPECT_EQ(Unsorted().size(), 9u);
    EXPECT_FALSE(Level()->completed());
    for (auto& c : Level()->_containerHandlers) {
        EXPECT_EQ(c->targetNumberOfObjects, 3);
        EXPECT_TRUE(c->droppedObjectList.empty());
    }
}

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
        while (auto* o = OneFor(c)) {
            Carry(o, Mouth(c));
            Run(0.3f);
            if (!o->isComplete()) break;
        }
    }
    EXPECT_EQ(engine::Settings::GetInt(level->gameObject()->name, 0), 1);
    EXPECT_FALSE(level->_handTutorial->gameObject()->activeSelf());
}

struct ChristmasSetsTest : frameworktest::FrameworkFixture {};

TEST_F(ChristmasSetsTest, ANewStartNeverRepeatsTheLastStartsSetsFirstAndTwoSetsStillWork) {
    using Tinyvale::Games::PhysicsSorting::Christmas::Scripts::ChristmasInitializer;
    for (int sets : {3, 2}) {
        SCOPED_TRACE(std::to_string(sets) + " sets");
        auto* go = Build([sets](engine::GameObject& g) {
            g.SetActive(false);
            auto* level = g.AddComponent<PhysicsSortingGameHandler>();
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
            if (sets == 3 && !last.empty()) {
                EXPECT_NE(chosen[0], last[0]);
                EXPECT_NE(chosen[0], last[1]) << "with A and B used, the next start begins with C";
            }
            last = chosen;
            go->SetActive(false);
            engine->Step(apptest::kFrame);
        }
        engine::Destroy(go);
        engine->Step(apptest::kFrame);
    }
}

} // namespace
