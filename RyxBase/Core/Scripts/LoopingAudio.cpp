/*
 * Plays a clip on an audio source that is created on first use, and fades its volume with tweens
 * tied to that source. The public methods all reach it through Source(). Both play methods kill
 * running fades first, then return without starting playback if the sound setting is off.
 */
#include "RyxBase/Core/Scripts/LoopingAudio.h"

#include "core/PrefsHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace RyxBase::Core::Scripts {

namespace {
// The Ref lets a fade outlive its source without touching it, and SetTarget is what lets
// Tweens::Kill find the fade.
engine::Tween FadeVolume(engine::AudioSource* s, float to, float duration) {
    engine::Ref<engine::AudioSource> ref(s);
    return engine::Tweens::To([ref] { return ref ? ref->volume() : 0.f; },
                              [ref](float v) { if (ref) ref->SetVolume(v); }, to, duration)
        .SetTarget(s);
}
} // namespace

engine::AudioSource* LoopingAudio::Source() {
    // Loop and clip are set only on a source created here; one assigned beforehand keeps its own.
    if (!audioSource) {
        auto* s = gameObject()->AddComponent<engine::AudioSource>();
        s->SetLoop(true);
        s->SetClip(audioClip);
        audioSource = s;
    }
    return audioSource.get();
}

void LoopingAudio::PlaySound() {
    auto* s = Source();
    // Drops a pending StopSound fade, whose OnComplete would otherwise stop the new playback.
    engine::Tweens::Kill(s);
    if (!KidsAppPlugin::PrefsHandler::GetStatus(KidsAppPlugin::PrefsAttribute::SoundsStatus)) return;
    s->SetVolume(0);
    s->SetPitch(1);
    s->Play();
    FadeVolume(s, 0.8f, 0.5f);
}

void LoopingAudio::PlaySoundWithVariation() {
    auto* s = Source();
    engine::Tweens::Kill(s);
    if (!KidsAppPlugin::PrefsHandler::GetStatus(KidsAppPlugin::PrefsAttribute::SoundsStatus)) return;
    s->SetVolume(engine::Random::Range(1.f - AudioVariationMultiplier, 1.f));
    // With a multiplier of 0.35, pitch falls between 0.65 and 1.35, and the volume above between
    // 0.65 and 1.
    s->SetPitch(engine::Random::Range(1.f - AudioVariationMultiplier, 1.f + AudioVariationMultiplier));
    s->Play();
}

void LoopingAudio::StopSound() {
    auto* s = Source();
    engine::Ref<engine::AudioSource> ref(s);
    FadeVolume(s, 0.f, 0.5f).OnComplete([ref] { if (ref) ref->Stop(); });
}

void LoopingAudio::ChangeClip(std::shared_ptr<engine::AudioClip> clip) {
    auto* s = Source();
    // Read before the swap, so that a silent source stays silent.
    bool playing = s->isPlaying();
    s->SetClip(std::move(clip));
    if (playing) s->Play();
}

} // namespace RyxBase::Core::Scripts
