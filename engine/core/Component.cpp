/*
 * Handles a component's enabled state and ties its routines to it as their owner, leaving
 * activation to World and the running of routines to RoutineScheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name : empty;
}

bool Component::CompareTag(const std::string& tag) const { return gameObject_ && gameObject_->tag == tag; }

void Component::SetEnabled(bool value) {
    if (enabled_ == value || destroyed_) return;
    enabled_ = value;
    // The new flag is kept even when no hook is delivered now.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || inBatch_) return;
    if (value) World::Current().Activate(this);
    else if (enableCalled_) {
        // Cleared before the hook runs, so an OnDisable that toggles the component again does not
        // get a second call for the same enable.
        enableCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

Coroutine Component::StartCoroutine(Routine routine) { return RoutineScheduler::Start(std::move(routine), this); }

void Component::StopCoroutine(const Coroutine& routine) {
    auto s = routine.State();
    // A handle to another component's routine is ignored.
    if (s && s->owner == this) RoutineScheduler::Stop(s);
}

void Component::StopAllCoroutines() { RoutineScheduler::StopAllOf(this); }

namespace {
// Both parameters are taken by value so they live in the coroutine across the wait.
Routine InvokeAfter(std::function<void()> action, float delay) {
    co_await WaitForSeconds(delay);
    if (action) action();
}
} // namespace

void Component::Invoke(std::function<void()> action, float delay) { StartCoroutine(InvokeAfter(std::move(action), delay)); }

int Component::RunningRoutineCount() const { return static_cast<int>(routines_.size()); }

} // namespace engine
