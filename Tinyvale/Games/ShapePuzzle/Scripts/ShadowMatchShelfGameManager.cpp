/*
 * Runs a shelf puzzle from filling its two rows to handing over to the toy. Start counts the
 * outline points and launches GenerateGameData, which creates shapes and outlines from one
 * template and pairs them by a shared type name. AnimateObjectsRoutine waits for that data and
 * then makes the shapes appear one after another. Each correct drop reports to CheckForCompletion,
 * which either points the hint at the next open pair or starts InitiatePopIt. From there the hint
 * follows the toy's unpopped bubbles.
 */
#include "Tinyvale/Games/ShapePuzzle/Scripts/ShadowMatchShelfGameManager.h"

#include <string>

#include "RyxBase/Common/Scripts/TrueRandomGenerator.h"
#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopItToyHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopLearnUtils.h"
#include "Tinyvale/Games/PopIt/Common/PopSetHandler.h"
#include "Tinyvale/Games/ShapePuzzle/Scripts/ShadowMatchShelfObjectsScript.h"
#include "Tinyvale/Games/ShapePuzzle/Scripts/ShapePuzzleManager.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace ShapePuzzle {

using Tinyvale::Games::Common::Scripts::TutorialMode;
using Tinyvale::Games::Pop_Learn::Common::Scripts::PopLearnUtils;

namespace {
// A spawned object is the first child of its spawn point. Null covers a missing row, an index past
// its end, an empty point and a child without the script.
ShadowMatchShelfObjectsScript* SpawnedAt(engine::Transform* row, int i) {
    if (!row || i >= row->childCount()) return nullptr;
    auto* point = row->GetChild(i);
    return point->childCount() > 0 ? point->GetChild(0)->gameObject()->GetComponent<ShadowMatchShelfObjectsScript>() : nullptr;
}
} // namespace

void ShadowMatchShelfGameManager::Start() {
    currentCheckCounter_ = 0;
    // The target is the number of outline spawn points, not the number of outlines made, so the
    // row should hold exactly one point per entry.
    totalCheckCounter_ = outlinesSpawnPointParent ? outlinesSpawnPointParent->childCount() : 0;
    StartCoroutine(GenerateGameData());
}

// Each pass makes one shape and one outline at the same index but usually from different entries:
// shapes follow the random draw, outlines the list. With circle, square, star and draws 2, 0, 1,
// the shapes read star, circle, square above outlines circle, square, star. Both sides get the
// prefix plus the tag as type name, such as Object_star, and a drop is matched on that; the
// Outline_ name is only the game object's.
engine::Routine ShadowMatchShelfGameManager::GenerateGameData() {
    if (outlinesSpawnPointParent) outlinesSpawnPointParent->gameObject()->SetActive(true);
    if (PopItObject) PopItObject->gameObject()->SetActive(false);
    objectsList_.clear();
    const int n = static_cast<int>(_shelfObjectDataList.size());
    Tinyvale::Games::Common::Scripts::TrueRandomGenerator order(n);
    for (int i = 0; i < n; ++i) {
        // The rows hold a spawn point per entry; a row cut short leaves the rest of the entries out.
        if (!objectsSpawnPointParent || !outlinesSpawnPointParent || i >= objectsSpawnPointParent->childCount() ||
            i >= outlinesSpawnPointParent->childCount()) {
            engine::Log::Warning("shelf puzzle " + gameObject()->name + ": fewer spawn points than shapes");
            break;
        }
        int drawn = order.GetTrueRandomIndex();
        if (drawn < 0) break;
        const ShelfObjectData& entry = _shelfObjectDataList[static_cast<size_t>(drawn)];
        auto* shapeGo = engine::Instantiate(objectTemplate, objectsSpawnPointParent->GetChild(i));
        if (auto* shape = shapeGo ? shapeGo->GetComponent<ShadowMatchShelfObjectsScript>() : nullptr) {
            shapeGo->name = std::string(OBJECT_NAME_PREFIX) + entry.tag;
            shape->InitializePop(entry, frontObjectSortOrder, true, engine::Vec3{1, 1, 1} * objectScaleOnSpawn,
                                 OBJECT_NAME_PREFIX + entry.tag);
            // Starts at zero size so the shape stays unseen until Animate grows it to the initial
            // scale given above.
            shape->SetScale({0, 0, 0});
            shape->SetMatchScale(objectScaleOnMatch);
            objectsList_.emplace_back(shape);
        }
        const ShelfObjectData& slot = _shelfObjectDataList[static_cast<size_t>(i)];
        auto* outlineGo = engine::Instantiate(objectTemplate, outlinesSpawnPointParent->GetChild(i));
        if (auto* outline = outlineGo ? outlineGo->GetComponent<ShadowMatchShelfObjectsScript>() : nullptr) {
            outlineGo->name = std::string("Outline_") + slot.tag;
            outline->InitializeShadow(slot.shadowSprite, backObjectSortOrder, false, outlineGo->transform()->localScale(),
                                      OBJECT_NAME_PREFIX + slot.tag);
            outline->SetScale(engine::Vec3{1, 1, 1} * shadowScaleOnSpawn);
        }
    }
    // Set before the wait, so AnimateObjectsRoutine can go on as soon as the objects exist and is
    // not held up by kSpawnWait.
    dataReady_ = true;
    co_await engine::WaitForSeconds(kSpawnWait);
}

engine::Routine ShadowMatchShelfGameManager::AnimateObjectsRoutine(std::function<void()> onComplete) {
    // The puzzle may arrive before its shapes are made (a very short slide).
    if (!dataReady_) co_await engine::WaitUntil([this] { return dataReady_; });
    // A copy, because the routine pauses between shapes and objectsList_ could be refilled
    // meanwhile. Each Ref is tested in case its shape has gone.
    auto shapes = objectsList_;
    for (auto& shape : shapes) {
        if (!shape) continue;
        shape->Animate();
        // The gap follows the last shape too, so four shapes bring onComplete about 0.4 seconds
        // after the first appears.
        co_await engine::WaitForSeconds(kAppearGap);
    }
    if (onComplete) onComplete();
}

// Call it once per placed shape, after both halves are marked filled, or the hint would point at
// the pair just solved. With three outline points the first two calls move the hint and the third
// starts the toy. The logged counter is the value before this drop.
void ShadowMatchShelfGameManager::CheckForCompletion() {
    engine::Log::Info(std::to_string(currentCheckCounter_) + " " + std::to_string(totalCheckCounter_) + " " + gameObject()->name);
    ++currentCheckCounter_;
    if (currentCheckCounter_ < totalCheckCounter_) SetSwipeTutorial();
    else StartCoroutine(InitiatePopIt());
}

ShadowMatchShelfObjectsScript* ShadowMatchShelfGameManager::GetFirstUnfilledObject() {
    if (!objectsSpawnPointParent) return nullptr;
    for (int i = 0; i < objectsSpawnPointParent->childCount(); ++i)
        if (auto* shape = SpawnedAt(objectsSpawnPointParent.get(), i); shape && !shape->isFilled()) return shape;
    return nullptr;
}

// Entries that share a tag are interchangeable, so this takes the first open outline of the name
// and not one particular partner.
ShadowMatchShelfObjectsScript* ShadowMatchShelfGameManager::GetFirstUnfilledOutline(const ShadowMatchShelfObjectsScript& shape) {
    if (!outlinesSpawnPointParent) return nullptr;
    for (int i = 0; i < outlinesSpawnPointParent->childCount(); ++i) {
        auto* outline = SpawnedAt(outlinesSpawnPointParent.get(), i);
        if (outline && !outline->isFilled() && outline->GetItemTypeName() == shape.GetItemTypeName()) return outline;
    }
    return nullptr;
}

void ShadowMatchShelfGameManager::SetSwipeTutorial() {
    auto* shape = GetFirstUnfilledObject();
    auto* outline = shape ? GetFirstUnfilledOutline(*shape) : nullptr;
    // With no open pair left the hint stays as it was.
    if (!shape || !outline) return;
    PopLearnUtils::SetTutorialMode(TutorialMode::SwipeStraight, outline->transform(), shape->transform());
}

// Passes true to search inactive children as well. Null means there is no toy or every bubble is
// popped, and SetTapTutorial hands that null on as the hint's target.
engine::Transform* ShadowMatchShelfGameManager::GetFirstUnpoppedObject() {
    if (!PopItObject) return nullptr;
    for (auto* pop : PopItObject->GetComponentsInChildren<PopItGames::Common::Scripts::PopHandler>(true))
        if (!pop->_isPopped) return pop->transform();
    return nullptr;
}

void ShadowMatchShelfGameManager::SetTapTutorial() {
    PopLearnUtils::SetTutorialMode(TutorialMode::Tap, GetFirstUnpoppedObject(), nullptr);
}

engine::Routine ShadowMatchShelfGameManager::InitiatePopIt() {
    if (_shadowMatchBg) _shadowMatchBg->gameObject()->SetActive(false);
    if (objectsSpawnPointParent) objectsSpawnPointParent->gameObject()->SetActive(false);
    if (outlinesSpawnPointParent) outlinesSpawnPointParent->gameObject()->SetActive(false);
    auto* series = ShapePuzzleManager::Instance();
    if (series)
        if (auto* app = PluginManager::Instance()) app->PlaySound(series->levelCompleteSound);
    if (auto* victory = Tinyvale::Games::Common::Scripts::VictoryAnimationHandler::Instance()) victory->VictoryAnim();
    if (PopItObject) {
        PopItObject->gameObject()->SetActive(true);
        engine::Ref<ShadowMatchShelfGameManager> self(this);
        // Every pop moves the hint on to the next bubble that is still unpopped.
        PopItObject->OnPopAction.Add(this, [self] {
            if (self) self->SetTapTutorial();
        });
    }
    SetTapTutorial();
    // The flag lives on the series manager, so once one puzzle has shown the tutorial the later
    // ones do not.
    if (series && series->isFirstOpen) {
        PopLearnUtils::ShowTutorial();
        series->isFirstOpen = false;
    }
    // The only co_await in the body, and so what makes this function a coroutine; it can't simply
    // be dropped.
    co_await engine::NextFrame();
}

} // namespace ShapePuzzle
