#pragma once

namespace RyxBase::GameUtils::Scripts::Basic {
class Draggable;
}

namespace RyxBase::GameUtils::Scripts {

class Container;

// A pluggable behaviour on a draggable's object: hears of its press, of its hovering over matching
// containers, and of its release (with the accepting container or null).
class IHoverAction {
public:
    virtual ~IHoverAction() = default;
    virtual void OnPointerDown(Basic::Draggable* draggable) = 0;
    virtual void OnDrag(Basic::Draggable* draggable, Container* container) = 0;
    virtual void OnPointerUp(Basic::Draggable* draggable, Container* container) = 0;
};

} // namespace RyxBase::GameUtils::Scripts
