#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class GameObject;
}

// The drag base two games build on: reports begin, move and end of a drag with the pointer's screen
// position (x, y, 0).
class DragDropHandler : public engine::Component,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IEndDragHandler {
public:
    using DragCallback = std::function<void(engine::GameObject*, engine::Vec3)>;
    DragCallback OnStart;
    DragCallback OnDragUpdate;
    DragCallback OnComplete;

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
};
