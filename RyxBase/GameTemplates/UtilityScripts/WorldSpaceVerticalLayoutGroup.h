#pragma once
#include "engine/core/Component.h"

namespace RyxBase::GameTemplates::UtilityScripts {

// Keeps its children in a column centred on itself, first child lowest, re-laid whenever their count changes.
class WorldSpaceVerticalLayoutGroup : public engine::Component {
public:
    float _itemSize = 1; // template data: the vertical pitch

    void Update() override;
    void AlignItems();

private:
    int _childCount = 0;
};

} // namespace RyxBase::GameTemplates::UtilityScripts
