/*
 * Assembles the building blocks of a toy: child objects, pictures, colliders, bodies, animators,
 * and the tap and drag handlers. Each helper creates an object or adds a component, sets it up and
 * returns it, so a caller can go on adjusting it; the two that only hook up a callback return
 * nothing. Dragging is split over three helpers: Carriable makes the moving piece, DropTarget the
 * place that receives it, both given a tag to compare, and WhenTaken adds the reaction to a
 * correct drop.
 */
#include "Tinyvale/Games/ToyBoards/Common/ToyParts.h"

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardArt.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardGame.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace ToyBoards::Parts {

using RyxBase::GameUtils::Scripts::Container;
using RyxBase::GameUtils::Scripts::Basic::Draggable;

engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vec2 local) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({local.x, local.y, 0});
    return go;
}

engine::SpriteRenderer* Picture(const std::string& name, engine::Transform* parent, const std::string& sprite,
                                engine::Vec2 local, float height, int order) {
    return BusyBoard::Common::Scripts::BoardArt::Picture(name, parent, sprite, local, height, order);
}

engine::BoxCollider2D* Box(engine::GameObject* go, engine::Vec2 size, engine::Vec2 offset, bool trigger) {
    auto* c = go->AddComponent<engine::BoxCollider2D>();
    c->SetSize(size);
    c->SetOffset(offset);
    c->SetIsTrigger(trigger);
    return c;
}

engine::CircleCollider2D* Round(engine::GameObject* go, float radius, bool trigger) {
    auto* c = go->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    return c;
}

// A kinematic body is not pushed by gravity or forces, so the object stays where code or a clip
// puts it.
engine::Rigidbody2D* Kinematic(engine::GameObject* go) {
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    return body;
}

// The short empty "Rest" state goes in ahead of the given clips, so the controller has a state
// that animates nothing even when the list is empty.
engine::Animator* Animate(engine::GameObject* go, std::initializer_list<std::shared_ptr<engine::AnimationClip>> clips) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = go->name;
    controller->AddState(engine::MakeEmptyClip("Rest", 0.1f));
    for (const auto& clip : clips) controller->AddState(clip);
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(controller);
    return animator;
}

engine::GameObject* HintHand(engine::Transform* parent, engine::Vec2 local) {
    auto* hand = Child("Hand", parent, local);
    Picture("Art", hand->transform(), "Hand_Pointer", {}, 1.1f, 60);
    // The clip finds its target by the child name "Art", so the two must stay the same. It moves
    // the picture and not the hand itself, which keeps the position given in local. The y value
    // runs from -0.05 down to -0.3 at 0.45 s and back to -0.05 at 0.9 s, so repeats join without a
    // jump.
    auto point = engine::KeyframeClip("Point", 0.9f, true).MoveAxis("Art", "y", {{0, -0.05f}, {0.45f, -0.3f}, {0.9f, -0.05f}}).Build();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "Hand";
    controller->AddState(point);
    hand->AddComponent<engine::Animator>()->SetController(controller);
    return hand;
}

// The action is moved into the handler and lives as long as it does, so whatever it captures by
// reference must last as long too. The pointer data is dropped.
void OnTap(engine::GameObject* go, std::function<void()> action) {
    auto* game = go->AddComponent<BusyBoardGame>();
    game->OnPointerDownAction = [action = std::move(action)](engine::ui::PointerEventData&) { action(); };
}

Draggable* Carriable(engine::GameObject* go, const std::string& tag, bool reports) {
    auto* d = go->AddComponent<Draggable>();
    d->tagToCompare = tag;
    d->onIncorrectHandle = RyxBase::GameUtils::Scripts::Basic::ObjectResetType::ResetPosition;
    d->resetDuration = 0.4f;
    d->dragDelay = 0.2f;
    d->shouldScale = true;
    d->draggingScale = 1.1f;
    d->scalingDuration = 0.15f;
    d->setSortingOrder = true;
    d->sortingOrder = 40;
    // Without reports the piece drags just the same, but pressing it fires no board event.
    if (!reports) return d;
    engine::Ref<engine::GameObject> self(go);
    d->onPointerDownEvent.AddListener(d, [self] {
        if (self) BusyBoard::Common::Scripts::FireBoardEvent(self->transform());
    });
    return d;
}

Container* DropTarget(engine::GameObject* go, const std::string& tag) {
    auto* c = go->AddComponent<Container>();
    c->tagToCompare = tag;
    return c;
}

// A null d is ignored. The Ref is tested when the event fires, not when the listener is added, so
// taken is not called for an object that has gone by then.
void WhenTaken(Draggable* d, std::function<void(engine::GameObject*)> taken) {
    if (!d) return;
    engine::Ref<engine::GameObject> self(d->gameObject());
    d->onCorrectHandledEvent.AddListener(d, [self, taken = std::move(taken)] {
        if (self) taken(self.get());
    });
}

} // namespace ToyBoards::Parts
