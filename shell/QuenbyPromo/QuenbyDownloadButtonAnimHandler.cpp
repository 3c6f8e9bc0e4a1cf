/*
 * Builds an endless four-second cycle, two of rest and two of punch, assembled while paused so it
 * plays only when complete. Destroying the component pauses it.
 */
#include "shell/QuenbyPromo/QuenbyDownloadButtonAnimHandler.h"

#include "engine/tween/TransformTweens.h"

void QuenbyDownloadButtonAnimHandler::Start() {
    sequence_ = engine::Sequence::Create();
    sequence_.Pause();
    sequence_.AppendInterval(2.f).Append(engine::DoPunchScale(transform(), {0.2f, 0.2f, 0.2f}, 2.f, 3, 1.f));
    sequence_.SetLoops(-1).SetTarget(this);
    sequence_.Play();
}

void QuenbyDownloadButtonAnimHandler::OnDestroy() { sequence_.Pause(); }
