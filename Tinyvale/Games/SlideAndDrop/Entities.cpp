/*
 * Moves objects between slides, paths, ground and walls by handing them from one entity to the
 * next. HandleObject takes an object in, and SetParent records the holder in `interactor` and
 * moves the transform under it. A slide passes its penguin to an IOPath, which tweens it to the
 * start, carries it along in a coroutine and reports the end. The slide then calls OnReleased,
 * which starts the next hand-over. Entities may be used before their own Start has run, so several
 * HandleObject methods do the setup themselves when it is still missing.
 */
#include "Tinyvale/Games/SlideAndDrop/Entities.h"

#include <algorithm>

#include "Tinyvale/Games/SlideAndDrop/Penguin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/path/CurvePath.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"

namespace SlideAndDrop {

// Without a box nothing is written, so `top` and `bottom` keep the values the caller had. Either
// of them may be null when that edge is not wanted.
void SizeBox(engine::BoxCollider2D* box, float width, float height, float* top, float* bottom) {
    if (!box) return;
    box->SetSize({width, height});
    box->SetOffset({0, 0});
    // The edges from the box itself, so a scaled or moved entity reads where it really is.
    float y = box->transform()->position().y;
    // Width and height are in the box's local units, but the edges come out in world units. With
    // height 50, a y scale of 0.5 and the box at y = 2, half is 12.5 and the edges are 14.5 and
    // -10.5.
    float half = height * 0.5f * std::abs(box->transform()->lossyScale().y);
    if (top) *top = y + half;
    if (bottom) *bottom = y - half;
}

// --- entities ---------------------------------------------------------------------------------

void IEntity::OnChildAttached(IObject* child) {
    if (child) child->SetParent(this, nullptr);
}

void IEntity::OnChildRemoved(IObject* child) {
    if (child) child->SetParent(nullptr, nullptr);
}

void IObject::Start() {
    if (!home_) home_ = transform()->parent();
}

void IObject::SetParent(IEntity* parent, engine::Transform* parentTransform) {
    // The home must be noted before the first move to another parent. A hand-over can come before
    // Start, and Start would then take the holder for the home.
    if (!home_) home_ = transform()->parent();
    if (parent) {
        interactor = parent;
        transform()->SetParent(parentTransform ? parentTransform : parent->transform(), true);
    } else {
        interactor = {};
        transform()->SetParent(home_ ? home_.get() : nullptr, true);
    }
}

// --- path ---------------------------------------------------------------------------------------

bool IOPath::Carries(const IObject* o) const {
    // An object is listed from OnFinish on, so during the half-second move to the start the answer
    // is still false.
    return std::any_of(child.begin(), child.end(), [o](const engine::Ref<IObject>& c) { return c.get() == o; });
}

void IOPath::OnHandleInteractee(IObject* o) {
    if (!o || !curvePath) return;
    // The callback runs half a second later, when path or object may be gone, so it holds
    // references it can test instead of plain pointers.
    engine::Ref<IOPath> self(this);
    engine::Ref<IObject> target(o);
    engine::Vec3 start = curvePath->GetPointAtDistance(0);
    engine::DoMove(o->transform(), start, 0.5f).OnComplete([self, target] {
        if (self && target) self->OnFinish(target.get());
    });
}

void IOPath::OnFinish(IObject* o) {
    // One follow per object: a second hand-over restarts it from the top.
    Forget(o, true);
    // An object and its coroutine belong to the same index in `child` and `routine`. Both lists
    // grow here and shrink in Forget.
    child.emplace_back(o);
    routine.push_back(StartCoroutine(FollowPathFromStart(engine::Ref<IObject>(o))));
}

// Moves the object by distance, not by curve parameter, so its speed is even along the bends. At 6
// units a second and 60 frames a second a step is 0.1, and a path of 12 units takes about two
// seconds.
engine::Routine IOPath::FollowPathFromStart(engine::Ref<IObject> o) {
    float distance = 0;
    OnPathStarted.Invoke(o.get());
    float length = curvePath ? curvePath->length() : 0.f;
    while (o && curvePath && distance <= length) {
        o->transform()->SetPosition(curvePath->GetPointAtDistance(std::min(distance, length)));
        distance += engine::Time::deltaTime() * speedLimit;
        // The fraction is taken after the step, so the last report can be slightly above 1: 12.05
        // on a length of 12 gives 1.004.
        OnPathFollowing.Invoke(length > 0 ? distance / length : 1.f, o.get());
        co_await engine::NextFrame{};
    }
    // An object destroyed on the way ends the ride without OnPathCompleted. Its empty entry is
    // swept out by the next Forget.
    if (!o) co_return;
    // The loop can stop just short of the end, so the object is put exactly on the last point
    // before listeners hear of it.
    if (curvePath) o->transform()->SetPosition(curvePath->GetPointAtDistance(length));
    // A finished ride leaves the lists, so a later ride of the same object is the only one found.
    Forget(o.get(), false);
    OnPathCompleted.Invoke(o.get());
}

// Also drops entries whose object no longer exists. `stopRoutine` is false when the follow
// coroutine calls this about itself, as it still has to report the end. The index only advances
// when nothing was erased, since erasing moves the next entry into the same slot.
void IOPath::Forget(const IObject* o, bool stopRoutine) {
    for (size_t i = 0; i < child.size();) {
        if (child[i].get() == o || !child[i]) {
            if (stopRoutine && i < routine.size()) StopCoroutine(routine[i]);
            child.erase(child.begin() + static_cast<long>(i));
            if (i < routine.size()) routine.erase(routine.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void IOPath::OnChildRemoved(IObject* o) {
    if (!o) return;
    o->SetParent(nullptr, nullptr);
    engine::Tweens::Kill(o->transform());
    Forget(o, true);
}

// --- slide --------------------------------------------------------------------------------------

void Slide::Start() {
    IObject::Start();
    // Start can run twice, once early from HandleObject, and a second subscription would release
    // the penguin twice at the path's end.
    if (path && !subscribed_) {
        engine::Ref<Slide> self(this);
        path->OnPathCompleted.Add(this, [self](IObject* o) {
            if (self) self->SlideAndDrop(o);
        });
        subscribed_ = true;
    }
}

void Slide::HandleObject(IObject* interactee) {
    auto* penguin = dynamic_cast<DropHandler*>(interactee);
    if (!penguin) return;
    if (!subscribed_) Start(); // a penguin released on its first frame may come before the slide's own
    penguin->SetAnimation(slideType);
    // Attaching makes the slide the penguin's `interactor`, so a later press on the penguin
    // reaches Slide::OnChildRemoved and through it the path.
    OnChildAttached(penguin);
    if (path) path->OnHandleInteractee(penguin);
}

void Slide::OnChildRemoved(IObject* child) {
    if (path && child) path->OnChildRemoved(child);
    IObject::OnChildRemoved(child);
}

void Slide::SlideAndDrop(IObject* o) {
    if (!o) return;
    engine::Log::Info(o->gameObject()->name + " slid to the end of " + gameObject()->name);
    // The slide stays the holder until the next entity takes the penguin over. If nothing lies
    // under it, it remains attached here.
    o->OnReleased();
}

// --- ground and wall ------------------------------------------------------------------------------

void Ground::Start() {
    if (!oceanCollider) oceanCollider = GetComponent<engine::BoxCollider2D>();
    SizeBox(oceanCollider.get(), width, height, &oceanTop, &bottom);
    // With depth and height 50, scale 1 and the ground at z = 0, startZ is -50.1. An object at the
    // bottom edge gets -50.1 and one at the top edge -0.1, so both lie in front of the ground.
    startZ = transform()->position().z - depth - 0.1f;
}

float Ground::GetZOrder(float objectBottom) const {
    return DepthRule{startZ, depth, height, bottom}.ZFor(objectBottom);
}

void Ground::OnChildAttached(IObject* child) { IEntity::OnChildAttached(child); }

void Ground::HandleObject(IObject* interactee) {
    if (!interactee) return;
    // The depth rule needs `bottom` and `startZ`, which Start works out.
    if (!oceanCollider) Start();
    OnChildAttached(interactee);
    engine::Vec3 p = interactee->transform()->position();
    // x and y stay the same: the hop is only for show while z moves to its sorted depth.
    engine::DoJump(interactee->transform(), {p.x, p.y, GetZOrder(p.y)}, 0.15f, 1, 0.15f);
}

void Wall::Start() {
    if (!mainCollider) mainCollider = GetComponent<engine::BoxCollider2D>();
    SizeBox(mainCollider.get(), width, height, nullptr, &bottom);
}

void Wall::HandleObject(IObject* interactee) {
    if (!interactee) return;
    if (!mainCollider) Start();
    engine::Vec3 p = interactee->transform()->position();
    engine::Ref<IEntity> next = entity;
    engine::Ref<IObject> o(interactee);
    // The wall never becomes the holder; it passes the object on when the drop has landed. Killing
    // the tween before that, as a press on the penguin does, also keeps the hand-over from
    // happening. `next` is a copy, so the callback does not touch the wall.
    engine::DoJump(interactee->transform(), {p.x, bottom, p.z}, 0.15f, 1, 0.2f).OnComplete([next, o] {
        if (next && o) next->HandleObject(o.get());
    });
    engine::Log::Info("interacted with wall : " + gameObject()->name);
}

void SlideManager::HandleSlideInteraction(Slide* slide, DropHandler* penguin) {
    if (slide) slide->HandleObject(penguin);
}

} // namespace SlideAndDrop
