#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
namespace ui {
class RectTransform;
}
} // namespace engine
class SelectionScreenHandler;

// A background layer of the selection panel that drifts with the strip's scrolling.
class TrueParallax : public engine::Component {
public:
    // Template data.
    float speed = 30; // hundredths of the content's movement
    engine::Ref<SelectionScreenHandler> farmScreen;
    engine::Ref<engine::ui::RectTransform> parentTransform; // optional: its anchored position is added, scaled

    engine::Ref<engine::Transform> content;
    engine::Ref<SelectionScreenHandler> screenHandler;

    void Start() override;
    void Update() override;

private:
    engine::Vec3 originalPos{};
    bool started_ = false;
};
