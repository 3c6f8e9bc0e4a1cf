/*
 * Keeps one animated character on show, replacing it on request or in an endless automatic loop,
 * and gives random colours to sprites and UI graphics. Each replacement first removes the old
 * character and leftover copies, then instantiates a template and hands its controller the spawn
 * point. The automatic loop waits for that controller's completion event, with a time limit,
 * before it goes on. Manual and automatic spawning share the same current-character references, so
 * a running wait has to cope with the character changing under it. The colour component at the end
 * works independently of the spawner.
 */
#include "Tinyvale/Games/ShapesToy/RandomTemplateSpawner.h"

#include <cstdio>
#include <functional>
#include <memory>

#include "Tinyvale/Games/ShapesToy/RandomAnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

void RandomTemplateSpawner::Info(const std::string& line) const {
    // Gates plain information only; errors go straight to the log and still appear when debug
    // output is off.
    if (showDebugInfo) engine::Log::Info(line);
}

void RandomTemplateSpawner::Start() {
    // Set before validation, so the spawner can be reached even when its setup fails. The spawner
    // that starts last takes the slot.
    Instance = engine::Ref<RandomTemplateSpawner>(this);
    if (!ValidateSetup()) return;
    if (!spawnPoint) spawnPoint = engine::Ref<engine::Transform>(transform());
    if (resetIndicesOnStart) {
        // The counters are static and may still hold values from earlier characters, so they are
        // cleared before the first spawn.
        RandomAnimationController::ResetStaticIndices();
        Info("Reset animation indices on start");
    }
    if (!spawnOnStart) return;
    if (autoSpawn) StartAutoSpawning();
    else SpawnRandomTemplate();
}

bool RandomTemplateSpawner::ValidateSetup() {
    if (animationTemplates.empty()) {
        engine::Log::Error("RandomTemplateSpawner: " + gameObject()->name + " has no templates to spawn");
        return false;
    }
    for (size_t i = 0; i < animationTemplates.size(); ++i) {
        // Stops at the first bad entry, so valid_ is set only after the whole list has passed.
        if (animationTemplates[i].empty() || !engine::Templates::Has(animationTemplates[i])) {
            engine::Log::Error("RandomTemplateSpawner: " + gameObject()->name + " is missing its template at index " + std::to_string(i));
            return false;
        }
    }
    Info("RandomTemplateSpawner: " + std::to_string(animationTemplates.size()) + " templates ready");
    valid_ = true;
    return true;
}

void RandomTemplateSpawner::StartAutoSpawning() {
    if (isAutoSpawning) {
        Info("Auto-spawning is already running");
        return;
    }
    // AutoSpawnRoutine tests this flag before its first spawn, so it must be raised before the
    // routine is launched.
    isAutoSpawning = true;
    autoSpawnRoutine = StartCoroutine(AutoSpawnRoutine());
    Info("Started auto-spawning");
}

void RandomTemplateSpawner::StopAutoSpawning() {
    if (!isAutoSpawning) {
        Info("Auto-spawning is not running");
        return;
    }
    isAutoSpawning = false;
    // The routine may be stopped in mid-wait, before it can lower this flag itself. Left up, it
    // could keep SpawnSpecificTemplate blocked. The character on show is not removed.
    isWaitingForSequenceComplete = false;
    StopCoroutine(autoSpawnRoutine);
    Info("Stopped auto-spawning");
}

engine::Routine RandomTemplateSpawner::AutoSpawnRoutine() {
    while (isAutoSpawning) {
        SpawnRandomTemplate();
        co_await WaitForAnimationSequenceComplete();
        // A zero or negative delay skips both the pause and its log line.
        if (delayBetweenSpawns > 0) {
            char line[64];
            std::snprintf(line, sizeof line, "Waiting %g seconds before next spawn", delayBetweenSpawns);
            Info(line);
            co_await engine::WaitForSeconds(delayBetweenSpawns);
        }
    }
}

engine::Routine RandomTemplateSpawner::WaitForAnimationSequenceComplete() {
    if (!currentAnimationController) {
        if (showDebugInfo) engine::Log::Warning("No current animation controller - using fallback wait time");
        // Without a controller there is no event to wait for; this pause keeps the automatic loop
        // from spawning again at once.
        co_await engine::WaitForSeconds(kFallbackWait);
        co_return;
    }
    isWaitingForSequenceComplete = true;
    // The listener holds its own share of this flag, so an event that arrives after this routine
    // has ended still writes to valid memory.
    auto completed = std::make_shared<bool>(false);
    Info("Waiting for animation sequence to complete...");
    // The wait follows the character on show: one spawned by hand while it waits takes it over.
    engine::Ref<RandomAnimationController> listened;
    int listener = 0;
    auto listen = [&] {
        // Remembers whose event holds the listener, because currentAnimationController may already
        // name another character when unlisten runs.
        listened = currentAnimationController;
        if (listened && listened->OnSequenceCompleted)
            listener = listened->OnSequenceCompleted->AddListener(this, [completed] {
                *completed = true;
                engine::Log::Info("Received sequence completion notification");
            });
    };
    auto unlisten = [&] {
        if (listened && listened->OnSequenceCompleted) listened->OnSequenceCompleted->RemoveListener(listener);
        listened = {};
    };
    listen();
    float counter = 0;
    // Ends on completion, on the time limit or when the character is gone. The counter adds up
    // polls rather than measured time, and it is not reset when another character takes over, so
    // the newcomer gets only what remains of the limit.
    while (!*completed && counter < kPassTimeout && currentAnimationController) {
        co_await engine::WaitForSeconds(kPoll);
        counter += kPoll;
        if (currentAnimationController && currentAnimationController.get() != listened.get()) {
            unlisten();
            listen();
        }
    }
    if (currentAnimationController) unlisten();
    isWaitingForSequenceComplete = false;
    // Completion is checked first, so a pass that finishes during the very last poll does not
    // count as timed out.
    if (!*completed && counter >= kPassTimeout) {
        engine::Log::Warning("Animation sequence wait timed out after " + std::to_string(static_cast<int>(kPassTimeout)) + " seconds");
        co_return;
    }
    char line[80];
    std::snprintf(line, sizeof line, "Animation sequence completed after %.1f seconds", counter);
    Info(line);
}

// Both spawn paths call this before Spawn, which overwrites the two references without destroying
// what they held.
void RandomTemplateSpawner::RemoveCurrent() {
    if (!currentSpawnedTemplate) {
        currentAnimationController = {};
        return;
    }
    Info("Destroying current template: " + currentSpawnedTemplate->name);
    if (currentAnimationController) {
        // Listeners go first, so that nothing during the teardown can report a completion. This
        // drops those of other code too, not just the spawner's. The copies are cleaned up while
        // the controller can still be reached.
        if (currentAnimationController->OnSequenceCompleted) currentAnimationController->OnSequenceCompleted->RemoveAllListeners();
        currentAnimationController->ForceCleanupDuplicates();
    }
    engine::Destroy(currentSpawnedTemplate.get());
    currentSpawnedTemplate = {};
    currentAnimationController = {};
}

void RandomTemplateSpawner::CleanupOrphanedDuplicates() {
    std::vector<engine::GameObject*> stray;
    // A std::function because the lambda has to call itself by name. An inactive object ends the
    // walk for its whole subtree. The current character is spared, but its children are still
    // examined, so "Star_Duplicate_2" is collected beneath it.
    std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
        engine::GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) return;
        if (go != currentSpawnedTemplate.get() && go->name.find("_Duplicate_") != std::string::npos) stray.push_back(go);
        for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
    };
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) walk(root->transform());
    // Destruction waits until the walk is over, so the child lists do not change while they are
    // being read.
    for (engine::GameObject* go : stray) {
        Info("Cleaning up orphaned duplicate: " + go->name);
        engine::Destroy(go);
    }
    if (!stray.empty()) Info("Cleaned up " + std::to_string(stray.size()) + " orphaned duplicate objects");
}

int RandomTemplateSpawner::PickIndex(int count, int last, bool avoidRepeat) {
    // Also returns 0 for an empty list, so callers must rule that out before using the result as
    // an index.
    if (count <= 1) return 0;
    if (!avoidRepeat || last < 0) return engine::Random::Range(0, count);
    int index = last;
    // Starts from the last index, so at least one draw is made. Ten tries bound the loop, which
    // makes a repeat unlikely but not impossible: with two templates and even draws, the chance is
    // 1 in 1024.
    for (int draw = 0; draw < 10 && index == last; ++draw) index = engine::Random::Range(0, count);
    return index;
}

// Expects a valid index, which both callers ensure. The object is placed at the given position,
// while the controller always receives the spawn point; the two differ for random spawns and agree
// for specific ones.
void RandomTemplateSpawner::Spawn(int index, engine::Vec3 at) {
    const std::string& name = animationTemplates[static_cast<size_t>(index)];
    engine::GameObject* go = engine::Instantiate(name, transform());
    // On failure the references stay empty, as RemoveCurrent left them, and the last index is
    // unchanged.
    if (!go) return;
    go->transform()->SetPosition(at);
    if (spawnPoint) go->transform()->SetRotation(spawnPoint->rotation());
    go->name = name + "_Instance";
    currentSpawnedTemplate = engine::Ref<engine::GameObject>(go);
    currentAnimationController = engine::Ref<RandomAnimationController>(go->GetComponent<RandomAnimationController>());
    // The fallback is still needed here, since Start leaves spawnPoint unset when validation
    // fails.
    engine::Vec3 point = spawnPoint ? spawnPoint->position() : transform()->position();
    if (currentAnimationController) currentAnimationController->SetPosition(point);
    else engine::Log::Warning("RandomTemplateSpawner: " + name + " has no RandomAnimationController");
    // Recorded for specific spawns as well, so the next random pick tries to avoid that template
    // too.
    lastSpawnedIndex = index;
    char where[64];
    std::snprintf(where, sizeof where, "(%.2f, %.2f, %.2f)", point.x, point.y, point.z);
    Info("Spawned " + name + " (index " + std::to_string(index) + ") at " + where);
}

void RandomTemplateSpawner::SpawnRandomTemplate() {
    if (animationTemplates.empty()) {
        engine::Log::Error("RandomTemplateSpawner: " + gameObject()->name + " has no templates to spawn");
        return;
    }
    RemoveCurrent();
    // Runs before the new character exists, so it cannot remove copies that character makes.
    CleanupOrphanedDuplicates();
    int index = PickIndex(GetTemplateCount(), lastSpawnedIndex, avoidConsecutiveDuplicates);
    // Far out of view until the controller moves it to the spawn point.
    Spawn(index, {-100, -100, -100});
}

void RandomTemplateSpawner::SpawnSpecificTemplate(int index) {
    // Checked before anything is removed, so a bad index leaves the current character on show.
    if (index < 0 || index >= GetTemplateCount()) {
        engine::Log::Error("RandomTemplateSpawner: index " + std::to_string(index) + " is outside 0 to " +
                           std::to_string(GetTemplateCount() - 1));
        return;
    }
    // Blocks only while a wait is running, autoSpawn is set and manual spawning is not allowed.
    // When it is allowed, the running wait moves its listener to the new character.
    if (isWaitingForSequenceComplete && autoSpawn && !allowManualDuringAuto) {
        Info("Specific spawning blocked - waiting for current sequence to complete");
        return;
    }
    RemoveCurrent();
    CleanupOrphanedDuplicates();
    Spawn(index, spawnPoint ? spawnPoint->position() : transform()->position());
}

void RandomTemplateSpawner::DestroyCurrentTemplate() {
    if (!currentSpawnedTemplate) return;
    RemoveCurrent();
    // Lowered at once, so a specific spawn need not wait for the next poll. Automatic spawning is
    // not stopped: its wait ends when it finds no controller, and the loop goes on to the next
    // character.
    isWaitingForSequenceComplete = false;
}

std::string RandomTemplateSpawner::GetCurrentTemplateName() const {
    // Gives the instance's name, suffix included: a template called "Star" reads as
    // "Star_Instance".
    return currentSpawnedTemplate ? currentSpawnedTemplate->name : "None";
}

void RandomTemplateSpawner::ResetAnimationIndices() {
    // Affects the counters shared by the controllers, not lastSpawnedIndex, so the spawner still
    // avoids repeating its last template.
    RandomAnimationController::ResetStaticIndices();
    Info("Manually reset animation indices");
}

void RandomTemplateSpawner::ForceCleanupAllDuplicates() {
    // Unlike RemoveCurrent, this keeps the character itself. The scan finds copies by name in the
    // active scene, then the controller is asked to clear its own.
    CleanupOrphanedDuplicates();
    if (currentAnimationController) currentAnimationController->ForceCleanupDuplicates();
}

// ---- RandomColor ----

void RandomColor::Start() {
    if (randomizeOnStart) RandomizeColors();
}

void RandomColor::AddTargetObject(engine::GameObject* obj) {
    // Null is ignored, but an object added twice is stored twice. It gets no colour until the next
    // RandomizeColors call.
    if (obj) targetObjects.emplace_back(obj);
}

void RandomColor::RandomizeColors() {
    if (targetObjects.empty()) {
        engine::Log::Warning("No target objects assigned!");
        return;
    }
    if (colorList.empty()) {
        engine::Log::Warning("No colors in color list!");
        return;
    }
    // One colour is drawn per call and shared by all targets and their children. The empty-list
    // check above is needed because there would be no valid index to draw.
    engine::Color color = colorList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colorList.size())))];
    for (const auto& target : targetObjects) {
        if (!target) continue;
        ApplyColorToObject(target.get(), color);
        if (includeChildren) ApplyToChildren(target.get(), color);
    }
}

// Recurses through every level below the object but does not colour the object itself, which the
// caller has already done.
void RandomColor::ApplyToChildren(engine::GameObject* obj, engine::Color color) {
    for (int i = 0; i < obj->transform()->childCount(); ++i) {
        engine::GameObject* child = obj->transform()->GetChild(i)->gameObject();
        ApplyColorToObject(child, color);
        ApplyToChildren(child, color);
    }
}

void RandomColor::ApplyColorToObject(engine::GameObject* obj, engine::Color color) {
    // Sprites are this engine's drawing components; UI graphics (images and texts) come next.
    if (auto* sprite = obj->GetComponent<engine::SpriteRenderer>()) {
        sprite->color = color;
    } else if (auto* graphic = obj->GetComponent<engine::ui::Graphic>()) {
        graphic->color = color;
    } else {
        // With includeChildren set, plain grouping objects reach this too, so a deep hierarchy can
        // log many warnings.
        engine::Log::Warning("No colorable component found on " + obj->name);
    }
}
