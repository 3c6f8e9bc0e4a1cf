/*
 * Runs the endless round of shapes: LoadRoutine clears the old shape, spawns the next and wires
 * its events, then ends. When the shape reports that all is popped, OnPopComplete plays the reward
 * and starts LoadRoutine again, so one routine serves one shape. _chosenGameIndex names the shape
 * on screen and picks its spoken name, while _nextIndex already points past it. Callbacks given to
 * a shape hold a checked reference, so they do nothing once the handler is gone.
 */
#include "Tinyvale/Games/_QZ/ShapeTracingPopIt/ShapeTracingPopItGameHandler.h"

#include "Tinyvale/Games/Common/AppTouch.h"
#include "Tinyvale/Games/_QZ/ShapeTracingPopIt/TracingPopItObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace _QZ::Games::ShapeTracingPopIt::Scripts {

using RyxBase::Core::Hand_Tutorial::Scripts::HandAnimation;
using RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialType;

void ShapeTracingPopItGameHandler::Start() {
    _miniGameAudio = engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler>(
        GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>());
    StartCoroutine(LoadRoutine());
}

TracingPopItObject* ShapeTracingPopItGameHandler::currentShape() const {
    return _currentGameObject ? _currentGameObject->GetComponent<TracingPopItObject>() : nullptr;
}

// The first run has no current shape and skips straight to the gap. If the list is empty or the
// template gives no object, the routine ends and no later shape follows by itself.
engine::Routine ShapeTracingPopItGameHandler::LoadRoutine() {
    if (_currentGameObject) {
        co_await engine::WaitForSeconds(kShownAfterDone);
        // The shape may have been destroyed during the wait, hence the second test.
        if (_currentGameObject) engine::Destroy(_currentGameObject.get());
        Tinyvale::Games::BlockAppTouch(false);
    }
    co_await engine::WaitForSeconds(kGapBeforeNext);
    if (tracingObjects.empty()) {
        engine::Log::Warning("shape-tracing pop-it: no shapes");
        co_return;
    }
    // Wraps here, not at the increment: with five shapes the index is 5 after the last one and
    // becomes 0 on the next load.
    _nextIndex %= static_cast<int>(tracingObjects.size());
    _chosenGameIndex = _nextIndex;
    auto* go = engine::Instantiate(tracingObjects[static_cast<size_t>(_chosenGameIndex)], transform());
    if (!go) co_return;
    if (auto* at = spawnPosTransform.get()) go->transform()->SetPosition(at->position());
    _currentGameObject = engine::Ref<engine::GameObject>(go);
    ++shown_;
    engine::Log::Info("shape-tracing pop-it: shape " + std::to_string(_chosenGameIndex) + " to trace");
    if (auto* shape = go->GetComponent<TracingPopItObject>()) {
        engine::Ref<ShapeTracingPopItGameHandler> self(this);
        shape->onAllPopped.AddListener([self] {
            if (self) self->OnPopComplete();
        });
        // Initialize may call back into StartTutorial on this handler, so the shape is in place
        // and recorded as current before this point.
        shape->Initialize(
            [self] {
                if (self) self->PlayPopSound();
            },
            [self] {
                if (self) self->PlayTracingCompleteSound();
            },
            tracingSound);
    }
    ++_nextIndex;
}

void ShapeTracingPopItGameHandler::PlayPopSound() {
    if (auto* a = _miniGameAudio.get()) a->PlaySoundWithVariation(popSound);
}

void ShapeTracingPopItGameHandler::PlayTracingCompleteSound() {
    auto* a = _miniGameAudio.get();
    if (!a) return;
    a->PlaySound(tracingCompleteSound);
    // The bounds test covers a sound list shorter than the shape list; such a shape gets the chime
    // without its name.
    if (_chosenGameIndex >= 0 && _chosenGameIndex < static_cast<int>(shapeSounds.size()))
        a->PlaySound(shapeSounds[static_cast<size_t>(_chosenGameIndex)]);
}

void ShapeTracingPopItGameHandler::StartTutorial(TracingPopItObject* shape) {
    if (!shape) return;
    HandAnimation hand;
    hand.handTutorialType = HandTutorialType::Drag;
    hand.fromPositionTransform = shape->tutorialStartTransform;
    hand.toPositionTransform = shape->tutorialEndTransform;
    if (auto* h = handTutorial.get()) h->PlayTutorial(hand);
    engine::Ref<ShapeTracingPopItGameHandler> self(this);
    // The hand goes away as soon as the player begins to trace.
    shape->OnTraceStart([self] {
        if (self && self->handTutorial) self->handTutorial->HideTutorial();
    });
}

void ShapeTracingPopItGameHandler::CheckAndStartTutorial(TracingPopItObject* shape) {
    if (!_toPlayTutorial) return;
    StartTutorial(shape);
    _toPlayTutorial = false;
}

void ShapeTracingPopItGameHandler::OnPopComplete() {
    engine::Log::Info("shape-tracing pop-it: shape " + std::to_string(_chosenGameIndex) + " popped");
    if (auto* a = _miniGameAudio.get()) a->PlaySound(popCompleteSound);
    // The routine waits kShownAfterDone before it destroys the shape, so the shape's position can
    // still be read for the particles below.
    StartCoroutine(LoadRoutine());
    if (auto* p = onPopCompleteParticle.get(); p && _currentGameObject) {
        p->transform()->SetPosition(_currentGameObject->transform()->position());
        p->Play();
    }
}

} // namespace _QZ::Games::ShapeTracingPopIt::Scripts
