#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Camera;
}

namespace HayBlocksGame::Scripts {

class BlockMovementController;

// Moves a placed block, with every block resting on it, by touch; the release drops the stack where it
// fits or sends it back.
class BlockInputHandler : public engine::Component,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IDragHandler,
                          public engine::ui::IPointerUpHandler {
public:
    bool IsDragging = false;
    engine::Vec2 _offset{};
    engine::Ref<BlockMovementController> _blockMovement;
    bool _toStartFall = false;
    engine::Ref<engine::Camera> _camera;

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<BlockInputHandler>(); }

private:
    void Cache();
};

} // namespace HayBlocksGame::Scripts
