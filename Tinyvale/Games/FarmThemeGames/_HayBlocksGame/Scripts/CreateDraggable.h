#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace HayBlocksGame::Scripts {

// A tray item: a press makes a new block of its kind under the finger, a drag moves it cell by cell, and
// the release drops it onto the field, or shakes it away where it cannot go.
class CreateDraggable : public engine::Component,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IDropHandler,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IEndDragHandler,
                        public engine::ui::IPointerUpHandler {
public:
    // Template data.
    std::string template_; // the block this item makes
    engine::Ref<engine::ui::Image> imageComponent;
    float duration = 0.5f;
    float strength = 0.5f;
    float randomness = 10;
    int vibrato = 1;

    engine::Ref<engine::GameObject> InstantiatedObject;
    bool _isDragging = false;
    engine::Vec3 Offset{};
    int _counter = 0;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnDrop(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData&) override {}
    void OnEndDrag(engine::ui::PointerEventData&) override {}

    // Drops the block being made, or refuses it; once per press.
    void CheckAndDrop();
    void RemoveTheBlock(engine::GameObject* obj);
    void SetObjectToCreate(const std::string& obj) { template_ = obj; }
    void SetImage(const std::shared_ptr<engine::Sprite>& sprite);

    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<CreateDraggable>(); }

private:
    void Release();
};

// The whole-number point nearest to v on x and y (a half goes to the even number), z 0.
engine::Vec3 SnapToCells(engine::Vec3 v);

} // namespace HayBlocksGame::Scripts
