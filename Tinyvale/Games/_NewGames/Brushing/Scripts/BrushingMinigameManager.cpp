/*
 * Runs a repeating cycle: each stage raises its card and slides its tool in, and
 * CurrentStageCompleted sends both away, then starts the next stage or, after the last, launches
 * ResetMiniGame. That coroutine celebrates, swaps the animal and mouth, and returns to the first
 * stage. curr_stage ties the steps together, since its number indexes both uiCards and objects.
 * Start must run first: it finds the camera, records the animal's home position and lowers the
 * cards.
 */
#include "Tinyvale/Games/_NewGames/Brushing/Scripts/BrushingMinigameManager.h"

#include <algorithm>
#include <cmath>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "RyxBase/GameUtils/Scripts/Counter.h"
#include "Tinyvale/Games/_NewGames/Brushing/Scripts/BrushingGameAnimals.h"
#include "Tinyvale/Games/_NewGames/Brushing/Scripts/BrushingTool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace _NewGames::Brushing::Scripts {

using RyxBase::GameUtils::Scripts::Counter;
using RyxBase::GameUtils::Scripts::Basic::Draggable;

const char* BrushingMinigameManager::StageName(Stages s) {
    switch (s) {
    case Stages::Waterfloss: return "Waterfloss";
    case Stages::Sponge: return "Sponge";
    case Stages::Brush: return "Brush";
    case Stages::Sparkle: return "Sparkle";
    }
    // Reached only for a value outside the enum; an empty string rather than null keeps the
    // concatenation in SetCurrentStage valid.
    return "";
}

void BrushingMinigameManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (auto* audio = GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>()) audio->PlaySound(clip);
}

void BrushingMinigameManager::Start() {
    mainCamera = engine::Ref<engine::Camera>(engine::Camera::main());
    // Taken before any walk-off, because ResetMiniGame measures the exit from this point and
    // brings the next animal back to it.
    if (animalParent) animalPosition = animalParent->position();
    // Card moves are relative, so raises and lowerings must alternate, beginning with this
    // lowering: a card laid out at y 30 drops to -50, then rises back to 30 when its stage starts.
    for (auto& card : uiCards)
        if (card) card->SetAnchoredPosition(card->anchoredPosition() - engine::Vec2{0, kCardTravel});
    SetCurrentStage(Stages::Waterfloss);
}

void BrushingMinigameManager::SetCurrentStage(Stages stage) {
    curr_stage = stage;
    engine::Log::Info(std::string("state") + StageName(stage));
    const auto i = static_cast<size_t>(stage);
    if (progressbar) progressbar->SetActive(stage == Stages::Brush);
    if (i < uiCards.size() && uiCards[i])
        engine::ui::DoAnchorPos(uiCards[i].get(), uiCards[i]->anchoredPosition() + engine::Vec2{0, kCardTravel}, 0.5f);
    if (i >= objects.size() || !objects[i]) return;
    auto* tool = objects[i].get();
    tool->SetActive(true);
    ResetObject(tool);
    engine::Vec3 target = GetSafeLeftPosition(tool);
    if (auto* camera = mainCamera.get()) {
        // Starts a fifth of the view's width beyond the left edge; z comes from the target so the
        // slide keeps one depth.
        engine::Vec3 start = camera->ViewportToWorldPoint({-0.2f, 0.5f, std::fabs(camera->transform()->position().z)});
        tool->transform()->SetPosition({start.x, start.y, target.z});
    }
    // A leftover exit move from the previous round would otherwise pull the tool away again.
    engine::Tweens::Kill(tool->transform());
    // The previous tool begins leaving 1 s after its stage ends, so a 1.5 s delay gives it a head
    // start.
    engine::DoMove(tool->transform(), target, 0.75f).SetEase(engine::Ease::OutBack).SetDelay(1.5f);
}

void BrushingMinigameManager::ResetObject(engine::GameObject* tool) {
    if (!tool) return;
    // The count and the list of cleaned teeth must be cleared together: with only the count at
    // zero, teeth still listed would add nothing.
    if (auto* counter = tool->GetComponent<Counter>()) counter->currValue = 0;
    if (auto* drag = tool->GetComponent<Draggable>()) drag->SetEnabled(true);
    if (auto* rub = tool->GetComponent<BrushingTool>()) rub->ClearCleaned();
}

// Aims at a tenth of the view's width from the left, then keeps the renderer's bounds inside a
// margin. In a view 20 units wide centred on x 0, the aim is -8 and the margin starts at -9, so a
// tool with extent 2 is pushed to -7.
engine::Vec3 BrushingMinigameManager::GetSafeLeftPosition(engine::GameObject* tool) {
    auto* camera = mainCamera.get();
    if (!camera) return {0, 0, 0};
    const float d = std::fabs(camera->transform()->position().z);
    engine::Vec3 p = camera->ViewportToWorldPoint({0.1f, 0.5f, d});
    auto* renderer = tool ? tool->GetComponentInChildren<engine::Renderer>() : nullptr;
    if (!renderer) return p;
    const engine::Vec3 e = renderer->bounds().extents;
    const engine::Vec3 lo = camera->ViewportToWorldPoint({0.05f, 0.1f, d});
    const engine::Vec3 hi = camera->ViewportToWorldPoint({0.95f, 0.9f, d});
    // The lower bound is tested first, so a tool wider than the box keeps to its left/bottom edge.
    auto clamp = [](float v, float min, float max) { return v < min ? min : (v > max ? max : v); };
    p.x = clamp(p.x, lo.x + e.x, hi.x - e.x);
    p.y = clamp(p.y, lo.y + e.y, hi.y - e.y);
    return p;
}

void BrushingMinigameManager::CurrentStageCompleted() {
    const auto i = static_cast<size_t>(curr_stage);
    if (i < uiCards.size() && uiCards[i])
        engine::ui::DoAnchorPos(uiCards[i].get(), uiCards[i]->anchoredPosition() - engine::Vec2{0, kCardTravel}, 0.5f);
    if (i < objects.size() && objects[i]) {
        auto* tool = objects[i]->transform();
        // A finished tool takes no more drags until its stage comes again: caught on its way out it would
        // spring back on screen and count the next stage's teeth.
        if (auto* drag = objects[i]->GetComponent<Draggable>()) drag->SetEnabled(false);
        engine::Tweens::Kill(tool);
        engine::DoMove(tool, {0, 0, 0}, 0.5f).SetEase(engine::Ease::Flash);
        // The delay exceeds the 0.5 s of the move to the origin, so the two moves on one transform
        // do not overlap.
        engine::DoMove(tool, {-20, 0, 0}, 4.f).SetEase(engine::Ease::OutBack).SetDelay(1.f);
    }
    if (static_cast<int>(curr_stage) + 1 >= kStageCount) {
        StartCoroutine(ResetMiniGame());
        return;
    }
    SetCurrentStage(static_cast<Stages>(static_cast<int>(curr_stage) + 1));
    PlaySound(smallVictorySound);
}

engine::Routine BrushingMinigameManager::ResetMiniGame() {
    if (sparkles) sparkles->Play();
    co_await engine::WaitForSeconds(1.5f);
    float closing = currAnimal ? currAnimal->PlayCloseAnimation() : 0.f;
    co_await engine::WaitForSeconds(std::max(0.f, closing));
    if (confetti) confetti->Play();
    PlaySound(confettiSound);
    // The clean animal (its mouth with it) walks off while the confetti falls.
    if (animalParent) engine::DoMove(animalParent.get(), animalPosition + animalAwayOffset, 0.9f).SetEase(engine::Ease::InBack);
    // Outlasts the 0.9 s walk-off, so the animal is destroyed only once it has finished moving.
    co_await engine::WaitForSeconds(1.f);
    if (sparkles) sparkles->Stop();
    if (currAnimal) engine::Destroy(currAnimal->gameObject());
    ++animalsDone_;
    engine::Log::Info("TeethBrushing: animal " + std::to_string(animalsDone_) + " clean");
    co_await engine::WaitForSeconds(2.5f);
    if (!animals.empty()) {
        // Wraps after the last entry: with three animals the index used runs 1, 2, 0, 1.
        if (currAnimalIndex >= static_cast<int>(animals.size()) || currAnimalIndex < 0) currAnimalIndex = 0;
        // Spawned while the parent is still at the away position, so the newcomer arrives with the
        // parent's move back.
        auto* next = engine::Instantiate(animals[static_cast<size_t>(currAnimalIndex)], animalParent.get());
        currAnimal = engine::Ref<BrushingGameAnimals>(next ? next->GetComponent<BrushingGameAnimals>() : nullptr);
        ++currAnimalIndex;
    }
    if (animalParent) engine::DoMove(animalParent.get(), animalPosition, 0.5f);
    if (mouthParent) {
        if (mouthParent->childCount() > 0) engine::Destroy(mouthParent->GetChild(0)->gameObject());
        if (!mouthObjects.empty())
            engine::Instantiate(mouthObjects[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(mouthObjects.size())))],
                                mouthParent.get());
    }
    SetCurrentStage(Stages::Waterfloss);
}

} // namespace _NewGames::Brushing::Scripts
