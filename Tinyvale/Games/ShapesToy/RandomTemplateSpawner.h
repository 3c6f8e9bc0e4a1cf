/*
 * Declares two separate components: a spawner that picks characters by index from a list of
 * template names, and a colour picker that tints the objects it is given. Their public data fields
 * are filled in by the code that builds a template. The spawner keeps the current character, its
 * animation controller and the last index as shared state, which its getters hand out without
 * changing.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class RandomAnimationController;

// Shows one shape character at a time: makes it, waits for the end of its pass, pauses, and replaces it
// with another, for as long as the game runs.
class RandomTemplateSpawner : public engine::Component {
public:
    static constexpr float kPassTimeout = 60.f;
    static constexpr float kPoll = 0.1f;
    static constexpr float kFallbackWait = 5.f;
    // One slot for the whole program; being inline, it needs no definition in a .cpp.
    static inline engine::Ref<RandomTemplateSpawner> Instance;

    // Template data.
    std::vector<std::string> animationTemplates;
    engine::Ref<engine::Transform> spawnPoint;
    bool autoSpawn = true;
    float delayBetweenSpawns = 2;
    bool spawnOnStart = true;
    bool allowManualDuringAuto = false;
    bool avoidConsecutiveDuplicates = true;
    bool showDebugInfo = true;
    bool resetIndicesOnStart = false;

    void Start() override;

    void StartAutoSpawning();
    void StopAutoSpawning();
    void SpawnRandomTemplate();
    void SpawnSpecificTemplate(int index);
    void DestroyCurrentTemplate();
    engine::GameObject* GetCurrentSpawnedTemplate() const { return currentSpawnedTemplate.get(); }
    RandomAnimationController* GetCurrentAnimationController() const { return currentAnimationController.get(); }
    bool IsAutoSpawning() const { return isAutoSpawning; }
    bool IsWaitingForSequenceComplete() const { return isWaitingForSequenceComplete; }
    // Cast to int because indices here are signed, with -1 standing for no spawn yet.
    int GetTemplateCount() const { return static_cast<int>(animationTemplates.size()); }
    std::string GetCurrentTemplateName() const;
    void ResetAnimationIndices();
    void ForceCleanupAllDuplicates();
    int lastIndex() const { return lastSpawnedIndex; }
    // The index a random spawn takes after `last` (-1: none yet), drawing at most ten times.
    static int PickIndex(int count, int last, bool avoidRepeat);

private:
    bool ValidateSetup();
    engine::Routine AutoSpawnRoutine();
    engine::Routine WaitForAnimationSequenceComplete();
    void RemoveCurrent();
    void CleanupOrphanedDuplicates();
    void Spawn(int index, engine::Vec3 at);
    void Info(const std::string& line) const;

    engine::Ref<engine::GameObject> currentSpawnedTemplate;
    engine::Ref<RandomAnimationController> currentAnimationController;
    int lastSpawnedIndex = -1;
    bool isAutoSpawning = false;
    bool isWaitingForSequenceComplete = false;
    bool valid_ = false;
    engine::Coroutine autoSpawnRoutine;
};

// Gives its targets one colour picked at random from a list.
class RandomColor : public engine::Component {
public:
    // The shape characters list just their body here, so face, crown and bow keep their own
    // colours.
    std::vector<engine::Ref<engine::GameObject>> targetObjects;
    bool includeChildren = false;
    // Defaults for an object whose builder sets no list. They include white and black; BuildLook
    // replaces the whole list with eight bright colours.
    std::vector<engine::Color> colorList = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 235.f / 255.f, 4.f / 255.f, 1},
                                            {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}};
    bool randomizeOnStart = true;

    void Start() override;
    void RandomizeColors();
    void RandomizeColorsButton() { RandomizeColors(); }
    void AddTargetObject(engine::GameObject* obj);
    // Empties the list alone; the objects stay as they are, with the colour they last got.
    void ClearTargetObjects() { targetObjects.clear(); }
    // Appends to what is there, defaults included, without looking for duplicates: one call on an
    // untouched list makes nine colours.
    void AddColorToList(engine::Color color) { colorList.push_back(color); }

private:
    void ApplyColorToObject(engine::GameObject* obj, engine::Color color);
    void ApplyToChildren(engine::GameObject* obj, engine::Color color);
};
