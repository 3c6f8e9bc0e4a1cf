#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
namespace ui {
class RectTransform;
}
} // namespace engine

class UIDragHandler;

// A drop target for UIDragHandler items: takes those whose tag equals its own and sends the
// others back.
class UIDropZone : public engine::Component {
public:
    std::string matchTag;
    bool acceptObjects = true;
    engine::Ref<engine::Transform> containerParent;
    engine::BindableEvent<UIDragHandler*> onCorrectDrop;
    engine::BindableEvent<UIDragHandler*> onIncorrectDrop;
    engine::BindableEvent<> OnHoverEnterEvent;
    engine::BindableEvent<> OnHoverStayEvent;
    engine::BindableEvent<> OnHoverExitEvent;

    engine::ui::RectTransform* Rect() const;
    void HandleDrop(UIDragHandler* dragged);
    // True when this zone would take the item; starts its hover.
    bool OnHandlingHoverObject(UIDragHandler* dragged);
    UIDragHandler* hoveringDrag() const { return _hoveringDrag.get(); }

    // The enabled zones, oldest first.
    static std::vector<UIDropZone*> ActiveZones();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Ref<UIDragHandler> _hoveringDrag;
};

// Screen pixels into a UI rect's own space, and whether the point falls inside the rect.
engine::Vec2 UiScreenToLocal(const engine::ui::RectTransform* rect, engine::Vec2 screen);
bool UiRectContainsScreenPoint(const engine::ui::RectTransform* rect, engine::Vec2 screen);
