/*
 * Turns the mouse or first finger into a press, drag and release, and shows effects in world space
 * for them. Update reads the input; Begin decides whether a press is accepted and sets isHolded,
 * which the drag and release steps require. dragEffectObject links the steps: Begin creates the
 * trail, moves carry it along, and release schedules its destruction.
 */
#include "core/TouchScreenEffects.h"

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

using engine::Input;
using engine::TouchPhase;

engine::Vec2 TouchScreenEffects::ToWorld(engine::Vec2 screen) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return screen;
    const engine::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}

void TouchScreenEffects::Update() {
    // The mouse is read as the pointer it is (a desktop has no touch 0); touches take the first finger.
    const bool hasTouch = Input::touchCount() > 0;
    const engine::Touch touch = hasTouch ? Input::GetTouch(0) : engine::Touch{};
    const engine::Vec3 mouse = Input::mousePosition();
    const engine::Vec2 mousePos{mouse.x, mouse.y};

    // One press per frame: when a press arrives as both mouse and touch, the mouse wins and the
    // effects are not shown twice.
    if (Input::GetMouseButtonDown(0)) Begin(mousePos);
    else if (hasTouch && touch.phase == TouchPhase::Began) Begin(touch.position);

    // The press frame is left out, since Begin has already placed the trail there.
    const bool mouseHeld = Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0);
    if (isHolded && (mouseHeld || (hasTouch && touch.phase == TouchPhase::Moved))) {
        dragUpdatePos = ToWorld(mouseHeld ? mousePos : touch.position);
        if (dragEffectObject) dragEffectObject->transform()->SetPosition({dragUpdatePos.x, dragUpdatePos.y, 0});
    }

    const bool touchEnded = hasTouch && (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled);
    if (isHolded && (Input::GetMouseButtonUp(0) || touchEnded)) {
        isHolded = false;
        dragEndPos = ToWorld(Input::GetMouseButtonUp(0) ? mousePos : touch.position);
        if (dragEffectObject) {
            engine::Destroy(dragEffectObject.get(), dragEffectDestroyTime);
            // Let go at once although the object lingers for dragEffectDestroyTime, so a new press
            // cannot move the old trail.
            dragEffectObject = nullptr;
        }
    }
}

void TouchScreenEffects::Begin(engine::Vec2 screen) {
    const engine::Vec2 world = ToWorld(screen);
    // Only the press is tested against the layers; a drag that leaves the collider goes on.
    if (!engine::Physics2D::OverlapPoint(world, effectLayerMask)) return;
    isHolded = true;
    dragStartPos = world;
    dragUpdatePos = world;
    if (_canShowTapEffect) ShowTapEffect(world);
    if (_canShowDragEffect) ShowDragEffect(world);
}

void TouchScreenEffects::ShowTapEffect(engine::Vec2 world) {
    if (tapEffectTemplate.empty()) return;
    engine::GameObject* fx = engine::Instantiate(tapEffectTemplate, tapEffectParent.get());
    if (!fx) return;
    fx->transform()->SetPosition({world.x, world.y, 0});
    engine::Destroy(fx, tapEffectDestroyTime);
}

void TouchScreenEffects::ShowDragEffect(engine::Vec2 world) {
    if (dragEffectTemplate.empty()) return;
    // A press during a hold, such as one from a second input source, would otherwise leave the
    // earlier trail behind.
    if (dragEffectObject) engine::Destroy(dragEffectObject.get(), dragEffectDestroyTime);
    engine::GameObject* trail = engine::Instantiate(dragEffectTemplate, dragEffectParent.get());
    if (!trail) return;
    trail->transform()->SetPosition({world.x, world.y, 0});
    dragEffectObject = trail;
}

bool TouchScreenEffects::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const TouchScreenEffects*>(&other);
    if (!o) return false;
    // Settings only: the hold, the drag positions and the live trail stay this instance's own.
    tapEffectTemplate = o->tapEffectTemplate, tapEffectDestroyTime = o->tapEffectDestroyTime, tapEffectParent = o->tapEffectParent;
    dragEffectTemplate = o->dragEffectTemplate, dragEffectDestroyTime = o->dragEffectDestroyTime;
    dragEffectParent = o->dragEffectParent, effectLayerMask = o->effectLayerMask;
    _canShowTapEffect = o->_canShowTapEffect, _canShowDragEffect = o->_canShowDragEffect;
    return true;
}
