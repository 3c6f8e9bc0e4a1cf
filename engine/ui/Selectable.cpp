/*
 * Keeps the pressed and hovered state of controls, and turns clicks into button and toggle events.
 * Pointer handlers and LateUpdate change the flags and then call ApplyState, which paints the
 * target graphic. A toggle's change goes through Set, which asks its group for leave to switch
 * off, or has NotifyToggleOn switch the others off by calling back into their Set. Toggles are in
 * the group's list while enabled: OnEnable registers them and OnDisable takes them out.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::EffectiveInteractable(gameObject()); }

void Selectable::SetInteractable(bool v) {
    interactable = v;
    if (!v) pressed_ = false;
    ApplyState();
}

void Selectable::OnDisable() {
    pressed_ = hovered_ = false;
    ApplyState();
}

void Selectable::LateUpdate() {
    // A canvas group above can turn the control off in mid-press; dropping the press here keeps it
    // from showing again once the group is back on.
    if (!IsInteractable()) pressed_ = false;
    ApplyState();
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    // Disabled wins over pressed, and pressed over hovered. LateUpdate repeats this, so a tint
    // written from elsewhere is soon painted over.
    Color c = !IsInteractable() ? colors.disabledColor
              : pressed_        ? colors.pressedColor
              : hovered_        ? colors.highlightedColor
                                : colors.normalColor;
    g->tint = c * colors.colorMultiplier;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyState();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (auto* g = group()) g->RegisterToggle(this);
    UpdateGraphic();
}

void Toggle::OnDisable() {
    if (auto* g = group()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

// Only SetGroup writes group_, and it takes a ToggleGroup, so the cast holds.
ToggleGroup* Toggle::group() const { return static_cast<ToggleGroup*>(group_.get()); }

void Toggle::SetGroup(ToggleGroup* g) {
    if (auto* old = group()) old->UnregisterToggle(this);
    group_ = g;
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) return;
    ToggleGroup* g = group();
    // Asked before isOn_ changes; a refusal leaves the toggle on with no event, which is how a
    // click on the group's last lit toggle does nothing.
    if (!value && g && isActiveAndEnabled() && !g->CanSwitchOff(this)) return;
    isOn_ = value;
    // isOn_ is already true here, and the others' events come before this toggle's own.
    if (value && g && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (auto* g = graphic.get()) g->SetAlpha(isOn_ ? 1.f : 0.f);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Listeners may enable or disable toggles, which edits toggles_, so the loop walks a copy.
    auto copy = toggles_;
    for (auto& r : copy)
        if (r && r.get() != on && r->isOn()) {
            // Switching the others off is always allowed here, whatever allowSwitchOff says.
            bool keep = allowSwitchOff;
            allowSwitchOff = true;
            if (notify) r->SetIsOn(false);
            else r->SetIsOnWithoutNotify(false);
            allowSwitchOff = keep;
        }
}

bool ToggleGroup::CanSwitchOff(const Toggle* t) const {
    if (allowSwitchOff) return true;
    for (auto& r : toggles_)
        if (r && r.get() != t && r->isOn()) return true;
    return false;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Lifted for the loop, since CanSwitchOff would otherwise refuse the last one.
    allowSwitchOff = true;
    auto copy = toggles_;
    for (auto& r : copy)
        if (r) {
            if (notify) r->SetIsOn(false);
            else r->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff = keep;
}

} // namespace engine::ui
