/*
 * Takes one shape through its two stages. Initialize connects the pop-it and the tracing game to
 * the caller's callbacks, puts the brush at the start of the first stroke and ties the looping
 * trace sound to the finger. When the trace is done, OnTraceComplete hides the tracing half, shows
 * the pop-it and pulses it with touch blocked. Popping it all then raises onAllPopped, which the
 * game handler waits for.
 */
#include "Tinyvale/Games/_QZ/ShapeTracingPopIt/TracingPopItObject.h"

#include "RyxBase/TraceCurve/GeometryContainer.h"
#include "RyxBase/TraceCurve/TracePainter.h"
#include "RyxBase/TraceCurve/TraceInput.h"
#include "Tinyvale/Games/Common/AppTouch.h"
#include "Tinyvale/Games/_QZ/ShapeTracingPopIt/ShapeTracingPopItGameHandler.h"
#include "core/PrefsHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace _QZ::Games::ShapeTracingPopIt::Scripts {

// Call once per shape: the event listeners add up on a second call. Without a tracing game only
// the pop-it is connected, and the tutorial is not asked for either.
void TracingPopItObject::Initialize(std::function<void()> onPopCallBack, std::function<void()> onTraceComplete,
                                    std::shared_ptr<engine::AudioClip> traceSound) {
    if (auto* pop = popItObject.get()) {
        engine::Ref<TracingPopItObject> self(this);
        pop->onCompletePopping.AddListener([self] {
            if (self) self->OnAllPopped();
        });
        pop->onPopAction = std::move(onPopCallBack);
    }
    auto* tracing = tracingGame.get();
    if (!tracing) return;
    if (tracing->transform()->childCount() > 0)
        if (auto* input = tracing->transform()->GetChild(0)->GetComponent<TraceCurve::TraceInput>()) {
            auto* painter = input->TracePainter.get();
            auto* container = input->GeometryContainer.get();
            if (painter && painter->BrushObject && container && !container->Objects.empty() && container->Objects.front()) {
                auto* first = container->Objects.front().get();
                // Start is local to the container while the brush is placed in world space, so it
                // is converted first. The brush keeps its own z, which holds it in front of the
                // picture.
                engine::Vec3 start = container->transform()->TransformPoint(first->Start);
                start.z = painter->BrushObject->position().z;
                painter->BrushObject->SetPosition(start);
            }
        }
    tracing->OnTraceComplete.AddListener(std::move(onTraceComplete));
    if (auto* source = tracing->GetComponent<engine::AudioSource>()) {
        _traceSoundSource = engine::Ref<engine::AudioSource>(source);
        source->SetClip(std::move(traceSound));
        source->SetLoop(true);
        engine::Ref<TracingPopItObject> self(this);
        auto play = [self] {
            if (self) self->PlayTraceSound();
        };
        // Lifting the finger and completing the trace both silence the loop, which would otherwise
        // not end by itself.
        auto stop = [self] {
            if (self && self->_traceSoundSource) self->_traceSoundSource->Stop();
        };
        tracing->OnTraceStart.AddListener(play);
        tracing->OnPointerDown.AddListener(play);
        tracing->OnPointerUp.AddListener(stop);
        tracing->OnTraceComplete.AddListener(stop);
    }
    // The first shape to get here takes the tutorial, and clearing the flag at once keeps the
    // following ones from repeating it.
    if (auto* game = ShapeTracingPopItGameHandler::Instance(); game && game->toPlayTutorial()) {
        game->StartTutorial(this);
        game->ClearTutorial();
    }
}

void TracingPopItObject::PlayTraceSound() {
    // The hum follows the sounds switch like every other game sound.
    auto* source = _traceSoundSource.get();
    if (!source || !KidsAppPlugin::PrefsHandler::GetStatus(KidsAppPlugin::PrefsAttribute::SoundsStatus)) return;
    if (source->isPlaying()) return; // each stroke of a figure starts again; the hum goes on
    source->Play();
}

void TracingPopItObject::OnTraceStart(std::function<void()> action) {
    if (auto* tracing = tracingGame.get()) tracing->OnTraceStart.AddListener(std::move(action));
}

void TracingPopItObject::OnTraceComplete() {
    auto* pop = popItObject.get();
    // Leaves before anything is hidden or blocked, so the tracing half stays on screen.
    if (!pop) {
        engine::Log::Error("no popit object found, please pass an popit object to CTDHandler");
        return;
    }
    // Touch stays blocked for the whole pulse so that no bubble is popped while the pop-it changes
    // size. The completion callback below lifts the block.
    Tinyvale::Games::BlockAppTouch(this, true);
    pulsing_ = true;
    if (auto* tracing = tracingGame.get()) tracing->gameObject()->SetActive(false);
    pop->gameObject()->SetActive(true);
    engine::Vec3 s = pop->transform()->localScale();
    engine::Ref<TracingPopItObject> self(this);
    // Two yoyo loops are one trip out and one back, so the scale ends where it began: from 1 to
    // 1.15 in half a second, then back to 1 in another half.
    engine::DoScale(pop->transform(), s + engine::Vec3{kPulseGrow, kPulseGrow, kPulseGrow}, kPulseSeconds)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([self] {
            if (!self) return;
            self->pulsing_ = false;
            Tinyvale::Games::BlockAppTouch(self.get(), false);
        });
}

} // namespace _QZ::Games::ShapeTracingPopIt::Scripts
