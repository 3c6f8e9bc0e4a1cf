/*
 * Turns presses on a palette button into stickers in the scene. CreateTapAndDrag handles the
 * pointer: a press counts as a tap until a drag begins, a drag creates the sticker at once and a
 * tap creates it on release. It leaves the new sticker in CreatedObject and announces each step
 * through events. StickerBookSpawnable reads CreatedObject to animate the sticker, give it a
 * sorting order and attach it to the active background, so those calls need a sticker to have been
 * made first and do nothing without one.
 */
#include "RyxBase/GameTemplates/DragAndDropStickersGame/Scripts/StickerBookSpawnable.h"

#include "RyxBase/GameTemplates/DragAndDropStickersGame/Scripts/StickerBookGameHandler.h"
#include "RyxBase/GameTemplates/DragAndDropStickersGame/Scripts/StickerController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace RyxBase::GameTemplates::DragAndDropStickersGame::Scripts {

namespace {
// The camera's height plus its orthographic size, which is half the visible height, gives the
// world y of the top edge. A fixed height stands in when there is no main camera.
float TopEdgeY() {
    auto* cam = engine::Camera::main();
    return cam ? cam->transform()->position().y + cam->orthographicSize : 5.76f;
}
float HalfHeight(engine::GameObject* go) {
    auto* c = go ? go->GetComponent<engine::Collider2D>() : nullptr;
    return c ? c->bounds().extents.y : 0.f;
}
} // namespace

void StickerBookSpawnable::Awake() {
    // References that are already set are kept; only empty ones are looked up on this object.
    if (!_Image) _Image = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());
    if (!_tapAndDrag) _tapAndDrag = engine::Ref<CreateTapAndDrag>(GetComponent<CreateTapAndDrag>());
}

void StickerBookSpawnable::SetTemplateAndSprite(std::shared_ptr<engine::Sprite> icon, const std::vector<engine::Ref<engine::GameObject>>& backgrounds,
                                                const std::string& stickerTemplate) {
    if (_Image) _Image->SetSprite(std::move(icon));
    if (_tapAndDrag) _tapAndDrag->objectToCreate = stickerTemplate;
    parents = backgrounds;
    SetParent();
}

void StickerBookSpawnable::SetParent() {
    // Searches from the back, so when several backgrounds are active the last in the list wins. If
    // none is active, the earlier parent stays.
    for (auto it = parents.rbegin(); it != parents.rend(); ++it)
        if (*it && (*it)->activeInHierarchy()) {
            parent = *it;
            return;
        }
}

void StickerBookSpawnable::OnClick() {
    // This counter belongs to the template sprite and starts at 0; it is separate from the one the
    // game handler gives to created stickers.
    if (_templateSprite) _templateSprite->sortingOrder = sortingorder_++;
    SetAnimatedState();
    if (auto* game = StickerBookGameHandler::Instance()) game->onStickerPlacedEvent.Invoke();
}

void StickerBookSpawnable::SetAnimatedState() {
    auto* created = _tapAndDrag ? _tapAndDrag->CreatedObject.get() : nullptr;
    if (!created) return;
    if (auto* anim = created->GetComponentInChildren<engine::Animator>(true)) anim->SetEnabled(true);
    // A fresh order on each call puts this sticker above those numbered before it.
    if (auto* group = created->GetComponentInChildren<engine::SortingGroup>(true)) group->sortingOrder = StickerBookGameHandler::UpdateSortingGroup();
}

void StickerBookSpawnable::OnPointerUpSetParent() {
    auto* created = _tapAndDrag ? _tapAndDrag->CreatedObject.get() : nullptr;
    if (created && parent) created->transform()->SetParent(parent->transform(), true);
}

void StickerBookSpawnable::OnStartDraggingSticker() {
    if (auto* game = StickerBookGameHandler::Instance()) game->CloseScrollView();
}

void StickerBookSpawnable::OnEndDraggingSticker() {
    if (auto* game = StickerBookGameHandler::Instance()) game->OpenScrollView();
}

void CreateTapAndDrag::Awake() {
    filter_.useTriggers = false;
    // The filter serves the OverlapCollider query in CheckForCorrectHandleEvent; the box query in
    // CheckAndHandlePlaceEvent doesn't use it.
    filter_.SetLayerMask(engine::LayerMask::GetMask("Default"));
    // Worked out once: with the camera at y = 0 and a size of 5 the limit is 3.5.
    maxAllowedY = TopEdgeY() - 1.5f;
}

engine::Vec3 CreateTapAndDrag::WorldPoint(const engine::ui::PointerEventData& e) const {
    auto* cam = engine::Camera::main();
    // Without a camera the screen coordinates pass through unchanged as the world point.
    if (!cam) return {e.position.x, e.position.y, 0};
    return cam->ScreenToWorldPoint({e.position.x, e.position.y, 10});
}

void CreateTapAndDrag::OnPointerDown(engine::ui::PointerEventData& e) { PressAt(WorldPoint(e)); }
void CreateTapAndDrag::OnBeginDrag(engine::ui::PointerEventData& e) { BeginDragAt(WorldPoint(e)); }
void CreateTapAndDrag::OnDrag(engine::ui::PointerEventData& e) { DragTo(WorldPoint(e)); }
void CreateTapAndDrag::OnEndDrag(engine::ui::PointerEventData&) { EndDrag(); }
void CreateTapAndDrag::OnPointerUp(engine::ui::PointerEventData& e) { ReleaseAt(WorldPoint(e)); }

void CreateTapAndDrag::PressAt(engine::Vec3) {
    // A tap is assumed until BeginDragAt clears the flag. CreatedObject still holds the previous
    // sticker at this point.
    _wasTap = true;
    OnPointerDownEvent.Invoke();
}

void CreateTapAndDrag::BeginDragAt(engine::Vec3 p) {
    _isDragging = true;
    _wasTap = false;
    // Emptied first, so that if no new sticker can be made, the drag doesn't pick up the previous
    // one.
    CreatedObject = {};
    if (auto* go = engine::Instantiate(objectToCreate)) {
        go->transform()->SetPosition(p);
        go->transform()->SetRotation({});
        CreatedObject = engine::Ref<engine::GameObject>(go);
        _offset = go->transform()->position() - p;
    }
    OnBeginDragEvent.Invoke();
}

void CreateTapAndDrag::DragTo(engine::Vec3 p) {
    // The event below fires even when there is no sticker to move.
    if (_isDragging && !_wasTap && CreatedObject) CreatedObject->transform()->SetPosition(p + _offset);
    OnDragEvent.Invoke();
}

void CreateTapAndDrag::EndDrag() {
    _isDragging = false;
    OnEndDragEvent.Invoke();
}

void CreateTapAndDrag::ReleaseAt(engine::Vec3 p) {
    if (_wasTap) {
        engine::Log::Info("Tap");
        CreatedObject = {};
        if (auto* go = engine::Instantiate(objectToCreate)) {
            // MaxX is -5 and MinX is 5, so this order passes the lower bound first and x falls
            // between -5 and 5.
            go->transform()->SetPosition({engine::Random::Range(MaxX, MinX), 0, 0});
            CreatedObject = engine::Ref<engine::GameObject>(go);
        }
        OnTapEvent.Invoke();
    }
    // Taps are tested too, by where the pointer was released and not by where the sticker was put.
    // OnTapEvent has already run by then, so its handlers can see a sticker that is removed here.
    // OnPointerUpEvent is raised only for an accepted release.
    if (!IsAValidDropPosition(p)) {
        if (CreatedObject) engine::Destroy(CreatedObject.get());
        CreatedObject = {};
        return;
    }
    OnPointerUpEvent.Invoke();
}

bool CreateTapAndDrag::IsAValidDropPosition(engine::Vec3 pointerWorld) const {
    // The sticker's upper edge must stay strictly below the limit. With a limit of 3.5 and a half
    // height of 0.5, a pointer at 2.9 passes and one at 3.0 is refused. Without a sticker or
    // collider only the pointer counts.
    return pointerWorld.y + HalfHeight(CreatedObject.get()) < maxAllowedY;
}

void CreateTapAndDrag::CheckAndHandlePlaceEvent() {
    auto* created = CreatedObject.get();
    // Tapped stickers are exempt, as they land at a random spot and not on a chosen target.
    if (_wasTap || !created) return;
    auto* sticker = created->GetComponent<StickerController>();
    auto* collider = created->GetComponent<engine::Collider2D>();
    std::vector<StickersContainer*> containers;
    if (collider) {
        auto b = collider->bounds();
        // Extents are half sizes, so they are doubled to make the query box as large as the
        // sticker's bounds.
        for (auto* hit : engine::Physics2D::OverlapBoxAll({b.center.x, b.center.y}, {b.extents.x * 2, b.extents.y * 2}, 0))
            if (auto* c = hit->gameObject()->GetComponent<StickersContainer>()) containers.push_back(c);
    }
    if (containers.empty() || !sticker) {
        engine::Destroy(created);
        return;
    }
    // All containers are tried for the delete tag before any is tried for placing. A sticker over
    // both a bin and a page is therefore deleted, in whatever order the hits arrive.
    for (auto* c : containers)
        if (c->tagToCompare == sticker->deleteTag) {
            sticker->RespondToDelete();
            c->onHandleInteraction.Invoke(created->transform());
            return;
        }
    for (auto* c : containers)
        if (c->tagToCompare == sticker->tagToCompare) {
            engine::Log::Info("Placed");
            sticker->onCorrectHandledEvent.Invoke();
            c->onHandleInteraction.Invoke(created->transform());
            return;
        }
    // Containers were hit but none had a fitting tag, so the sticker goes as it would off every
    // page.
    engine::Destroy(created);
}

void CreateTapAndDrag::CheckForCorrectHandleEvent() {
    // For palettes whose stickers are framework draggables; this book's stickers place themselves.
    auto* created = CreatedObject.get();
    auto* entity = created ? created->GetComponent<RyxBase::GameUtils::Scripts::Entity>() : nullptr;
    auto* interaction = entity ? entity->GetInteractionCollider() : nullptr;
    if (!interaction) return;
    std::vector<engine::Collider2D*> hits;
    engine::Physics2D::OverlapCollider(*interaction, filter_, hits);
    // Only the first hit is considered, and the container is looked for on the parent of the hit
    // collider, not on the collider's own object.
    if (hits.empty() || !hits.front()->transform()->parent()) return;
    auto* c = hits.front()->transform()->parent()->gameObject()->GetComponent<StickersContainer>();
    if (c && c->tagToCompare == tagToCompare) c->onHandleInteraction.Invoke(created->transform());
}

} // namespace RyxBase::GameTemplates::DragAndDropStickersGame::Scripts
