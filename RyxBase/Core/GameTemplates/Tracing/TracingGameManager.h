#pragma once
#include "RyxBase/TraceCurve/TraceInput.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace RyxBase::Core::GameTemplates::Tracing {

// Turns the trace input's events into the bindable events a tracing game hooks.
class TracingGameManager : public engine::Component {
public:
    engine::Ref<TraceCurve::TraceInput> _traceInput;
    engine::BindableEvent<> OnTraceStart;
    engine::BindableEvent<> OnTraceComplete;
    engine::BindableEvent<> OnPointerDown;
    engine::BindableEvent<> OnPointerUp;

    // Bound to the brush object's own press and release.
    void BrushObject_OnPointerDown();
    void BrushObject_OnPointerUp();

    void OnEnable() override { Subscribe(); }
    // Fields set after the component was added in code are picked up here.
    void Start() override { Subscribe(); }
    void OnDisable() override;

private:
    void Subscribe();
    bool _isFirstClick = true;
    engine::Ref<TraceCurve::TraceInput> subscribed_;
    int startId_ = 0, cancelId_ = 0, completeId_ = 0;
};

} // namespace RyxBase::Core::GameTemplates::Tracing
