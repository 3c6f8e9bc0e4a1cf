/*
 * Turns a horizontal side, a vertical side and an offset into a world position at the edge of the
 * main camera's view. The overloads with arguments store them and end in the parameterless one,
 * which does the arithmetic and can be called again to reapply the stored settings. The sides are
 * measured from the world origin, so they match the screen while the camera is centred there.
 */
#include "RyxBase/GameTemplates/UtilityScripts/AnchorToSide.h"

#include "RyxBase/GameTemplates/UtilityScripts/AutoScale.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

namespace RyxBase::GameTemplates::UtilityScripts {

void AnchorToSide::Awake() {
    // A scaled object is anchored by its AutoScale once its size is known.
    if (!gameObject()->GetComponent<AutoScale>()) Anchor();
}

void AnchorToSide::Anchor(AnchorX x, AnchorY y, engine::Vec2 offset) {
    _anchorX = x;
    _anchorY = y;
    _offset = offset;
    _useBoxColliderForOffset = false;
    Anchor();
}

void AnchorToSide::Anchor(AnchorX x, AnchorY y, engine::Vec2 offset, engine::BoxCollider2D* box) {
    _anchorX = x;
    _anchorY = y;
    _offset = offset;
    _boxCollider = box;
    _useBoxColliderForOffset = true;
    Anchor();
}

void AnchorToSide::Anchor() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        engine::Log::Warning("AnchorToSide: no main camera; " + gameObject()->name + " stays where it is");
        return;
    }
    const float h = cam->orthographicSize;
    // With an orthographic size of 5 and an aspect of 1.5, halfW is 7.5; Left with an offset of
    // 0.5 and a box half-width of 1 gives x = -7.5 + 0.5 + 1 = -6.
    const float halfW = h * cam->aspect();
    engine::Vec2 e{};
    // Without a box, e stays zero and the pivot itself lands on the side.
    if (_useBoxColliderForOffset && _boxCollider) {
        engine::Vec3 ext = _boxCollider->bounds().extents;
        e = {ext.x, ext.y};
    }
    float x = 0, y = 0;
    switch (_anchorX) {
    case AnchorX::Left: x = -halfW + _offset.x + e.x; break;
    case AnchorX::Center: x = _offset.x; break;
    case AnchorX::Right: x = halfW + _offset.x - e.x; break;
    default:
        engine::Log::Error("AnchorToSide: anchorX out of range on " + gameObject()->name);
        // Leaving before SetPosition keeps the object where it was.
        return;
    }
    switch (_anchorY) {
    case AnchorY::Top: y = h + _offset.y - e.y; break;
    case AnchorY::Middle: y = _offset.y; break;
    case AnchorY::Bottom: y = -h + _offset.y + e.y; break;
    default:
        engine::Log::Error("AnchorToSide: anchorY out of range on " + gameObject()->name);
        return;
    }
    transform()->SetPosition({x, y, transform()->position().z});
}

} // namespace RyxBase::GameTemplates::UtilityScripts
