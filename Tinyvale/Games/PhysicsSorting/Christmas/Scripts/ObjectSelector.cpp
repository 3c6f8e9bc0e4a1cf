/*
 * Shows one of an object's looks and answers for that look's collider and renderer, so
 * SelectObject has to run before the getters return anything but null, unless a look was preset.
 */
#include "Tinyvale/Games/PhysicsSorting/Christmas/Scripts/ObjectSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Tinyvale::Games::PhysicsSorting::Christmas::Scripts {

void ObjectSelector::SelectObject(int index) {
    if (_objectsList.empty()) return;
    if (index < 0 || index >= static_cast<int>(_objectsList.size())) {
        engine::Log::Warning("ObjectSelector: no look " + std::to_string(index) + "; the first one is used");
        index = 0;
    }
    // Every look is switched off first, so choosing again never leaves two showing.
    for (auto& o : _objectsList)
        if (o) o->SetActive(false);
    _selectedObject = _objectsList[static_cast<size_t>(index)];
    if (_selectedObject) _selectedObject->SetActive(true);
}

engine::Collider2D* ObjectSelector::GetCollider() const {
    return _selectedObject ? _selectedObject->GetComponent<engine::Collider2D>() : nullptr;
}

engine::SpriteRenderer* ObjectSelector::GetSpriteRenderer() const {
    // The renderer may sit on a child of the look, whereas the collider is expected on the look
    // itself.
    return _selectedObject ? _selectedObject->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
}

} // namespace Tinyvale::Games::PhysicsSorting::Christmas::Scripts
