/*
 * Holds the state and settings of the tracing game, one shape on screen at a time. BuildGame fills
 * the public fields before Start launches the first load. Being a singleton lets a shape reach the
 * handler through Instance() to ask for the tutorial.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class ParticleSystem;
}

namespace _QZ::Games::ShapeTracingPopIt::Scripts {

class TracingPopItObject;

// The shape-tracing pop-it: trace a shape's outline, pop the pop-it it becomes, and the next shape of a
// looping list follows.
class ShapeTracingPopItGameHandler : public NUX::GameUtils::SingletonBehaviour<ShapeTracingPopItGameHandler> {
public:
    // In seconds. A finished shape stays for 1.5, then the screen is empty for 1, so the next one
    // comes 2.5 after the last pop.
    static constexpr float kShownAfterDone = 1.5f, kGapBeforeNext = 1.f;

    std::shared_ptr<engine::AudioClip> popSound, tracingCompleteSound, popCompleteSound, tracingSound;
    // Parallel to tracingObjects: the same index gives a shape and its spoken name.
    std::vector<std::shared_ptr<engine::AudioClip>> shapeSounds;
    std::vector<std::string> tracingObjects;
    engine::Ref<engine::ParticleSystem> onPopCompleteParticle;
    engine::Ref<engine::Transform> spawnPosTransform;
    engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler> handTutorial;

    void Start() override;
    void PlayPopSound();
    void PlayTracingCompleteSound();
    void StartTutorial(TracingPopItObject* shape);
    void CheckAndStartTutorial(TracingPopItObject* shape);
    void OnPopComplete();
    bool toPlayTutorial() const { return _toPlayTutorial; }
    void ClearTutorial() { _toPlayTutorial = false; }

    TracingPopItObject* currentShape() const;
    int chosenGameIndex() const { return _chosenGameIndex; }
    int shapesShown() const { return shown_; }

private:
    engine::Routine LoadRoutine();
    // May equal the size of tracingObjects between loads; LoadRoutine wraps it before use.
    int _nextIndex = 0;
    engine::Ref<engine::GameObject> _currentGameObject;
    int _chosenGameIndex = 0;
    // True until the first shape has asked for the tutorial, so later shapes show no hand.
    bool _toPlayTutorial = true;
    int shown_ = 0;
    engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler> _miniGameAudio;
};

} // namespace _QZ::Games::ShapeTracingPopIt::Scripts
