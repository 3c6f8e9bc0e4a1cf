/*
 * Works through the stages of a tooth-brushing game and checks the tools, teeth, cards, sounds and
 * the change of animal. The fixture creates the game and waits for the first tool to arrive,
 * because a tool can only be picked up where it really is. Rubbing a tool over the teeth raises
 * its counter, and a full count completes the stage, which switches that tool off and brings in
 * the next. Several tests skip the rubbing and set or complete a stage directly, then run set
 * lengths of time to look between the steps of the animation.
 */
#include <gtest/gtest.h>

#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "RyxBase/GameUtils/Scripts/Counter.h"
#include "Tinyvale/Games/_NewGames/Brushing/BrushingGame.h"
#include "Tinyvale/Games/_NewGames/Brushing/Scripts/BrushingGameAnimals.h"
#include "Tinyvale/Games/_NewGames/Brushing/Scripts/BrushingMinigameManager.h"
#include "Tinyvale/Games/_NewGames/Brushing/Scripts/BrushingTool.h"
#include "core/AudioHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "support/FrameworkFixture.h"

namespace {

using _NewGames::Brushing::Scripts::BrushingMinigameManager;
using _NewGames::Brushing::Scripts::Tooth;
using RyxBase::GameUtils::Scripts::Counter;
using RyxBase::GameUtils::Scripts::Basic::Draggable;
using Stages = BrushingMinigameManager::Stages;

struct TeethBrushingTest : frameworktest::FrameworkFixture {
    BrushingMinigameManager* game = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        _NewGames::Brushing::RegisterTeethBrushing();
        auto* root = engine::Instantiate(_NewGames::Brushing::kTemplate);
        ASSERT_NE(root, nullptr);
        game = root->GetComponent<BrushingMinigameManager>();
        ASSERT_NE(game, nullptr);
        Run(2.5f); // the first tool flies in
    }
    void Run(float s, float step = apptest::kFrame) { engine->RunFor(s, step); }
    // The stage's value is used directly as the index, so the game's objects must be in the same
    // order as the stages.
    engine::GameObject* Tool(Stages s) { return game->objects[static_cast<size_t>(s)].get(); }
    // Collected afresh on each call, because the teeth under the mouth change with the animal.
    std::vector<Tooth*> Teeth() { return game->mouthParent->GetComponentsInChildren<Tooth>(); }
    // Presses the tool and rubs it over every tooth in turn.
    void Rub(Stages s) {
        auto* tool = Tool(s);
        // The press has to land on the tool, as the moves that follow drag it only if it was
        // picked up.
        Press(tool->transform()->position());
        for (auto* tooth : Teeth()) {
            if (!tooth) continue;
            MoveTo(tooth->transform()->position());
            // The finger rests for a moment on each tooth so that frames run while the tool
            // touches it.
            Run(0.15f);
        }
        // The tool's position is read again here, so the finger lifts where the tool is now and
        // not where it was picked up.
        Release(tool->transform()->position());
    }
    bool Sounding() { return app->audioHandler()->_soundsAudioSource->isPlaying(); }
};

TEST_F(TeethBrushingTest, OnlyTheBrushStageShowsTheBarAndEachStageCountsFromZero) {
    for (auto s : {Stages::Waterfloss, Stages::Sponge, Stages::Brush, Stages::Sparkle}) {
        // The counter and the drag switch are deliberately put in the wrong state first, so a zero
        // count and an enabled tool can only come from SetCurrentStage.
        Tool(s)->GetComponent<Counter>()->currValue = 4;
        Tool(s)->GetComponent<Draggable>()->SetEnabled(false);
        game->SetCurrentStage(s);
        EXPECT_EQ(game->progressbar->activeSelf(), s == Stages::Brush);
        EXPECT_EQ(Tool(s)->GetComponent<Counter>()->currValue, 0);
        EXPECT_TRUE(Tool(s)->GetComponent<Draggable>()->enabled());
        EXPECT_TRUE(Tool(s)->activeSelf());
    }
}

TEST_F(TeethBrushingTest, RubbingEveryToothSmilesThemAndEndsTheStageWithTheCardDown) {
    ASSERT_EQ(Teeth().size(), static_cast<size_t>(_NewGames::Brushing::kTeethPerMouth));
    auto* card = game->uiCards[0].get();
    // The resting height is taken before the stage ends, as the later check measures the card's
    // drop from it.
    const float up = card->anchoredPosition().y;
    Rub(Stages::Waterfloss);
    // The stage has already moved on when Rub returns; only the card still needs time to slide.
    EXPECT_EQ(game->curr_stage, Stages::Sponge);
    EXPECT_EQ(Tool(Stages::Waterfloss)->GetComponent<Counter>()->currValue, _NewGames::Brushing::kTeethPerMouth);
    Run(0.6f);
    EXPECT_NEAR(card->anchoredPosition().y, up - BrushingMinigameManager::kCardTravel, 1e-2f);
    // A result of 0 from rfind with start 0 means that the name begins with this prefix.
    for (auto* tooth : Teeth()) EXPECT_EQ(tooth->GetComponent<engine::SpriteRenderer>()->sprite->name.rfind("Tooth_Happy_", 0), 0u);
}

TEST_F(TeethBrushingTest, AFinishedToolIgnoresDragsAndCountsNothingUntilItsStageReturns) {
    auto* floss = Tool(Stages::Waterfloss);
    // Completing the stage switches dragging off at once, before the tool has begun to leave.
    game->CurrentStageCompleted();
    EXPECT_FALSE(floss->GetComponent<Draggable>()->enabled());
    Run(0.7f); // at the centre, about to fly off over the teeth
    engine::Vec3 before = floss->transform()->position();
    Press(before);
    // The path leads over a tooth, so a tool that was still being dragged would add to its count.
    MoveTo(Teeth()[0]->transform()->position());
    Run(0.1f);
    EXPECT_EQ(floss->GetComponent<Counter>()->currValue, 0);
    EXPECT_FALSE(floss->GetComponent<_NewGames::Brushing::Scripts::BrushingTool>()->held());
    Release(Teeth()[0]->transform()->position());
    Run(4.5f);
    EXPECT_LT(floss->transform()->position().x, -15.f); // gone off to the left, not sprung back
    EXPECT_EQ(game->curr_stage, Stages::Sponge);
}

TEST_F(TeethBrushingTest, AToolLargerThanTheSafeBoxKeepsToTheLowerBound) {
    auto* big = engine::GameObject::Create("Big");
    auto* sr = big->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::SpriteCache::Get("Circle");
    // At this scale the sprite is larger than the safe box, so the lower and upper limits cross
    // and only one can be met.
    big->transform()->SetLocalScale({40, 40, 1});
    Run(0.05f);
    auto* camera = engine::Camera::main();
    // The camera's distance from the z = 0 plane, passed as the depth so that viewport points are
    // converted on that plane.
    const float d = std::fabs(camera->transform()->position().z);
    engine::Vec3 lo = camera->ViewportToWorldPoint({0.05f, 0.1f, d});
    engine::Vec3 e = sr->bounds().extents;
    engine::Vec3 p = game->GetSafeLeftPosition(big);
    // The centre sits half the sprite's size in from the box's lower left corner, so the left and
    // bottom edges stay inside and the excess goes right and up.
    EXPECT_NEAR(p.x, lo.x + e.x, 1e-3f);
    EXPECT_NEAR(p.y, lo.y + e.y, 1e-3f);
    // A small tool sits at a tenth of the width, halfway up.
    engine::Vec3 small = game->GetSafeLeftPosition(Tool(Stages::Sponge));
    EXPECT_NEAR(small.y, camera->ViewportToWorldPoint({0.1f, 0.5f, d}).y, 1e-3f);
}

TEST_F(TeethBrushingTest, TheSparkleStageEndsWithoutTheSmallVictorySoundAndTheNextAnimalComes) {
    game->SetCurrentStage(Stages::Sponge);
    // Earlier sounds must have ended first, otherwise the later checks could not tell which event
    // was being heard.
    Run(2.f);
    EXPECT_FALSE(Sounding());
    game->CurrentStageCompleted(); // sponge -> brush: the small victory
    EXPECT_TRUE(Sounding());
    Run(3.f);
    game->SetCurrentStage(Stages::Sparkle);
    Run(2.f);
    ASSERT_FALSE(Sounding());
    ASSERT_NE(game->currAnimal->gameObject()->name.find("Hippo"), std::string::npos);
    game->CurrentStageCompleted();
    EXPECT_FALSE(Sounding());
    // Silence at 2.9 s and sound at 3.2 s place the confetti between the two. Another 3.6 s then
    // covers the change to the next animal.
    Run(1.5f + 1.4f, 0.05f); // sparkles, then the closing and the thumbs-up
    EXPECT_FALSE(Sounding());
    Run(0.3f, 0.05f);
    EXPECT_TRUE(Sounding()); // the confetti's sound
    Run(1.f + 2.5f + 0.1f, 0.05f);
    EXPECT_EQ(game->animalsDone(), 1);
    ASSERT_TRUE(game->currAnimal);
    EXPECT_NE(game->currAnimal->gameObject()->name.find("Bear"), std::string::npos);
    EXPECT_EQ(game->currAnimalIndex, 2);
    EXPECT_EQ(game->curr_stage, Stages::Waterfloss);
    Run(0.1f);
    // Exactly one mouthful also shows that the previous animal's teeth are gone, as leftovers
    // would raise the count.
    EXPECT_EQ(Teeth().size(), static_cast<size_t>(_NewGames::Brushing::kTeethPerMouth));
}

} // namespace
