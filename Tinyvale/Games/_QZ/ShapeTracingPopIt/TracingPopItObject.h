/*
 * Declares the component that links a shape's tracing game with the pop-it it turns into.
 * BuildShape sets the public references, the game handler listens to onAllPopped and then calls
 * Initialize, and from there the tracing events drive it.
 */
#pragma once
#include <functional>
#include <memory>

#include "RyxBase/Core/GameTemplates/Tracing/TracingGameManager.h"
#include "Tinyvale/Games/PopIt/Common/PopItObjectHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace _QZ::Games::ShapeTracingPopIt::Scripts {

// One shape of the tracing pop-it: an outline to trace with a finger, which then turns into a pop-it of
// the same shape.
class TracingPopItObject : public engine::Component {
public:
    engine::Ref<RyxBase::Core::GameTemplates::Tracing::TracingGameManager> tracingGame;
    engine::Ref<PopItGames::Common::Scripts::PopItObjectHandler> popItObject;
    engine::BindableEvent<> onAllPopped;
    engine::Ref<engine::Transform> tutorialStartTransform, tutorialEndTransform;
    // The growth is added to each axis of the scale, not multiplied. The time is for one
    // direction, so the full pulse takes one second.
    static constexpr float kPulseGrow = 0.15f, kPulseSeconds = 0.5f;

    void Initialize(std::function<void()> onPopCallBack, std::function<void()> onTraceComplete,
                    std::shared_ptr<engine::AudioClip> traceSound);
    void OnTraceComplete();
    void OnTraceStart(std::function<void()> action);
    void OnAllPopped() { onAllPopped.Invoke(); }
    engine::AudioSource* traceSoundSource() const { return _traceSoundSource.get(); }
    bool pulsing() const { return pulsing_; }

private:
    void PlayTraceSound();
    // Stays null until Initialize finds an AudioSource on the tracing game's object.
    engine::Ref<engine::AudioSource> _traceSoundSource;
    // True from the end of the trace until the pulse is over, the same span in which touch is
    // blocked.
    bool pulsing_ = false;
};

} // namespace _QZ::Games::ShapeTracingPopIt::Scripts
