/*
 * Moves a dropped copy to the basket's storage slot and looks after the copy's sorting layer along
 * the way. At start the container fits its interaction collider to its own collider's bounds.
 * HandleMove then clears old tweens, sends the copy to the slot by a slide or a jump, and parents
 * it there when the tween ends. The collectible passes the outcome to the game handler, and a
 * refusal puts back the layer it had at Start.
 */
#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/Scripts/HarvestTimeContainer.h"

#include "RyxBase/GameUtils/Scripts/Basic/SpriteRendererGroup.h"
#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/Scripts/CollectingGameHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace HarvestTimeGame::Scripts {

void HarvestingCollectible::Start() {
    if (spriteRenderer) _initialSortingLayer = spriteRenderer->sortingLayerName();
}

void HarvestingCollectible::SetSortingOrder(int order) {
    if (spriteRenderer) spriteRenderer->sortingOrder = order;
}

void HarvestingCollectible::SetSortingLayer(const std::string& layerName) {
    if (spriteRenderer) spriteRenderer->SetSortingLayerName(layerName);
}

void HarvestingCollectible::OnCorrectHandled() {
    if (auto* handler = CollectingGameHandler::Instance()) handler->OnCorrectHandled(gameObject());
}

void HarvestingCollectible::OnIncorrectHandled() {
    if (auto* handler = CollectingGameHandler::Instance()) handler->OnIncorrectHandled();
    SetSortingLayer(_initialSortingLayer);
}

void HarvestTimeContainer::Start() {
    engine::Collider2D* interaction = GetInteractionCollider();
    engine::Collider2D* own = GetComponent<engine::Collider2D>();
    if (!interaction || !own) {
        engine::Log::Warning("Colliders not assigned!");
        return;
    }
    AssignBounds(own, interaction);
}

void HarvestTimeContainer::AssignBounds(engine::Collider2D* source, engine::Collider2D* target) {
    if (!source || !target) return;
    engine::Bounds b = source->bounds();
    if (auto* box = dynamic_cast<engine::BoxCollider2D*>(target)) box->SetSize({b.size().x, b.size().y});
    else if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(target)) circle->SetRadius(b.size().x * 0.5f);
    else {
        engine::Log::Warning("Unsupported collider type");
        return;
    }
    // The bounds are in world space but an offset is local to the target, so the centre is
    // converted first. The size above is copied as it is: bounds of 4 by 2 give a box of 4 by 2 or
    // a circle of radius 2.
    engine::Vec3 centre = target->transform()->InverseTransformPoint(b.center);
    target->SetOffset({centre.x, centre.y});
}

void HarvestTimeContainer::HandleMove(engine::Component* comp) {
    if (!engine::IsAlive(comp)) return;
    engine::Transform* t = comp->transform();
    if (storageParent && setPositionOnHandle) {
        // Older tweens on this transform would pull against the new move, so they end before any
        // new one is made, including the scale tween below.
        engine::Tweens::Kill(t);
        // The copy has no parent while it travels, so its local position is its world position.
        engine::Ref<engine::Transform> slot = storageParent;
        engine::Vec3 to = slot->position();
        // The callbacks run later, when basket, copy or slot may be gone, so they hold Refs and
        // test them before use.
        engine::Ref<HarvestTimeContainer> self(this);
        engine::Ref<engine::Component> moved(comp);
        auto settle = [self, moved, slot, to](bool exact) {
            if (!self || !moved) return;
            engine::Transform* mt = moved->transform();
            // The exact position is set before the parenting, while local and world positions
            // still agree.
            if (exact) mt->SetLocalPosition(to);
            if (slot) mt->SetParent(slot.get(), true);
            self->onHandleTweenCompletion.Invoke();
        };
        auto layer = [self, moved] { if (self && moved) self->SetSortingLayer(moved.get()); };
        if (!animate) {
            t->SetLocalPosition(to);
        } else if (animationType == RyxBase::GameUtils::Scripts::AnimationType::Linear) {
            // A slide changes the layer on arrival, while a jump changes it as it sets off.
            engine::Sequence::Create()
                .Append(engine::DoLocalMove(t, to, animDuration))
                .AppendCallback([settle, layer] { settle(false); layer(); })
                .SetTarget(t);
        } else {
            engine::Sequence::Create()
                .InsertCallback(0, layer)
                .Insert(0, engine::DoLocalJump(t, to, jumpHeight, 1, animDuration))
                .AppendCallback([settle] { settle(true); })
                .SetDelay(animDuration / 2)
                .SetTarget(t);
        }
    }
    if (setScaleOnHandle) engine::DoScale(t, childLocalScale, scalingDuration).SetTarget(t);
    // Fires as the journey is set up; arrival is reported by onHandleTweenCompletion.
    onHandleInteraction.Invoke(t);
}

} // namespace HarvestTimeGame::Scripts
