#include <gtest/gtest.h>

#include "Tinyvale/Games/PopToFill/HSBColor.h"
#include "Tinyvale/Games/PopToFill/PopToFillGame.h"
#include "Tinyvale/Games/PopToFill/PopToFillGameHandler.h"
#include "Tinyvale/Games/PopToFill/WaterManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

using namespace PopToFill::Scripts;

namespace {

struct PopToFillTest : frameworktest::FrameworkFixture {
    engine::GameObject* root = nullptr;
    PopToFillGameHandler* game = nullptr;

    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        PopToFill::RegisterPopToFill();
    }
    void TearDown() override {
        engine::Screen::SetResolution(1280, 720);
        FrameworkFixture::TearDown();
    }
    void Open(float spawnDelay = 1000) {
        root = engine::Instantiate(PopToFill::kTemplate);
        game = root->GetComponent<PopToFillGameHandler>();
        game->spawnDelay = spawnDelay;
        engine->Step(apptest::kFrame);
    }
    PopToFillContainer* Flask(int i) { return game->liveContainers()[i].get(); }
    // Waits until every flask has risen into place.
    void Settle() { Seconds(1.2f); }
    // The next pooled bubble, popped at `at`.
    PopToFillObject* PopAt(engine::Vec3 at) {
        if (!game->SpawnOne()) return nullptr;
        PopToFillObject* bubble = nullptr;
        for (auto* b : root->GetComponentsInChildren<PopToFillObject>())
            if (b->gameObject()->activeSelf() && !b->tapped() && (!bubble || b->transform()->position().x > bubble->transform()->position().x))
                bubble = b;
        bubble->transform()->SetPosition(at);
        bubble->OnTap();
        return bubble;
    }
    engine::Vec3 AboveMouth(int flask) { return Flask(flask)->transform()->position() + engine::Vec3{0, 3, 0}; }
};

TEST(PopToFillLayout, HoldersSpreadFlasksEvenlyAcrossTheView) {
    auto two = PopToFillGameHandler::HolderPositions(2, 5, 3);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two[0].x, -1.8333f, 1e-3f);
    EXPECT_NEAR(two[1].x, 1.8333f, 1e-3f);
    EXPECT_FLOAT_EQ(two[0].y, -3.f);
    auto three = PopToFillGameHandler::HolderPositions(3, 5, 1);
    EXPECT_NEAR(three[1].x, 0, 1e-5f);
    EXPECT_TRUE(PopToFillGameHandler::HolderPositions(0, 5, 1).empty());
}

} // namespace
