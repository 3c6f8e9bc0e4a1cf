#include <gtest/gtest.h>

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
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Settings.h"
#include "engine/render/Screen.h"
#include "shell/GameScreen/GameLoader.h"
#include "support/FrameworkFixture.h"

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
        for (int i = 1; i <= 6; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / 6));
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

} // namespace
