#include "RyxBase/GameUtils/Scripts/Basic/Tappable.h"

#include "engine/core/Time.h"

namespace RyxBase::GameUtils::Scripts {

void Tappable::Start() {
    untaggedRulePending_ = true;
    ResolveUntaggedRule();
}

void Tappable::ResolveUntaggedRule() {
    if (!untaggedRulePending_ || tagToCompare.empty()) return;
    untaggedRulePending_ = false;
    if (tagToCompare == kUntagged) isTappable = false;
}

void Tappable::OnPointerClick(engine::ui::PointerEventData&) { onTap.Invoke(); }

void Tappable::OnPointerDown(engine::ui::PointerEventData&) { _pointerDownTime = engine::Time::time(); }

void Tappable::OnPointerUp(engine::ui::PointerEventData&) {
    // A key written straight into the field is seen here, before it could matter.
    ResolveUntaggedRule();
    if (isTappable && engine::Time::time() - _pointerDownTime < kTapTime) onTap.Invoke();
}

} // namespace RyxBase::GameUtils::Scripts
