#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class GameObject;
class Sprite;
} // namespace engine

namespace Dressup::Common::Scripts {

// One dress item: its button's picture and the pieces of the character it shows.
struct DressData {
    std::string name;
    std::shared_ptr<engine::Sprite> buttonSprite;
    std::vector<engine::Ref<engine::GameObject>> dressPartList;
};

// A character to dress. Every press of one of the manager's dress buttons puts that item on; with
// every item on it plays its victory clip and the manager brings the next character.
class DressupCharacterHandler : public engine::Component {
public:
    // Template data.
    std::vector<DressData> dressDataList;
    engine::ClipPtr _victoryAnimation;
    // The jointed figure, woken on the first frame, once the character has its size: its joints are
    // made at the size it is shown at.
    engine::Ref<engine::GameObject> _ragdoll;

    // Raised whenever an item is put on.
    engine::Event<> OnCorrect;

    void Start() override;

    // Binds the manager's dress buttons to the items and takes every item off.
    void Initialize();
    // Shows (setValue) or flips each piece of item `index`; isTurnedOn is the last piece's new state.
    void ToggleDress(int index, bool& isTurnedOn, bool setValue, bool value);
    engine::Routine Victory();

    int dressOnCount() const { return _dressOnCount; }
    bool inVictory() const { return victory_; }
    engine::Animator* animator() const { return _animator.get(); }

private:
    void OnDressButton(int index);
    void FindAnimator();

    engine::Ref<engine::Animator> _animator;
    int _dressOnCount = 0;
    bool victory_ = false;
};

} // namespace Dressup::Common::Scripts
