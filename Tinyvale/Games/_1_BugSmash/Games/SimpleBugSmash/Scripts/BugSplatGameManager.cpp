/*
 * Runs a round of the game and draws the splats that squashed bugs leave behind. While the round
 * is on, Update tops up activeBugs, the list that spawning, the spawn cap, explosions and game
 * over all share. Bugs reach both managers through their static instances, which are set in Awake,
 * to score, to leave the list or to end the round. Game over stops spawning and scoring and clears
 * the field; RestartGame then builds a new game next to the old one.
 */
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/BugSplatGameManager.h"

#include <algorithm>

#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/Bugs.h"
#include "Tinyvale/Games/_1_BugSmash/Games/SimpleBugSmash/Scripts/PointManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

void BugSplatGameManager::Awake() { instance_ = engine::Ref<BugSplatGameManager>(this); }

void BugSplatGameManager::OnDestroy() {
    // After a restart the new manager may already have registered itself when the old one is
    // destroyed, so only the current holder clears the instance.
    if (instance_.Raw() == this) instance_.Reset();
}

void BugSplatGameManager::Start() {
    if (auto* panel = gameOverUI.get()) panel->SetActive(false);
}

void BugSplatGameManager::PruneDead() {
    std::erase_if(activeBugs, [](const engine::Ref<engine::GameObject>& b) { return !b; });
}

void BugSplatGameManager::Update() {
    // At most one bug is added per frame, so with the default cap of 10 an empty field takes ten
    // frames to fill. Dead references are pruned first, or they would go on holding spawn slots.
    if (isGameOver || !canSpawn) return;
    PruneDead();
    if (static_cast<int>(activeBugs.size()) < maxBugsOnScreen) SpawnBug();
}

void BugSplatGameManager::SpawnBug() {
    if (bugTemplates.empty()) return;
    const std::string& name = bugTemplates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bugTemplates.size())))];
    engine::GameObject* bug = engine::Instantiate(name, transform());
    if (!bug) {
        engine::Log::Warning("BugSplatGameManager: no bug template \"" + name + "\"");
        return;
    }
    // BugBase::Start works out the heading from the position, so the bug has to be placed before
    // its Start runs.
    bug->transform()->SetPosition(GetRandomOffscreenPosition(bug->GetComponent<AntBug>() != nullptr));
    bug->transform()->SetRotation(engine::Quat::Identity());
    activeBugs.emplace_back(bug);
}

engine::Vec3 BugSplatGameManager::GetRandomOffscreenPosition(bool isAnt) const {
    float h = 2 * ScreenBoundsManager::CAMERA_ORTHOGRAPHIC_SIZE, w = h * ScreenBoundsManager::AspectRatio();
    if (auto* cam = engine::Camera::main()) {
        h = 2 * cam->orthographicSize;
        w = h * cam->aspect();
    }
    auto rowX = [&] {
        // Ants keep to the outer quarters of the top and bottom edges: with w = 10 their x lies in
        // -5 to -2.5 or 2.5 to 5. The side edges treat them like other bugs.
        if (!isAnt) return engine::Random::Range(-w / 2, w / 2);
        return engine::Random::value() > 0.5f ? engine::Random::Range(-w / 2, -w / 4) : engine::Random::Range(w / 4, w / 2);
    };
    // Picks one of the four edges with equal chance and places the point spawnPadding beyond it.
    switch (engine::Random::Range(0, 4)) {
    case 0: return {rowX(), h / 2 + spawnPadding, 0};
    case 1: return {rowX(), -h / 2 - spawnPadding, 0};
    case 2: return {-w / 2 - spawnPadding, engine::Random::Range(-h / 2, h / 2), 0};
    default: return {w / 2 + spawnPadding, engine::Random::Range(-h / 2, h / 2), 0};
    }
}

// Returns a separate list, so a caller such as an explosion can remove bugs from activeBugs while
// walking the result.
std::vector<engine::GameObject*> BugSplatGameManager::GetActiveBugs() const {
    std::vector<engine::GameObject*> out;
    out.reserve(activeBugs.size());
    for (const auto& b : activeBugs)
        if (b) out.push_back(b.get());
    return out;
}

void BugSplatGameManager::RegisterManualSpawn(engine::GameObject* bug) {
    if (!bug) return;
    // A bug listed twice would take two spawn slots. Bugs added here count towards maxBugsOnScreen
    // but are not held back by it.
    for (const auto& b : activeBugs)
        if (b.get() == bug) return;
    activeBugs.emplace_back(bug);
}

void BugSplatGameManager::AddScore(int64_t amount) {
    if (isGameOver) return;
    if (auto* points = pointManager.get()) points->AddPoints(amount);
}

void BugSplatGameManager::RemoveBugFromList(engine::GameObject* bug) {
    // Only the list entry goes, which frees the spawn slot at once; the object itself may live on
    // for a moment, as a squashed bug does.
    std::erase_if(activeBugs, [bug](const engine::Ref<engine::GameObject>& b) { return b.Raw() == bug; });
}

void BugSplatGameManager::RemoveBug(engine::GameObject* bug) {
    if (!bug) return;
    RemoveBugFromList(bug);
    engine::Destroy(bug);
}

void BugSplatGameManager::TriggerGameOver() {
    if (isGameOver) return;
    // Set before the event is raised, so a listener that calls back into this method returns at
    // the check above and scoring is already closed.
    isGameOver = true;
    engine::Log::Info("BugSmash: game over");
    GameOver.Invoke();
    if (auto* panel = gameOverUI.get()) {
        panel->SetActive(true);
        if (panel->transform()->childCount() > 0) {
            engine::Transform* pop = panel->transform()->GetChild(0);
            // The panel's first child grows from nothing to full size over one second, with a
            // slight overshoot from OutBack.
            pop->SetLocalScale({0, 0, 0});
            engine::DoScale(pop, 1.f, 1.f).SetEase(engine::Ease::OutBack).SetTarget(pop);
        }
    }
    for (auto& b : activeBugs)
        if (b) engine::Destroy(b.get());
    activeBugs.clear();
}

void BugSplatGameManager::RestartGame() {
    if (!rebuild) {
        engine::Log::Warning("BugSplatGameManager: nothing to restart the game with");
        return;
    }
    // The game screen and its host stay; only this game is made anew beside the old one, which goes
    // at the end of the frame (nothing more spawns or scores meanwhile).
    isGameOver = true;
    engine::Transform* parent = transform()->parent();
    // The callable is a member of the object about to be destroyed, so a copy is run instead; the
    // parent is read beforehand for the same reason.
    auto build = rebuild;
    engine::Destroy(gameObject());
    build(parent);
    engine::Log::Info("BugSmash: a new game in the same game screen");
}

// --- SplatManager ---

void SplatManager::Awake() { instance_ = engine::Ref<SplatManager>(this); }

void SplatManager::OnDestroy() {
    if (instance_.Raw() == this) instance_.Reset();
}

void SplatManager::SpawnSplat(engine::Vec3 position, engine::Color bugColor, float scaleMultiplier) {
    engine::Log::Info("Spawning Splat");
    if (splatTemplates.empty()) return;
    const std::string& name = splatTemplates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(splatTemplates.size())))];
    // Under this object, so splats leave with the game.
    engine::GameObject* splat = engine::Instantiate(name, transform());
    if (!splat) return;
    engine::Transform* t = splat->transform();
    t->SetPosition(position);
    t->SetEulerAngles({0, 0, static_cast<float>(engine::Random::Range(0, 360))});
    auto* r = splat->GetComponent<engine::SpriteRenderer>();
    if (!r) return;
    r->color = bugColor;
    t->SetLocalScale({0, 0, 0});
    // A multiplier of 2 gives a final scale between 1.6 and 2.4.
    float s = engine::Random::Range(0.8f, 1.2f) * scaleMultiplier;
    // The tween callbacks can run after the splat has gone with its game, so they hold references
    // they can test rather than plain pointers.
    engine::Ref<engine::SpriteRenderer> ref(r);
    engine::Ref<engine::GameObject> go(splat);
    // With the default timings a splat lives 3.7 seconds: 0.2 growing, 2 waiting and 1.5 fading,
    // after which it destroys itself.
    engine::Sequence::Create()
        .Append(engine::DoScale(t, s, 0.2f).SetEase(engine::Ease::OutQuad))
        .AppendInterval(initialDelay)
        .Append(engine::DoFade([ref] { return ref ? ref->color.a : 0.f; },
                               [ref](float a) {
                                   if (ref) ref->color.a = a;
                               },
                               0.f, fadeDuration))
        .AppendCallback([go] {
            if (go) engine::Destroy(go.get());
        })
        .SetTarget(t);
}
