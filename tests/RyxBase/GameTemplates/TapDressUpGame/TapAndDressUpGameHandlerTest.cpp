/*
 * Checks TapAndDressUpGameHandler, which dresses body parts by id, first on a small scene built by
 * the fixture and finally on the registered template. The fixture's two parts, A and B, share the
 * same three sprites, so a renderer's sprite shows which value the handler's tap counter had. An
 * accepted tap is expected to apply the set at the counter modulo the number of sets, raise
 * onPointerDown and advance the counter. One test leaves that scene aside and checks
 * DressUpCharacterController on a character of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RyxBase/GameTemplates/TapDressUpGame/Scripts/TapAndDressUpGameHandler.h"
#include "Tinyvale/Games/TapDressUp/TapDressUpGame.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterKit.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Selectable.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace RyxBase::GameTemplates::TapDressUpGame::Scripts;

struct TapDressUpTest : frameworktest::FrameworkFixture {
    TapAndDressUpGameHandler* game = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> looks; // three outfits' sprites
    engine::SpriteRenderer *a = nullptr, *b = nullptr;
    // Counts onPointerDown, so a test can tell an ignored tap from one that was accepted but
    // changed no sprite.
    int raised = 0;

    void SetUp() override {
        FrameworkFixture::SetUp();
        for (const char* n : {"Circle", "Star", "Heart"}) looks.push_back(engine::SpriteCache::Get(n, 32, 100));
        auto* root = Build([&](engine::GameObject& g) {
            a = engine::GameObject::Create("A", g.transform())->AddComponent<engine::SpriteRenderer>();
            b = engine::GameObject::Create("B", g.transform())->AddComponent<engine::SpriteRenderer>();
            game = g.AddComponent<TapAndDressUpGameHandler>();
            // Each part gets one renderer and three sets of one sprite. The part is copied into
            // the list, so a test can alter A's sets without touching B's, while the sprites
            // themselves stay shared.
            for (auto [id, r] : {std::pair{"A", a}, std::pair{"B", b}}) {
                BodyPartCollection part;
                part.ID = id;
                part.bodyParts.push_back({{engine::Ref<engine::SpriteRenderer>(r)}});
                for (auto& s : looks) part.customizableSprites.push_back({{s}});
                game->customizableBodyParts.push_back(part);
            }
        });
        ASSERT_NE(root, nullptr);
        game->onPointerDown.AddListener([this] { ++raised; });
        engine->Step(apptest::kFrame);
    }
};

TEST_F(TapDressUpTest, OneCounterIsSharedByEveryPart) {
    game->OnTapSpriteChange("A");
    EXPECT_EQ(a->sprite, looks[0]);
    game->OnTapSpriteChange("B");
    EXPECT_EQ(b->sprite, looks[1]);
    game->OnTapSpriteChange("A");
    EXPECT_EQ(a->sprite, looks[2]);
    game->OnTapSpriteChange("A"); // wraps
    EXPECT_EQ(a->sprite, looks[0]);
    EXPECT_EQ(raised, 4);
    EXPECT_EQ(game->currentBodyPart()->ID, "A");
}

TEST_F(TapDressUpTest, AnUnknownIdChangesNothingAndAnEmptyEntryStillCounts) {
    game->OnTapSpriteChange("a"); // ids match exactly
    EXPECT_EQ(game->currentIndex(), 0);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(game->currentBodyPart(), nullptr);
    // Only A's second set is emptied. The two taps then find the counter at 0 and 1, and the third
    // finds it at 2, which is why it shows looks[2] rather than retrying the empty set.
    game->customizableBodyParts[0].customizableSprites[1].spriteSet.clear();
    game->OnTapSpriteChange("A");
    game->OnTapSpriteChange("A"); // outfit 1 is empty: A keeps outfit 0
    EXPECT_EQ(a->sprite, looks[0]);
    EXPECT_EQ(game->currentIndex(), 2);
    EXPECT_EQ(raised, 2);
    game->OnTapSpriteChange("A");
    EXPECT_EQ(a->sprite, looks[2]);
}

TEST_F(TapDressUpTest, ResetBringsTheFirstOutfitsBackAndKeepsTheCounter) {
    game->OnTapSpriteChange("A");
    game->OnTapSpriteChange("B");
    game->OnTapSpriteChange("A");
    // Just before the reset A wears looks[2] and B wears looks[1], so both sprites have to change
    // for the checks to pass.
    game->ResetTheOutfit();
    EXPECT_EQ(a->sprite, looks[0]);
    EXPECT_EQ(b->sprite, looks[0]);
    EXPECT_EQ(game->currentIndex(), 3);
    game->OnTapSpriteChange("B");
    EXPECT_EQ(b->sprite, looks[0]); // 3 mod 3
}

TEST_F(TapDressUpTest, WithoutAButtonTemplateNoButtonsAreMade) {
    game->Initialize();
    EXPECT_FALSE(game->customizableBodyParts[0].button);
    engine->Step(apptest::kFrame);
}

TEST_F(TapDressUpTest, PlayingTheStateThatPlaysDoesNotRestartIt) {
    auto* character = Build([](engine::GameObject& g) {
        engine::CharacterKit::BuildInto(g, "Bear");
        g.AddComponent<DressUpCharacterController>();
    });
    engine->Step(apptest::kFrame);
    auto* controller = character->GetComponent<DressUpCharacterController>();
    auto* animator = character->GetComponent<engine::Animator>();
    controller->PlayAnimation("Happy");
    engine->RunFor(0.3f, apptest::kFrame);
    float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // The time must already have moved on for the last check to mean anything: a restart would put
    // it back to about one frame's worth, well under the 0.3 seconds played here.
    ASSERT_GT(before, 0.f);
    controller->PlayAnimation("Happy");
    engine->Step(apptest::kFrame);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
}

// The game on the template: a button per part, named after it, each tap dressing that part.
TEST_F(TapDressUpTest, TheGameMakesAButtonPerPartThatDressesIt) {
    Tinyvale::Games::TapDressUp::RegisterTapDressUp();
    auto* root = engine::Instantiate(Tinyvale::Games::TapDressUp::kTapDressUpTemplate);
    ASSERT_NE(root, nullptr);
    engine->Step(apptest::kFrame);
    auto* handler = root->GetComponent<TapAndDressUpGameHandler>();
    ASSERT_EQ(handler->customizableBodyParts.size(), 4u);
    for (auto& part : handler->customizableBodyParts) {
        ASSERT_TRUE(part.button) << part.ID;
        EXPECT_EQ(part.button->gameObject()->name, "Tappable_" + part.ID);
        EXPECT_EQ(part.customizableSprites.size(), 3u);
        auto* first = part.bodyParts[0].bodyPart[0].get();
        EXPECT_EQ(first->sprite, nullptr); // comes in undressed
        part.button->onClick.Invoke();
        // The tap has already advanced the counter, so the set it used is one back: after the
        // fourth part the counter is 4, and (4 - 1) % 3 gives set 0.
        EXPECT_EQ(first->sprite, part.customizableSprites[static_cast<size_t>(handler->currentIndex() - 1) % 3].spriteSet[0]);
    }
}

} // namespace
