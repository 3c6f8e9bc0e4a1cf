#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"

namespace RyxBase::Core::Scripts {

// Points the canvas on its object at the scene's current main camera.
class CanvasCameraSetter : public engine::Component {
public:
    bool updateCameraOnStart = true;

    void Awake() override;
    void Start() override;
    void UpdateCamera();

private:
    engine::Ref<engine::ui::Canvas> _canvas;
};

} // namespace RyxBase::Core::Scripts
