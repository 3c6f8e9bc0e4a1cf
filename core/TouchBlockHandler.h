#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace KidsAppPlugin {

// A full-screen panel on top of the UI that swallows every touch reaching it while it is shown.
class TouchBlockHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> touchBlockPanel;

    void Start() override;
    void BlockTouch(bool value);
    // True while touches are being swallowed.
    bool IsTouchEnabled() const;
};

} // namespace KidsAppPlugin
