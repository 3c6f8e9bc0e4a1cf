#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

namespace RyxBase::Core::Scripts {

// An event that templates bind and other events raise.
class ImplicitEvent : public engine::Component {
public:
    void Invoke() { event.Invoke(); }
    engine::BindableEvent<>& Event() { return event; }

protected:
    engine::BindableEvent<> event;
};

// The same event raised `delayInSeconds` of game time after each call of delay().
class DelayedEvent : public ImplicitEvent {
public:
    float delayInSeconds = 0;

    void delay();

private:
    engine::Routine Raise(float seconds);
};

} // namespace RyxBase::Core::Scripts
