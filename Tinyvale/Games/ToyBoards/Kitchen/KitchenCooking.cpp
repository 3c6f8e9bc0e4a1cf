/*
 * Runs the carried-food toys: a drop handler takes the food, stops it being carried, and a chain
 * of tweens and coroutines cooks it and then removes or returns it. The barbecue and the pan share
 * one trick, fading out the food's own sprite so that its first child's cooked sprite shows. The
 * barbecue makes new food from a template, while the vegetable grill and the pan reuse the same
 * objects. Later steps run after the handler has returned, so they hold Refs and test them before
 * use.
 */
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenCooking.h"

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/ToyBoards/Farm/FarmCarryToys.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace ToyBoards;
using RyxBase::GameUtils::Scripts::Container;
using RyxBase::GameUtils::Scripts::Basic::Draggable;

namespace {

engine::SpriteRenderer* Own(engine::GameObject* go) { return go ? go->GetComponent<engine::SpriteRenderer>() : nullptr; }
// The cooked picture is the renderer of the first child. The result is null for a null object, one
// without children, or a first child without a renderer, so callers test it.
engine::SpriteRenderer* Cooked(engine::GameObject* go) {
    if (!go || go->transform()->childCount() == 0) return nullptr;
    return go->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
}
void DefaultLayer(engine::SpriteRenderer* r) {
    if (r) r->SetSortingLayerName("Default");
}
// The getter and setter test the Ref on every call, so a missing renderer reads as alpha 0 and is
// not written to. The tween's target is the renderer, not the transform whose tweens the drop
// handlers kill.
engine::Tween FadeTo(engine::SpriteRenderer* r, float alpha, float seconds) {
    engine::Ref<engine::SpriteRenderer> ref(r);
    return engine::DoFade([ref] { return ref ? ref->color.a : 0.f; }, [ref](float a) { if (ref) ref->color.a = a; }, alpha, seconds)
        .SetTarget(r);
}
int Children(const engine::Ref<engine::GameObject>& go) { return go ? go->transform()->childCount() : 0; }
void Accept(const engine::Ref<engine::GameObject>& go, bool value) {
    if (auto* c = go ? go->GetComponent<Container>() : nullptr) c->SetAcceptObjects(value);
}

} // namespace

// Barbecue.

void BarbecueHandler::Start() { LoadFood(); }

// Only empty plates are filled, so repeated calls add no second food. It runs at the start and
// again half a second after each drop, when the plate the food left has no child.
void BarbecueHandler::LoadFood() {
    for (engine::GameObject* plate : {PlatePoint_1.get(), PlatePoint_2.get()})
        if (plate && plate->transform()->childCount() == 0) MakeFood(plate);
    CheckGrill();
}

void BarbecueHandler::MakeFood(engine::GameObject* plate) {
    if (FoodSprites.empty()) return;
    engine::GameObject* food = engine::Instantiate(FoodTemplate, plate->transform());
    if (!food) {
        engine::Log::Warning("BarbecueHandler: no food template '" + FoodTemplate + "'");
        return;
    }
    food->transform()->SetLocalPosition({0, 0, 0});
    // One index picks from both lists, so the raw and roasted sprites must be in the same order.
    // If the roasted list is shorter, the child keeps the sprite it has from the template.
    const int k = engine::Random::Range(0, static_cast<int>(FoodSprites.size()));
    const auto& raw = FoodSprites[static_cast<size_t>(k)];
    if (auto* r = Own(food)) r->sprite = raw;
    if (auto* c = Cooked(food); c && k < static_cast<int>(RoastedFoodSprites.size()))
        c->sprite = RoastedFoodSprites[static_cast<size_t>(k)];
    // The cooked picture takes the lower number so that the raw one covers it until it fades.
    // Starting from 4, the first food gets 5 for cooked and 6 for raw, the second 7 and 8.
    if (auto* c = Cooked(food)) c->sortingOrder = ++FoodSortingOrder;
    if (auto* r = Own(food)) r->sortingOrder = ++FoodSortingOrder;
    if (raw && raw->name.find("kabab") != std::string::npos) food->transform()->SetLocalEulerAngles({0, 0, kKababAngle});
    // The food starts at zero width and height and pops up to 0.9 in half a second.
    food->transform()->SetLocalScale({0, 0, 1});
    engine::DoScale(food->transform(), {0.9f, 0.9f, 1}, 0.5f);
    if (auto* d = food->GetComponent<Draggable>()) {
        engine::Ref<BarbecueHandler> self(this);
        engine::Ref<engine::GameObject> f(food);
        d->onCorrectHandledEvent.AddListener(d, [self, f] {
            engine::Log::Debug("in onCorrectHandledEvent " + (f ? f->name : std::string()));
            if (self && f) self->OnCurrectDragged(f.get());
        });
    }
}

// Full means exactly one child on each point. An unset point counts 0 children, so such a grill
// keeps accepting.
void BarbecueHandler::CheckGrill() {
    bool full = Children(BarbecuePoint_1) == 1 && Children(BarbecuePoint_2) == 1;
    Accept(BarbecueContaner, !full);
}

void BarbecueHandler::OnCurrectDragged(engine::GameObject* obj) {
    if (!obj) return;
    engine::Transform* t = obj->transform();
    // Both checks run in turn. On an empty grill the food is parented to point 1, then at once to
    // point 2, and stays there; the next food finds only point 1 free and takes that.
    if (BarbecuePoint_1 && Children(BarbecuePoint_1) == 0) t->SetParent(BarbecuePoint_1->transform(), true);
    if (BarbecuePoint_2 && Children(BarbecuePoint_2) == 0) t->SetParent(BarbecuePoint_2->transform(), true);
    // Full at once, not only when the plate refills: a third food dropped in between is refused.
    CheckGrill();
    t->SetLocalScale({0.8f, 0.8f, 1});
    DefaultLayer(Own(obj));
    DefaultLayer(Cooked(obj));
    SetCarriable(obj, false);
    // The half-second growth from MakeFood may still be running on this transform. Killing it
    // keeps it from overwriting the 0.8 scale, and it must come before the new move is started.
    engine::Tweens::Kill(t);
    engine::DoLocalMove(t, {0, 0, 0}, 0.2f);
    engine::Ref<BarbecueHandler> self(this);
    engine::Ref<engine::GameObject> food(obj);
    if (auto* raw = Own(obj))
        FadeTo(raw, 0, 5).OnComplete([self, food] {
            if (self && food) self->StartCoroutine(self->Remove(food));
        });
    ToyBoards::PlaySound(Fry);
    Invoke([self] { if (self) self->LoadFood(); }, 0.5f);
}

// The Ref is taken by value, so the coroutine keeps its own copy across the wait. Counted from the
// drop, 5 seconds of fading, 1 of waiting and 0.5 of shrinking make about 6.5 seconds on the
// grill.
engine::Routine BarbecueHandler::Remove(engine::Ref<engine::GameObject> obj) {
    co_await engine::WaitForSeconds(1);
    if (!obj) co_return;
    engine::Ref<BarbecueHandler> self(this);
    engine::DoScale(obj->transform(), {0, 0, 1}, 0.5f).OnComplete([self, obj] {
        if (obj) engine::Destroy(obj.get());
        if (self) self->CheckGrill();
    });
}

// Vegetable grill.

void VegControl::Start() { ObjPosition = transform()->position(); }

void VegGrillHandler::SetAccepting(bool value) { Accept(CurrectDraggedContainer, value); }

// The vegetable moves in two legs, first to the container and then to the next free place. The
// container refuses drops until the second leg ends, so Counter cannot be claimed by two
// vegetables in flight. The early return on an empty list also protects the modulo below from
// dividing by zero.
void VegGrillHandler::OnCurrectDrag(engine::GameObject* Obj) {
    if (!Obj || ObjectList.empty()) return;
    SetAccepting(false);
    ToyBoards::PlaySound(VegGrillDrop);
    engine::Transform* t = Obj->transform();
    engine::Tweens::Kill(t);
    engine::DoScale(t, {1, 1, 1}, 0.2f);
    engine::Vec3 via = CurrectDraggedContainer ? CurrectDraggedContainer->transform()->position() : t->position();
    engine::Ref<VegGrillHandler> self(this);
    engine::Ref<engine::GameObject> veg(Obj);
    engine::DoMove(t, {via.x, via.y, t->position().z}, 0.2f).OnComplete([self, veg] {
        if (!self || !veg) return;
        // The index is fixed here and captured, since Counter moves on before the next drop. With
        // four places, Counter 0 to 3 gives places 0 to 3.
        const size_t i = static_cast<size_t>(self->Counter) % self->ObjectList.size();
        engine::Vec3 to = self->ObjectList[i] ? self->ObjectList[i]->transform()->position() : veg->transform()->position();
        engine::DoMove(veg->transform(), {to.x, to.y, veg->transform()->position().z}, 0.3f).OnComplete([self, veg, i] {
            if (!self || !veg) return;
            // The vegetable itself does not stay on the grill: it is hidden and sent back to its
            // starting position, while the place shows a copy of its sprite. Reset later only has
            // to make it visible again.
            veg->SetActive(false);
            PutOnDefaultLayer(veg.get());
            if (auto* c = veg->GetComponent<VegControl>()) veg->transform()->SetPosition(c->ObjPosition);
            if (auto* place = Own(self->ObjectList[i].get())) {
                place->sprite = Own(veg.get()) ? Own(veg.get())->sprite : nullptr;
                place->SetEnabled(true);
            }
            ++self->Counter;
            self->SetAccepting(true);
            if (self->Counter >= static_cast<int>(self->ObjectList.size())) {
                self->Counter = 0;
                self->StartCoroutine(self->Reset());
            }
        });
    });
}

engine::Routine VegGrillHandler::Reset() {
    co_await engine::WaitForSeconds(3);
    for (const auto& place : ObjectList)
        if (place) engine::DoScale(place->transform(), {0, 0, 1}, 0.2f);
    // This wait is longer than the 0.2 second shrink, so the tween is over before the scale is set
    // back to 1.
    co_await engine::WaitForSeconds(0.3f);
    for (const auto& place : ObjectList) {
        if (!place) continue;
        place->transform()->SetLocalScale({1, 1, 1});
        // The place is hidden through its renderer, at full scale, ready for the next drop to give
        // it a sprite and enable it.
        if (auto* r = Own(place.get())) r->SetEnabled(false);
    }
    for (const auto& veg : DragObjectList) {
        if (!veg) continue;
        veg->transform()->SetLocalScale({0, 0, 1});
        veg->SetActive(true);
        SetCarriable(veg.get(), false);
        engine::Ref<engine::GameObject> v = veg;
        // Carrying is allowed only once the growth ends, so a drag cannot start on a half-grown
        // vegetable.
        engine::DoScale(veg->transform(), {1.2f, 1.2f, 1}, 0.2f).OnComplete([v] { SetCarriable(v.get(), true); });
    }
}

// Frying pan.

void FryingHandler::OnCurrectDrop(engine::GameObject* obj) {
    if (!obj) return;
    ToyBoards::PlaySound(Drop);
    ToyBoards::PlaySound(Frying);
    DefaultLayer(Own(obj));
    DefaultLayer(Cooked(obj));
    SetCarriable(obj, false);
    engine::Transform* t = obj->transform();
    // The scale before growing is kept, because FryAndReturn has to restore it. A food at 0.8
    // swells to 1.2 over two seconds and later returns to 0.8.
    const engine::Vec3 s = t->localScale();
    engine::DoScale(t, s * 1.5f, 2);
    engine::Ref<FryingHandler> self(this);
    engine::Ref<engine::GameObject> food(obj);
    // Both branches below continue here: after the 5 second fade, or immediately when there is no
    // raw renderer to fade.
    auto next = [self, food, s] {
        if (self && food) self->StartCoroutine(self->FryAndReturn(food, s));
    };
    if (auto* raw = Own(obj)) FadeTo(raw, 0, 5).OnComplete(next);
    else next();
}

engine::Routine FryingHandler::FryAndReturn(engine::Ref<engine::GameObject> obj, engine::Vec3 scale) {
    co_await engine::WaitForSeconds(1);
    if (!obj) co_return;
    engine::DoScale(obj->transform(), {0, 0, 1}, 0.5f);
    co_await engine::WaitForSeconds(2);
    if (!obj) co_return;
    auto* fry = obj->GetComponent<FryAnimation>();
    if (fry) {
        // The looping tweens must stop before the position is set, or they would go on moving the
        // food. The saved position is local, so it fits only under the parent the food had when it
        // was recorded.
        fry->StopFryAnimation();
        obj->transform()->SetLocalPosition(fry->ObjectOriginalPosition);
    }
    obj->transform()->SetLocalEulerAngles({0, 0, 0});
    // Making the raw sprite opaque again undoes the fade, so the returned food looks uncooked and
    // can be fried again.
    if (auto* raw = Own(obj.get())) raw->color.a = 1;
    engine::Ref<engine::GameObject> food = obj;
    engine::DoScale(obj->transform(), scale, 0.5f);
    SetCarriable(food.get(), true);
}

void FryAnimation::Start() { ObjectOriginalPosition = transform()->localPosition(); }

void FryAnimation::MoveFryUpDown() {
    // A loop count of -1 repeats without end, and Yoyo plays each second pass backwards, so the
    // food bobs until StopFryAnimation kills the tween.
    moveTween = engine::DoMoveY(transform(), transform()->position().y + moveDistance, moveDuration)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetEase(engine::Ease::InOutSine);
}

void FryAnimation::RotateFry() {
    rotateTween = engine::DoRotate(transform(), {0, 0, 360}, rotationDuration, engine::RotateMode::FastBeyond360)
                      .SetLoops(-1, engine::LoopType::Incremental)
                      .SetEase(engine::Ease::Linear);
}

// Either tween may never have been started, hence the checks before each kill.
void FryAnimation::StopFryAnimation() {
    if (moveTween.IsActive()) moveTween.Kill();
    if (rotateTween.IsActive()) rotateTween.Kill();
}

// Cheese grater.

void CheezHandler::OnTriggerEnter2D(engine::Collider2D* other) {
    // The cheese is recognised by its exact object name, so renaming that object would silence the
    // grater.
    if (!other || other->gameObject()->name != "cheeseCube") return;
    ToyBoards::PlaySound(CheeseGraterSound);
    Play(_animator.get(), cheesAnim);
}
