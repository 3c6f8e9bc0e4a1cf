/*
 * Keeps a shared list of the enabled drop zones and settles what happens to an item released on
 * one. Zones add themselves on enable and leave on disable, and drag handlers walk the list to
 * find a target. A matching item is moved under the zone and locked, any other is sent home. Hover
 * starts when a drag handler reports an item and ends in Update, once the pointer has left the
 * rect.
 */
#include "shell/Onboarding/UIDropZone.h"

#include <algorithm>

#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "shell/Onboarding/UIDragHandler.h"

namespace {
// A function-local static is built on first use, so the list exists whenever the first zone asks
// for it.
std::vector<engine::Ref<UIDropZone>>& Zones() {
    static std::vector<engine::Ref<UIDropZone>> zones;
    return zones;
}
} // namespace

engine::Vec2 UiScreenToLocal(const engine::ui::RectTransform* rect, engine::Vec2 screen) {
    if (!rect) return {};
    auto* canvas = rect->gameObject()->GetComponentInParent<engine::ui::Canvas>();
    engine::Vec3 local = rect->InverseTransformPoint(engine::ui::UiScreenToWorld(canvas, screen));
    return {local.x, local.y};
}

bool UiRectContainsScreenPoint(const engine::ui::RectTransform* rect, engine::Vec2 screen) {
    // The null test comes first because UiScreenToLocal answers (0, 0) for a null rect, which
    // could count as a hit.
    return rect && rect->rect().Contains(UiScreenToLocal(rect, screen));
}

std::vector<UIDropZone*> UIDropZone::ActiveZones() {
    auto& zones = Zones();
    zones.erase(std::remove_if(zones.begin(), zones.end(), [](const auto& z) { return !z; }), zones.end());
    // Callers get their own copy, so a zone enabled or disabled during their loop does not disturb
    // it. The pointers are raw and should be used at once, not stored.
    std::vector<UIDropZone*> out;
    for (auto& z : zones) out.push_back(z.get());
    return out;
}

// Added at the end, so a zone that is disabled and enabled again moves behind the others.
void UIDropZone::OnEnable() { Zones().emplace_back(this); }

void UIDropZone::OnDisable() {
    auto& zones = Zones();
    zones.erase(std::remove_if(zones.begin(), zones.end(), [this](const auto& z) { return !z || z.get() == this; }), zones.end());
}

engine::ui::RectTransform* UIDropZone::Rect() const { return dynamic_cast<engine::ui::RectTransform*>(transform()); }

void UIDropZone::HandleDrop(UIDragHandler* dragged) {
    if (!dragged) return;
    if (!acceptObjects) {
        dragged->MoveBackToStartPosition();
        return;
    }
    if (matchTag != dragged->matchTag) {
        engine::Log::Info("Incorrect Drop : " + matchTag + "!=" + dragged->matchTag);
        // The return starts before the event, so listeners find the item already locked and on its
        // way home.
        dragged->MoveBackToStartPosition();
        onIncorrectDrop.Invoke(dragged);
        return;
    }
    engine::Log::Info("Correct Drop");
    auto* item = dragged->transform();
    // Reparenting comes before the tween, so the anchored target (0, 0) is measured in the new
    // parent.
    item->SetParent(containerParent ? containerParent.get() : transform(), false);
    if (auto* rt = dragged->rectTransform()) engine::ui::DoAnchorPos(rt, {0, 0}, 0.5f).SetEase(engine::Ease::OutSine);
    engine::DoScale(item, 1.f, 0.5f);
    onCorrectDrop.Invoke(dragged);
    if (auto* app = PluginManager::Instance()) app->PlaySound(CommonSound::RightFeedback);
    // Done after the event, so a listener still sees an enabled item and cannot keep it draggable
    // by setting the flag itself.
    dragged->isDraggable = false;
    dragged->SetEnabled(false);
}

bool UIDropZone::OnHandlingHoverObject(UIDragHandler* dragged) {
    if (!dragged || !acceptObjects || matchTag != dragged->matchTag) return false;
    // A drag reports the same item on every move; the enter event fires only when the item differs
    // from the one already hovering.
    if (_hoveringDrag.get() != dragged) {
        _hoveringDrag = engine::Ref<UIDragHandler>(dragged);
        OnHoverEnterEvent.Invoke();
    }
    return true;
}

// The drag handler does not tell a zone that the pointer has left, so the zone checks the pointer
// itself each frame while an item hovers.
void UIDropZone::Update() {
    if (!_hoveringDrag) return;
    engine::Vec3 pointer = engine::Input::mousePosition();
    if (UiRectContainsScreenPoint(Rect(), {pointer.x, pointer.y})) {
        OnHoverStayEvent.Invoke();
    } else {
        OnHoverExitEvent.Invoke();
        _hoveringDrag.Reset();
    }
}
