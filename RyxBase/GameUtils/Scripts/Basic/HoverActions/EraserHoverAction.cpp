/*
 * Lowers the alpha of containers under a dragged eraser and reports each one that reaches zero.
 * The container callback picks the target and its renderer group; the pointer callback re-arms
 * step mode, and FixedUpdate does the erasing in hold mode. Both modes end in Erase, which raises
 * the item events and counts the item. OnPointerUp later compares that count with the goal.
 */
#include "RyxBase/GameUtils/Scripts/Basic/HoverActions/EraserHoverAction.h"

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "RyxBase/GameUtils/Scripts/Basic/SpriteRendererGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "utils/Extensions/BehaviourExtensions.h"
#include "utils/GameUtils/Collider2DExtension.h"

namespace RyxBase::GameUtils::Scripts::Basic::HoverActions {

using NUX::GameUtils::Collider2DExtension;

void EraserHoverAction::Start() {
    auto* draggable = GetComponent<Draggable>();
    _draggableInteractionCollider = draggable ? draggable->GetInteractionCollider() : nullptr;
    // Both handles on the same collider mean that no container has been met yet; MetContainer
    // tests exactly this.
    _containerInteractionCollider = _draggableInteractionCollider;
}

void EraserHoverAction::OnDrag(Draggable*, Container* container) {
    if (!HoldToErase && !_erase) return;
    if (container && container != _container.get()) {
        _container = container;
        _containerInteractionCollider = container->GetInteractionCollider();
        auto* group = container->GetComponent<SpriteRendererGroup>();
        if (!group) {
            // A container without a group gets one on first contact, filled at once so that Erase
            // has renderers to work on.
            group = container->gameObject()->AddComponent<SpriteRendererGroup>();
            group->PopulateSpriteRenderersWithChildren();
        }
        _spriteRendererGroup = group;
    }
    // Here AlphaChangePerSecond is a whole step, not scaled by time: at 0.25 an opaque item goes
    // 0.75, 0.5, 0.25, 0 over four passes.
    if (!HoldToErase && _erase) Erase(AlphaChangePerSecond);
}

void EraserHoverAction::OnDrag(engine::ui::PointerEventData&) {
    // Re-armed only once the eraser has left the item, so one pass erases one step.
    if (MetContainer())
        _erase = !Collider2DExtension::IsOverlapping(_draggableInteractionCollider.get(), _containerInteractionCollider.get());
}

void EraserHoverAction::FixedUpdate() {
    if (!HoldToErase || !MetContainer() || !_containerInteractionCollider) return;
    // Erase disables the collider of a wiped item, so this check keeps hold mode from counting it
    // again.
    if (!_containerInteractionCollider->enabled()) return;
    // Scaled by the physics step, so 0.2 per second clears an opaque item in about five seconds.
    if (Collider2DExtension::IsOverlapping(_draggableInteractionCollider.get(), _containerInteractionCollider.get()))
        Erase(AlphaChangePerSecond * engine::Time::fixedDeltaTime());
}

void EraserHoverAction::Erase(float alphaChange) {
    if (!_spriteRendererGroup || !_container) return;
    engine::Color c = _spriteRendererGroup->Color();
    c.a -= alphaChange;
    _spriteRendererGroup->SetColor(c);
    if (c.a > 0) return;
    if (!TemplateToInstantiate.empty()) engine::Instantiate(TemplateToInstantiate, _container->transform());
    if (_containerInteractionCollider) _containerInteractionCollider->SetEnabled(false);
    // A local handle, because a listener may destroy the item; the test before the second event
    // relies on it.
    engine::Ref<Container> item = _container;
    item->OnHoverEnterEvent.Invoke();
    if (item) OnItemErase.Invoke(item->transform());
    // Counted after both events, so their listeners still read the total without this item.
    ++_itemsErased;
}

void EraserHoverAction::OnPointerUp(Draggable* draggable, Container*) {
    if (AutoResetPosition && draggable)
        if (auto* d = draggable->GetComponent<Draggable>()) d->ResetPosition(ObjectResetType::ResetPosition, 0.5f);
    // The count is read when the delayed callback runs, not at release, so items finished in
    // between are included.
    Library::Extensions::BehaviourExtensions::Invoke(this, [this] {
        if (_itemsErased >= NumItemsToErase) OnAllItemsErased.Invoke();
    }, 0.5f);
}

} // namespace RyxBase::GameUtils::Scripts::Basic::HoverActions
