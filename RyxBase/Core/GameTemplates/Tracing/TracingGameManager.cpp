/*
 * Re-raises the events of one trace input as the game's own. The first geometry start becomes
 * OnTraceStart and later ones OnPointerDown. Subscribe runs from both OnEnable and Start, and
 * OnDisable removes what it added.
 */
#include "RyxBase/Core/GameTemplates/Tracing/TracingGameManager.h"

namespace RyxBase::Core::GameTemplates::Tracing {

void TracingGameManager::BrushObject_OnPointerDown() {
    if (auto* in = _traceInput.get()) in->BreakRange = -1;
}

void TracingGameManager::BrushObject_OnPointerUp() {
    if (auto* in = _traceInput.get()) in->BreakRange = 0;
}

void TracingGameManager::Subscribe() {
    TraceCurve::TraceInput* in = _traceInput.get();
    // When OnEnable has already hooked this input, the call from Start returns here, so no handler
    // is added twice.
    if (!in || subscribed_.get() == in) return;
    subscribed_ = in;
    startId_ = in->OnGeometryStart.Add(this, [this](TraceCurve::Geometry*) {
        if (_isFirstClick) {
            _isFirstClick = false;
            OnTraceStart.Invoke();
        } else {
            OnPointerDown.Invoke();
        }
    });
    cancelId_ = in->OnGeometryCancel.Add(this, [this](TraceCurve::Geometry*) { OnPointerUp.Invoke(); });
    completeId_ = in->OnAllGeometryFinish.Add(this, [this](TraceCurve::Geometry*) { OnTraceComplete.Invoke(); });
}

void TracingGameManager::OnDisable() {
    // Uses the input that was hooked, since _traceInput may point to another one by now.
    if (TraceCurve::TraceInput* in = subscribed_.get()) {
        in->OnGeometryStart.Remove(startId_);
        in->OnGeometryCancel.Remove(cancelId_);
        in->OnAllGeometryFinish.Remove(completeId_);
    }
    subscribed_ = nullptr;
}

} // namespace RyxBase::Core::GameTemplates::Tracing
