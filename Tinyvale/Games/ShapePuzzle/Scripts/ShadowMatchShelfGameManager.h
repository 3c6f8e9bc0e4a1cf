/*
 * Declares the manager of one shelf puzzle along with its tuning values. The two spawn rows and
 * the entry list are the input, and objectsList_ keeps the shapes but not the outlines. Progress
 * is a pair of counters, and dataReady_ tells the appearing animation that the rows are filled.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Tinyvale/Games/ShapePuzzle/Scripts/ShelfObjectData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

namespace PopItGames::Common::Scripts { class PopItToyHandler; }

namespace ShapePuzzle {

class ShadowMatchShelfObjectsScript;

// One shelf puzzle: shapes shuffled along their row, outlines in list order on the shelf; a full shelf
// gives way to the puzzle's pop-it toy.
class ShadowMatchShelfGameManager : public engine::Component {
public:
    // Put before an entry's tag to form the type name that a shape and its outline share.
    static constexpr const char* OBJECT_NAME_PREFIX = "Object_";
    // Outlines are drawn behind shapes. Each object's highlight takes the next order up, so 5 also
    // uses 6 and 7 also uses 8.
    static constexpr int backObjectSortOrder = 5;
    static constexpr int frontObjectSortOrder = 7;
    static constexpr float kSpawnWait = 1.25f;
    static constexpr float kAppearGap = 0.1f;

    // One template serves for both shapes and outlines; the Initialize call made on the copy
    // decides which it becomes.
    std::string objectTemplate;
    engine::Ref<engine::Transform> objectsSpawnPointParent;
    engine::Ref<engine::Transform> outlinesSpawnPointParent;
    engine::Ref<engine::SpriteRenderer> _shadowMatchBg;
    std::vector<ShelfObjectData> _shelfObjectDataList;
    // In order: a shape's size at rest in its row, an outline's size, and a shape's size once
    // placed.
    float objectScaleOnSpawn = 1, shadowScaleOnSpawn = 1, objectScaleOnMatch = 1;
    engine::Ref<PopItGames::Common::Scripts::PopItToyHandler> PopItObject;

    void Start() override;
    engine::Routine GenerateGameData();
    engine::Routine AnimateObjectsRoutine(std::function<void()> onComplete);
    void AnimateObjects(std::function<void()> onComplete) { StartCoroutine(AnimateObjectsRoutine(std::move(onComplete))); }
    engine::Routine InitiatePopIt();
    void CheckForCompletion();
    void SetSwipeTutorial();
    void SetTapTutorial();
    ShadowMatchShelfObjectsScript* GetFirstUnfilledObject();
    ShadowMatchShelfObjectsScript* GetFirstUnfilledOutline(const ShadowMatchShelfObjectsScript& shape);
    engine::Transform* GetFirstUnpoppedObject();
    void OnSceneReveal() {}

    int totalCheckCounter() const { return totalCheckCounter_; }
    int currentCheckCounter() const { return currentCheckCounter_; }
    bool dataReady() const { return dataReady_; }
    const std::vector<engine::Ref<ShadowMatchShelfObjectsScript>>& objectsList() const { return objectsList_; }

private:
    int totalCheckCounter_ = 0;
    int currentCheckCounter_ = 0;
    // Turns true once and is not reset here, even if GenerateGameData runs again.
    bool dataReady_ = false;
    std::vector<engine::Ref<ShadowMatchShelfObjectsScript>> objectsList_;
};

} // namespace ShapePuzzle
