#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

namespace RyxCore3d {

// A click reporter that can insist on a quick tap: with a time limit, only a release within that many
// seconds of the press counts.
class ClickHandler : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IPointerClickHandler {
public:
    // Seconds; 0 or less means no limit.
    float MaxClickTime = 0;
    engine::BindableEvent<> ClickEvent;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    bool CopyFieldsFrom(const engine::Component& other) override;
    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<ClickHandler>(); }

private:
    float _clickStartTime = 0;
};

} // namespace RyxCore3d
