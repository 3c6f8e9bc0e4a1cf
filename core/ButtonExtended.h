#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

// A button with an immediate click event and an optional press pop before its normal click.
class ButtonExtended : public engine::ui::Button {
public:
    engine::BindableEvent<> m_OnClickImmediate;
    bool m_animatePopEffect = false;

    void OnPointerClick(engine::ui::PointerEventData& e) override;
};

namespace engine {
class GameObject;
}

// A button a child taps in the menus: the click sounds and the press pops at once, and its action
// runs when the pop is over.
ButtonExtended* AddChildButton(engine::GameObject* go);

// A toggle that pops when pressed and flips once the pop is over.
class ToggleExtended : public engine::ui::Toggle {
public:
    engine::BindableEvent<> m_OnClickImmediate;
    bool m_animatePopEffect = true;

    void OnPointerClick(engine::ui::PointerEventData& e) override;
};
