/*
 * Derives the texture offset from the game clock instead of adding to it each frame, so no scroll
 * position has to be stored.
 */
#include "core/HydraulicBeltAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

void HydraulicBeltAnimator::Start() { _spriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void HydraulicBeltAnimator::Update() {
    auto* renderer = _spriteRenderer.get();
    if (!renderer) return;
    // At speed 0.5 and time 3 the offset is 1.5 widths.
    renderer->materialInstance().SetTextureOffset(MainTex, {engine::Time::time() * _moveSpeed, 0});
}

bool HydraulicBeltAnimator::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const HydraulicBeltAnimator*>(&other);
    if (!o) return false;
    _moveSpeed = o->_moveSpeed;
    return true;
}
