/*
 * Gives sorting components their behaviour: a basket finds its animator and answers where, how
 * turned and how large a sorted object should end up, and an object swaps its picture. Missing
 * references fall back to plain defaults.
 */
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/SortingParts.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace PhysicsSorting::Common::Scripts {

void ContainerHandler::Awake() {
    if (!_animator) _animator = GetComponentInChildren<engine::Animator>();
}

engine::Vec3 ContainerHandler::GetDropPosition() const { return _dropTransform ? _dropTransform->position() : transform()->position(); }

engine::Vec3 ContainerHandler::GetDropRotation() const {
    engine::Vec3 e = _dropTransform ? _dropTransform->eulerAngles() : engine::Vec3{};
    // fmod keeps the sign of its input, so adding 360 and wrapping again turns negatives round:
    // -90 becomes 270, and 360 becomes 0.
    auto wrap = [](float a) { return std::fmod(std::fmod(a, 360.f) + 360.f, 360.f); };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

engine::Vec2 ContainerHandler::GetDropScale() const {
    engine::Vec3 s = _dropTransform ? _dropTransform->localScale() : engine::Vec3{1, 1, 1};
    return {s.x, s.y};
}

void ContainerHandler::Vibrate() {
    if (_animator) _animator->SetTrigger(kVibrateTrigger);
}

void ObjectPreferences::SetSprite(int index) {
    // An index outside the list leaves the current picture as it is.
    if (spriteList.empty() || index < 0 || index >= static_cast<int>(spriteList.size())) return;
    if (auto* r = GetComponentInChildren<engine::SpriteRenderer>()) r->sprite = spriteList[static_cast<size_t>(index)];
}

} // namespace PhysicsSorting::Common::Scripts
