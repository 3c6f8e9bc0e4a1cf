#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Overrides the sizes layout groups read for its object; a negative value means "not set".
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

} // namespace engine::ui
