#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

// A dress item's button that can also be dragged: its picture follows the finger, and a drop on the
// character's collider (the object named "Character") presses the button.
class DressButton : public engine::Component,
                    public engine::ui::IBeginDragHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IEndDragHandler {
public:
    static constexpr const char* kDropTargetName = "Character";

    engine::BindableEvent<> onBeginDrag, onEndDrag;

    void Start() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

    // The same in world points.
    void BeginDragAt(engine::Vec2 world);
    void DragTo(engine::Vec2 world);
    void EndDragAt(engine::Vec2 world);

    // True when some collider at that world point belongs to an object named "Character".
    static bool IsOverCharacter(engine::Vec2 world);

    engine::ui::Button* button() const { return _button.get(); }
    engine::ui::Image* image() const { return _image.get(); }
    bool dragging() const { return dragging_; }

private:
    void FindParts();
    static engine::Vec2 WorldPoint(const engine::ui::PointerEventData& e);

    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Image> _image;
    bool dragging_ = false;
};
