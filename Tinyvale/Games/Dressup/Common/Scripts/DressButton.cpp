/*
 * Turns pointer drags into moves of one shared picture, the manager's _draggedSprite, and a drop
 * on the character into a click. The pointer handlers convert the position and pass it to
 * BeginDragAt, DragTo and EndDragAt, which also take world points directly. dragging_ ties the
 * three together: a move or an end without an accepted begin does nothing.
 */
#include "Tinyvale/Games/Dressup/Common/Scripts/DressButton.h"

#include "Tinyvale/Games/Dressup/Common/Scripts/DressupGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

using Dressup::Common::Scripts::DressupGameManager;

void DressButton::Start() { FindParts(); }

// Safe to repeat, as it looks up only what is still missing. BeginDragAt calls it again in case a
// drag comes before Start has found the parts. The picture is the Image on the first child.
void DressButton::FindParts() {
    if (!_button) _button = engine::Ref<engine::ui::Button>(gameObject()->GetComponent<engine::ui::Button>());
    if (!_image && transform()->childCount() > 0)
        _image = engine::Ref<engine::ui::Image>(transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>());
}

// Without a main camera the screen position is passed on unconverted.
engine::Vec2 DressButton::WorldPoint(const engine::ui::PointerEventData& e) {
    auto* cam = engine::Camera::main();
    if (!cam) return e.position;
    engine::Vec3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    return {w.x, w.y};
}

void DressButton::OnBeginDrag(engine::ui::PointerEventData& e) { BeginDragAt(WorldPoint(e)); }
void DressButton::OnDrag(engine::ui::PointerEventData& e) { DragTo(WorldPoint(e)); }
void DressButton::OnEndDrag(engine::ui::PointerEventData& e) { EndDragAt(WorldPoint(e)); }

void DressButton::BeginDragAt(engine::Vec2 world) {
    FindParts();
    // A used button is on its way out: its item is already on.
    if (!_button || !_button->interactable || dragging_) return;
    dragging_ = true;
    auto* manager = DressupGameManager::Instance();
    if (auto* dragged = manager ? manager->_draggedSprite.get() : nullptr) {
        dragged->sprite = _image ? _image->sprite() : nullptr;
        dragged->transform()->SetPosition({world.x, world.y, 0});
    }
    // The button's own picture hides while the shared one follows the finger; EndDragAt shows it
    // again only after a miss.
    if (_image) _image->SetEnabled(false);
    onBeginDrag.Invoke();
}

void DressButton::DragTo(engine::Vec2 world) {
    if (!dragging_) return;
    auto* manager = DressupGameManager::Instance();
    if (auto* dragged = manager ? manager->_draggedSprite.get() : nullptr) dragged->transform()->SetPosition({world.x, world.y, 0});
}

bool DressButton::IsOverCharacter(engine::Vec2 world) {
    // A zero-length ray at the point: every collider there counts, so a limb lying over the
    // character's own collider does not hide it.
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(world))
        if (c->isActiveAndEnabled() && c->gameObject()->name == kDropTargetName) return true;
    return false;
}

// On a hit the picture stays hidden and onEndDrag is not raised, so its listeners hear of misses
// only. Here dragging_ is cleared first, so a click handler already sees the drag as over.
void DressButton::EndDragAt(engine::Vec2 world) {
    if (!dragging_) return;
    dragging_ = false;
    auto* manager = DressupGameManager::Instance();
    if (auto* dragged = manager ? manager->_draggedSprite.get() : nullptr) dragged->sprite = nullptr;
    if (IsOverCharacter(world) && _button) {
        _button->onClick.Invoke();
        return;
    }
    if (_image) _image->SetEnabled(true);
    onEndDrag.Invoke();
}
