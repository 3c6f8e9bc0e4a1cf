#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Camera;
class GameObject;
class Sprite;
class SpriteRenderer;
namespace ui {
class Image;
}
} // namespace engine

namespace RyxBase::GameTemplates::DragAndDropStickersGame::Scripts {

class CreateTapAndDrag;

// A palette button: its sticker goes onto the page that is shown.
class StickerBookSpawnable : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _Image;
    engine::Ref<engine::GameObject> parent;
    std::vector<engine::Ref<engine::GameObject>> parents;
    engine::Ref<CreateTapAndDrag> _tapAndDrag;
    engine::Ref<engine::SpriteRenderer> _templateSprite;

    void Awake() override;
    void SetTemplateAndSprite(std::shared_ptr<engine::Sprite> icon, const std::vector<engine::Ref<engine::GameObject>>& backgrounds,
                              const std::string& stickerTemplate);
    void SetParent();
    void OnClick();
    void SetAnimatedState();
    void OnPointerUpSetParent();
    void OnStartDraggingSticker();
    void OnEndDraggingSticker();

    static int sortingorder() { return sortingorder_; }

private:
    static inline int sortingorder_ = 0;
};

// Makes a sticker from a palette button: a drag pulls a new one out under the finger, a tap drops
// one at a random spot on the page. Released too near the top (or off every page) it is gone again.
class CreateTapAndDrag : public engine::Component,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IEndDragHandler,
                         public engine::ui::IDropHandler {
public:
    static constexpr float MinX = 5, MaxX = -5;

    // Template data.
    std::string objectToCreate;
    std::string tagToCompare;
    engine::BindableEvent<> OnTapEvent, OnPointerDownEvent, OnDragEvent, OnBeginDragEvent, OnEndDragEvent, OnPointerUpEvent;

    // Run time.
    engine::Ref<engine::GameObject> CreatedObject;
    float maxAllowedY = 0;

    void Awake() override;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnDrop(engine::ui::PointerEventData&) override {}

    // The same steps in world points (depth 10), as the pointer callbacks take them.
    void PressAt(engine::Vec3 world);
    void BeginDragAt(engine::Vec3 world);
    void DragTo(engine::Vec3 world);
    void EndDrag();
    void ReleaseAt(engine::Vec3 world);

    bool IsAValidDropPosition(engine::Vec3 pointerWorld) const;
    void CheckAndHandlePlaceEvent();
    void CheckForCorrectHandleEvent();
    bool wasTap() const { return _wasTap; }

private:
    engine::Vec3 WorldPoint(const engine::ui::PointerEventData& e) const;

    bool _isDragging = false, _wasTap = false;
    engine::Vec3 _offset{};
    engine::ContactFilter2D filter_;
};

} // namespace RyxBase::GameTemplates::DragAndDropStickersGame::Scripts
