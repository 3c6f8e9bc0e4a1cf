/*
 * Keeps a character's clothes in step with the manager's dress buttons by index: button i drives
 * dressDataList[i]. Initialize hooks up the clicks and hides the pieces; each accepted click then
 * flips its item, uses up the button and updates the count. Once the count equals the number of
 * items, Victory plays and asks the manager for the next character.
 */
#include "Tinyvale/Games/Dressup/Common/Scripts/DressupCharacterHandler.h"

#include "Tinyvale/Games/Dressup/Common/Scripts/DressupGameManager.h"
#include "core/PluginManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"

namespace Dressup::Common::Scripts {

void DressupCharacterHandler::Start() {
    if (auto* rig = _ragdoll.get()) rig->SetActive(true);
    FindAnimator();
}

void DressupCharacterHandler::FindAnimator() {
    if (!_animator) _animator = engine::Ref<engine::Animator>(gameObject()->GetComponentInChildren<engine::Animator>(true));
}

// Must run after the manager has built this character's buttons, because it binds whatever is in
// the list at that moment. The manager calls InitializeUI first for this reason.
void DressupCharacterHandler::Initialize() {
    auto* manager = DressupGameManager::Instance();
    if (!manager) return;
    const auto& buttons = manager->_dressButtonList;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (auto* b = buttons[i].get()) {
            int index = static_cast<int>(i);
            b->onClick.AddListener(this, [this, index] { OnDressButton(index); });
        }
        bool on = false;
        ToggleDress(static_cast<int>(i), on, true, false);
    }
}

// With setValue false each piece flips from its own current state and value is not applied.
// isTurnedOn starts as value and keeps it when the index is out of range or the item has no live
// piece.
void DressupCharacterHandler::ToggleDress(int index, bool& isTurnedOn, bool setValue, bool value) {
    isTurnedOn = value;
    if (index < 0 || index >= static_cast<int>(dressDataList.size())) return;
    for (auto& piece : dressDataList[static_cast<size_t>(index)].dressPartList) {
        auto* go = piece.get();
        if (!go) continue;
        bool shown = setValue ? value : !go->activeSelf();
        go->SetActive(shown);
        isTurnedOn = shown;
    }
}

void DressupCharacterHandler::OnDressButton(int index) {
    auto* manager = DressupGameManager::Instance();
    if (!manager || index >= static_cast<int>(manager->_dressButtonList.size())) return;
    auto* button = manager->_dressButtonList[static_cast<size_t>(index)].get();
    if (!button || !button->interactable) return; // each button is used once
    // Cleared before the shrinking starts, so a second click or a new drag in the meantime is
    // turned away.
    button->interactable = false;
    bool on = false;
    ToggleDress(index, on, false, false);
    // The tween holds a checked reference, since a change of character may destroy the button
    // before the shrinking ends.
    engine::Ref<engine::GameObject> shrinking(button->gameObject());
    engine::DoScale(button->transform(), engine::Vec3{0, 0, 0}, DressupGameManager::BUTTON_ANIM_DURATION)
        .SetTarget(button->transform())
        .OnComplete([shrinking] {
            if (shrinking) shrinking->SetActive(false);
        });
    // With three items hidden at the start, the presses bring the count to 1, 2 and 3, and the
    // third one starts Victory.
    _dressOnCount += on ? 1 : -1;
    const std::string item = index < static_cast<int>(dressDataList.size()) ? dressDataList[static_cast<size_t>(index)].name : "?";
    engine::Log::Info("Dress up friends: " + gameObject()->name + " wears the " + item + " (" + std::to_string(_dressOnCount) + " of " +
                      std::to_string(dressDataList.size()) + ")");
    if (_dressOnCount == static_cast<int>(dressDataList.size())) StartCoroutine(Victory());
    if (auto* pm = PluginManager::Instance(); pm && manager->_buttonClickSound) pm->PlaySound(manager->_buttonClickSound);
    OnCorrect.Invoke();
}

// The touch hold taken here is released by the manager's SwapTo, at the end of the character
// change. Without a clip the length stays 0 and there is no dance to wait for.
engine::Routine DressupCharacterHandler::Victory() {
    auto* manager = DressupGameManager::Instance();
    victory_ = true;
    if (manager) manager->HoldTouch(true);
    FindAnimator();
    float length = 0;
    if (_victoryAnimation) {
        length = _victoryAnimation->length();
        if (auto* a = _animator.get()) a->Play(_victoryAnimation->name);
    }
    if (auto* pm = PluginManager::Instance(); pm && manager && manager->_victorySound) pm->PlaySound(manager->_victorySound);
    engine::Log::Info("Dress up friends: " + gameObject()->name + " is fully dressed and dances");
    co_await engine::WaitForSeconds(length);
    // The manager is looked up again because it may have gone during the wait.
    // GetNextCharacterData also moves the current index on, so it must be called once per change.
    if (auto* m = DressupGameManager::Instance()) m->ChangeCharacter(m->GetNextCharacterData());
}

} // namespace Dressup::Common::Scripts
