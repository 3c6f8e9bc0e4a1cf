/*
 * Turns pointer events on a crop into a tap or a drag and sends a copy to the basket, while the
 * crop itself stays on its plant scaled to zero. A press counts as a tap until OnBeginDrag makes
 * it a drag, and OnPointerUp finishes either one. _picked refuses new presses while the crop is
 * away. An accepted pick enters the handler's regrow and picked queues; a refused copy ends in its
 * spare queue.
 */
#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/Scripts/CollectingObject.h"

#include <vector>

#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/Scripts/CollectingGameHandler.h"
#include "Tinyvale/Games/FarmThemeGames/_HarvestTimeGame/Scripts/HarvestTimeContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

using HarvestTimeGame::Scripts::CollectingGameHandler;
using HarvestTimeGame::Scripts::HarvestTimeContainer;
using RyxBase::GameUtils::Scripts::Basic::Draggable;

namespace {
constexpr float kShrinkSeconds = 0.5f;
// A refused copy wobbles once before it slides back (the draggable's own shake).
constexpr float kWobbleSeconds = 0.5f;
} // namespace

void CollectingObject::Start() {
    _camera = engine::Camera::main();
    _instantiatedObject = nullptr;
    _renderer = GetComponentInChildren<engine::SpriteRenderer>();
    // Regrowth and a refused drop return to this scale, so it is read before a pick can shrink the
    // crop: OnPointerDown refuses presses until _started is set.
    InitialScale = transform()->localScale();
    OnBeginDragEvent.AddListener(this, [this] { PickedState(); });
    _started = true;
}

void CollectingObject::Initialize(const std::string& objectToCreate, int queueIndex, const std::string& objectTag,
                                  std::function<void()> onPointerDown) {
    templateName = objectToCreate;
    index = queueIndex;
    tagToCompare = objectTag;
    if (onPointerDown) OnPointerDownEvent.AddListener(this, std::move(onPointerDown));
}

void CollectingObject::OnPointerDown(engine::ui::PointerEventData&) {
    // A crop already on its way (shrinking, carried, waiting to regrow) sends nothing more.
    _pressed = !_picked && _started;
    if (!_pressed) return;
    _wasTap = true;
    // A copy appears here, and a refused one returns here.
    _startPosition = transform()->position();
    OnPointerDownEvent.Invoke();
}

engine::GameObject* CollectingObject::GetTheSpareObject() {
    auto* handler = CollectingGameHandler::Instance();
    engine::GameObject* spare = handler ? handler->GetObjectFromSpareQueue(index) : nullptr;
    if (!spare) return nullptr;
    if (auto* r = spare->GetComponentInChildren<engine::SpriteRenderer>(true)) r->SetSortingLayerName(_initialSoringLayer);
    spare->SetActive(true);
    return spare;
}

// A spare may still carry the parent, rotation or tweens of its last use, so new and reused copies
// go through the same reset. Scale is left to the caller: 1 for a drag, 0 for a tap.
engine::GameObject* CollectingObject::MakeCopy() {
    engine::GameObject* copy = GetTheSpareObject();
    if (!copy) {
        copy = engine::Instantiate(templateName);
        if (!copy) {
            engine::Log::Warning("HarvestTime: no crop template '" + templateName + "'");
            return nullptr;
        }
        _renderer = copy->GetComponentInChildren<engine::SpriteRenderer>(true);
        if (_renderer) _initialSoringLayer = _renderer->sortingLayerName();
    }
    engine::Transform* t = copy->transform();
    engine::Tweens::Kill(t);
    t->SetParent(nullptr, true);
    t->SetPosition(_startPosition);
    t->SetRotation(engine::Quat::Identity());
    // The copy is moved by the crop and the basket, never picked up on its own.
    if (auto* d = copy->GetComponent<Draggable>()) d->SetIsDraggable(false);
    return copy;
}

void CollectingObject::OnBeginDrag(engine::ui::PointerEventData&) {
    if (!_pressed) return;
    _wasTap = false;
    _isDragging = true;
    engine::GameObject* copy = MakeCopy();
    _instantiatedObject = copy;
    if (copy) copy->transform()->SetLocalScale({1, 1, 1});
    OnBeginDragEvent.Invoke();
}

void CollectingObject::OnDrag(engine::ui::PointerEventData& e) {
    if (!_pressed || _wasTap || !_isDragging || !_instantiatedObject) return;
    engine::Camera* camera = _camera ? _camera.get() : engine::Camera::main();
    engine::Vec3 p = Draggable::ScreenToWorld(camera, e.position);
    // z is pinned to 0, so the copy stays in the game's plane whatever depth the conversion gives.
    _instantiatedObject->transform()->SetPosition({p.x, p.y, 0});
    OnDragEvent.Invoke();
}

void CollectingObject::OnEndDrag(engine::ui::PointerEventData&) {
    _isDragging = false;
    OnEndDragEvent.Invoke();
}

void CollectingObject::OnPointerUp(engine::ui::PointerEventData&) {
    if (!_pressed) return;
    _pressed = false;
    if (_wasTap) {
        _wasTap = false;
        engine::GameObject* copy = MakeCopy();
        // Nothing has changed yet at this point, so without a copy the crop stays on its plant and
        // can be pressed again.
        if (!copy) return;
        _instantiatedObject = copy;
        copy->transform()->SetLocalScale({0, 0, 0});
        // The order counts: TappedState moves the copy to the current drop point, the tap
        // listeners then find it there, and AddToPickedQueue switches the basket to the next
        // point.
        TappedState();
        OnTapEvent.Invoke();
        if (auto* handler = CollectingGameHandler::Instance()) handler->AddToPickedQueue(copy);
        return;
    }
    // A listener may destroy this crop, so the reference is tested before the object is used
    // again.
    engine::Ref<CollectingObject> self(this);
    OnPointerUpEvent.Invoke();
    if (self) OnPointerUpDropAction();
}

void CollectingObject::TappedState() {
    _picked = true;
    engine::Transform* t = transform();
    engine::Tweens::Kill(t);
    engine::DoScale(t, 0.f, kShrinkSeconds).SetEase(engine::Ease::InBack).SetTarget(t);
    if (auto* handler = CollectingGameHandler::Instance()) {
        handler->MoveTheObjectToContainer(_instantiatedObject.get());
        handler->AddToReGrowQueue(this);
    }
}

// Hides the crop at once, as the carried copy takes its place. It is not queued for regrowth here
// because the drop can still be refused.
void CollectingObject::PickedState() {
    _picked = true;
    engine::Tweens::Kill(transform());
    transform()->SetLocalScale({0, 0, 0});
}

void CollectingObject::ReGrowState() {
    engine::Transform* t = transform();
    engine::Tweens::Kill(t);
    engine::DoScale(t, InitialScale, kShrinkSeconds).SetTarget(t);
    _picked = false;
}

// Decides by overlap, not by pointer position: the first collider touching the copy whose parent
// object has a HarvestTimeContainer is taken. The container is not looked for on the collider's
// own object. No such hit, or a different tag, counts as a refusal.
void CollectingObject::OnPointerUpDropAction() {
    if (!_instantiatedObject || _wasTap) return;
    _detectedContainer = nullptr;
    auto* draggable = _instantiatedObject->GetComponent<Draggable>();
    if (!draggable) return;
    if (engine::Collider2D* mine = draggable->GetInteractionCollider()) {
        std::vector<engine::Collider2D*> hits;
        engine::Physics2D::OverlapCollider(*mine, ContactFilter(), hits);
        for (engine::Collider2D* c : hits) {
            engine::Transform* parent = c ? c->transform()->parent() : nullptr;
            if (!parent) continue;
            if (auto* basket = parent->gameObject()->GetComponent<HarvestTimeContainer>()) {
                _detectedContainer = basket;
                break;
            }
        }
    }
    auto* basket = dynamic_cast<HarvestTimeContainer*>(_detectedContainer.get());
    auto* handler = CollectingGameHandler::Instance();
    if (basket && handler && basket->tagToCompare == tagToCompare) {
        engine::GameObject* copy = _instantiatedObject.get();
        // The move comes before AddToPickedQueue, which turns storageParent to the next drop
        // point.
        basket->HandleMove(draggable);
        handler->AddToReGrowQueue(this);
        handler->AddToPickedQueue(copy);
        return;
    }
    draggable->SetInitialPos(_startPosition);
    WrongDropState(draggable);
    draggable->onIncorrectHandledEvent.Invoke();
    if (handler) handler->OnIncorrectHandled();
}

// With a copy, the crop comes back only after the wobble and the slide, 0.5 + 0.5 = 1 second with
// the copy template's settings. _picked stays true until then, so the crop cannot be pressed in
// between.
void CollectingObject::WrongDropState(Draggable* draggable) {
    if (!_instantiatedObject) {
        transform()->SetLocalScale(InitialScale);
        _picked = false;
        return;
    }
    if (!draggable) return;
    engine::Ref<CollectingObject> self(this);
    engine::Ref<engine::GameObject> copy(_instantiatedObject.get());
    engine::Tweens::DelayedCall(kWobbleSeconds + draggable->resetDuration, [self, copy] {
        if (!self) return;
        if (copy) {
            engine::Tweens::Kill(copy->transform());
            copy->SetActive(false);
        }
        engine::Tweens::Kill(self->transform());
        self->transform()->SetLocalScale(self->InitialScale);
        self->_picked = false;
        // The copy may have been destroyed during the wait; AddToSpareQueue ignores null.
        if (auto* handler = CollectingGameHandler::Instance()) handler->AddToSpareQueue(self->index, copy.get());
        // Another crop of this kind may take the spare from now on, so this one must let go of it.
        if (self->_instantiatedObject.get() == copy.get()) self->_instantiatedObject = nullptr;
        if (self->_renderer) self->_renderer->SetSortingLayerName(self->_initialSoringLayer);
    }).SetUpdate(true).SetTarget(this);
}
