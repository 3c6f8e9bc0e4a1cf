#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/PluginManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace RyxBase::GameUtils::Scripts::Basic { class Draggable; }

// Plates of mixed fruit halves: a half dropped on its partner joins it, the half that was there
// trades places, and when every plate holds a whole fruit a new mix comes.
class HalfFruitsMatching : public engine::Component {
public:
    using Clip = PluginManager::AudioClipPtr;
    static constexpr float kLockAfterWrongDrop = 0.5f;
    static constexpr float kResetDelay = 1.5f;
    static constexpr float kPlateTween = 0.15f, kPlateGap = 0.3f;
    // Reshuffles tried for a derangement before falling back to a rotation.
    static constexpr int kMaxDerangementTries = 32;

    std::vector<std::shared_ptr<engine::Sprite>> spritesLeft, spritesRight;
    std::vector<engine::Ref<engine::GameObject>> allFruitsParent;
    std::string fruit_Left_Template, fruit_Right_Template;
    Clip _PickSound, _CurrectSound;

    void Start() override;

    engine::Routine SetGame(float waitTime);
    void SetOriginalPosition(engine::GameObject* half);
    void AddAndRemoveDraggable(bool value);
    void InCurrectDrag() { ResetDrag(kLockAfterWrongDrop); }
    void ResetDrag(float delay);
    void onCurrentDrag(engine::GameObject* half);
    void ExChangesParentAndSetPosition(engine::GameObject* a, engine::GameObject* b);
    void DisableMatchedPairs();
    void CheckGameOver();
    void ResetGame();
    void DestroyObjects();

    // The shuffles draw from the app's one seeded generator.
    static std::vector<int> FisherYatesShuffle(std::vector<int> list);
    // A shuffle of `list` with no value left in its place (a rotation when reshuffling keeps failing);
    // a list of fewer than two has none and comes back as it is.
    static std::vector<int> GenerateDerangement(const std::vector<int>& list);
    // The fruit of a half's sprite name: the part before the first "_", or the whole name.
    static std::string FruitName(const std::string& spriteName);

    // Plates in play: one per fruit, at most as many as there are sprites of both halves.
    int fruitsInPlay() const { return fruitsInPlay_; }
    bool IsMatched(int slot) const;
    int puzzlesCompleted() const { return puzzlesCompleted_; }
    engine::GameObject* collidedObject() const { return _collidedObject.get(); }

private:
    engine::GameObject* MakeHalf(int slot, const std::string& templateName, const std::shared_ptr<engine::Sprite>& sprite);
    std::vector<engine::GameObject*> HalvesOf(int slot) const;
    std::vector<engine::GameObject*> AllHalves() const;
    RyxBase::GameUtils::Scripts::Basic::Draggable* DraggableOf(engine::GameObject* half) const;

    engine::Ref<engine::GameObject> _collidedObject;
    int fruitsInPlay_ = 0;
    int puzzlesCompleted_ = 0;
    bool resetting_ = false;
};
