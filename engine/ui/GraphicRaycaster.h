#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

// Hits the UI graphics of its canvas that catch raycasts, topmost (last drawn) first.
class GraphicRaycaster : public Component, public Raycaster {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) override;

private:
    bool registered_ = false;
};

} // namespace engine::ui
