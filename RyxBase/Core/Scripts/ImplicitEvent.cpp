/*
 * Starts a separate routine for each delay() call, so overlapping calls each raise the event.
 */
#include "RyxBase/Core/Scripts/ImplicitEvent.h"

namespace RyxBase::Core::Scripts {

void DelayedEvent::delay() { StartCoroutine(Raise(delayInSeconds)); }

engine::Routine DelayedEvent::Raise(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    event.Invoke();
}

} // namespace RyxBase::Core::Scripts
