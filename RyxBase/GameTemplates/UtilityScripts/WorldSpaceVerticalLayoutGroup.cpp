/*
 * Compares the child count with the last one laid out on each update and rebuilds the column when
 * they differ, so reordering alone needs a direct AlignItems call.
 */
#include "RyxBase/GameTemplates/UtilityScripts/WorldSpaceVerticalLayoutGroup.h"

#include "engine/core/Transform.h"

namespace RyxBase::GameTemplates::UtilityScripts {

void WorldSpaceVerticalLayoutGroup::Update() {
    if (transform()->childCount() != _childCount) AlignItems();
}

void WorldSpaceVerticalLayoutGroup::AlignItems() {
    _childCount = transform()->childCount();
    const float n = static_cast<float>(_childCount);
    // Three children with a pitch of 2 land at y = -2, 0 and 2.
    for (int i = 0; i < _childCount; ++i)
        transform()->GetChild(i)->SetLocalPosition({0, _itemSize * static_cast<float>(i) - _itemSize * (n - 1) * 0.5f, 0});
}

} // namespace RyxBase::GameTemplates::UtilityScripts
