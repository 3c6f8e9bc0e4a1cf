#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
}

// A mandala point toggle: when on, sets the number of points and lights its background yellow.
class PointSelectionToggleHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _backgroundImg;
    // Only the very first pick after the app starts is silent (it is the set-up's, not the child's).
    static inline bool _isFirstTime = true;

    void SetNumber(int num);
    int number() const { return _num; }

private:
    void OnValueChanged(bool value);
    int _num = 0;
};
