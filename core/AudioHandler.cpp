#include "core/AudioHandler.h"

#include <algorithm>
#include <cmath>

#include "core/PrefsHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace KidsAppPlugin {

namespace {
// The tweening library's default curve, so fades feel like every other tween of the app.
float OutQuad(float t) { return t * (2.f - t); }
} // namespace

bool AudioHandler::SoundsOn() { return PrefsHandler::GetStatus(PrefsAttribute::SoundsStatus); }
bool AudioHandler::MusicOn() { return PrefsHandler::GetStatus(PrefsAttribute::MusicStatus); }

void AudioHandler::Awake() {
    if (auto* effects = _soundsAudioSource.get()) fadeInVoice_ = effects->gameObject()->AddComponent<engine::AudioSource>();
}

void AudioHandler::Start() {
    if (auto* bg = _bgAudioSource.get()) bg->SetVolume(DEFAULT_BG_VOLUME);
}

void AudioHandler::PlayBgMusic(float volume) {
    auto* bg = _bgAudioSource.get();
    if (!bg || !MusicOn()) return;
    bg->SetVolume(volume);
    bg->Play();
}

void AudioHandler::ChangeBgMusic(AudioClipPtr bgAudioClip, float volume) {
    auto* bg = _bgAudioSource.get();
    if (!bg) return;
    bg->Pause();
    bg->SetClip(std::move(bgAudioClip));
    if (!MusicOn()) return;
    bg->SetVolume(volume);
    bg->Play();
}

void AudioHandler::PauseBgMusic() {
    if (auto* bg = _bgAudioSource.get()) bg->Pause();
}

void AudioHandler::ResumeBgMusic() {
    if (auto* bg = _bgAudioSource.get()) bg->Play();
}

void AudioHandler::SetBgVolume(float volume) {
    if (auto* bg = _bgAudioSource.get()) bg->SetVolume(volume);
}

void AudioHandler::PauseSound() {
    if (auto* fx = _soundsAudioSource.get()) fx->Pause();
    if (auto* v = fadeInVoice_.get()) v->Pause();
}

void AudioHandler::UnpauseSound() {
    if (auto* fx = _soundsAudioSource.get()) fx->UnPause();
    if (auto* v = fadeInVoice_.get()) v->UnPause();
}

void AudioHandler::SetSoundSourceValues(float volume, float pitch, bool loop) {
    auto* fx = _soundsAudioSource.get();
    if (!fx) return;
    fx->SetVolume(volume);
    fx->SetPitch(pitch);
    fx->SetLoop(loop);
}

void AudioHandler::PlaySound() {
    auto* fx = _soundsAudioSource.get();
    if (!fx || !SoundsOn()) return;
    FinishFade();
    fx->Play();
}

void AudioHandler::PlaySound(AudioClipPtr clip) {
    auto* fx = _soundsAudioSource.get();
    if (!fx || !SoundsOn()) return;
    FinishFade();
    fx->SetVolume(1);
    fx->SetPitch(1);
    fx->PlayOneShot(clip);
}

void AudioHandler::PlaySound(AudioClipPtr clip, float volume, float pitch, bool loop) {
    auto* fx = _soundsAudioSource.get();
    if (!fx || !SoundsOn()) return;
    FinishFade();
    SetSoundSourceValues(volume, pitch, loop);
    fx->PlayOneShot(clip);
}

void AudioHandler::PlaySoundAt(AudioClipPtr clip, float time) {
    auto* fx = _soundsAudioSource.get();
    if (!fx || !SoundsOn()) return;
    FinishFade();
    fx->SetClip(std::move(clip));
    fx->SetTime(time);
    fx->Play();
    // Replaying the clip that was sounding starts it afresh, so seek once it runs.
    if (std::fabs(fx->time() - time) > 1e-3f) fx->SetTime(time);
}

void AudioHandler::PlaySound(AudioClipPtr clip, float fadeInDuration) {
    auto* fx = _soundsAudioSource.get();
    if (!fx || !SoundsOn()) return;
    FinishFade();
    SetEffectsVolume(0);
    if (auto* v = fadeInVoice_.get(); v && clip) {
        v->SetPitch(fx->pitch());
        v->SetLoop(false);
        v->SetClip(std::move(clip));
        v->SetTime(0);
        v->Play();
    }
    StartFade(FadeKind::In, fadeInDuration);
}

void AudioHandler::PlaySoundWithLoop(AudioClipPtr clip) {
    auto* fx = _soundsAudioSource.get();
    if (!fx || !SoundsOn()) return;
    FinishFade();
    fx->SetVolume(1);
    fx->SetPitch(1);
    fx->SetLoop(true);
    fx->SetClip(std::move(clip));
    fx->Play();
}

void AudioHandler::PlaySoundWithVariation(AudioClipPtr clip) {
    auto* fx = _soundsAudioSource.get();
    if (!fx || !SoundsOn()) return;
    engine::Log::Info("Play sound with variation called");
    FinishFade();
    fx->SetVolume(engine::Random::Range(1.f - AUDIO_VARIATION_MULTIPLIER, 1.f));
    fx->SetPitch(engine::Random::Range(1.f - AUDIO_VARIATION_MULTIPLIER, 1.f + AUDIO_VARIATION_MULTIPLIER));
    fx->PlayOneShot(clip);
}

void AudioHandler::StopSound() {
    if (!_soundsAudioSource || !SoundsOn()) return;
    FinishFade();
    StopEffects();
}

void AudioHandler::StopSound(float fadeDuration) {
    if (!_soundsAudioSource) return;
    FinishFade();
    StartFade(FadeKind::Out, fadeDuration);
}

void AudioHandler::SetSoundLoop(bool value) {
    if (auto* fx = _soundsAudioSource.get()) fx->SetLoop(value);
}

bool AudioHandler::IsSoundPlaying() const {
    auto* fx = _soundsAudioSource.get();
    auto* v = fadeInVoice_.get();
    return (fx && fx->isPlaying()) || (v && v->isPlaying());
}

void AudioHandler::ResetSoundsAudioHandler() {
    auto* fx = _soundsAudioSource.get();
    if (!fx || !SoundsOn()) return;
    FinishFade();
    fx->SetVolume(1);
    fx->SetPitch(1);
    fx->SetLoop(false);
    fx->SetClip(nullptr);
}

void AudioHandler::SetEffectsVolume(float volume) {
    if (auto* fx = _soundsAudioSource.get()) fx->SetVolume(volume);
    if (auto* v = fadeInVoice_.get()) v->SetVolume(volume);
}

void AudioHandler::StopEffects() {
    if (auto* fx = _soundsAudioSource.get()) fx->Stop();
    if (auto* v = fadeInVoice_.get()) v->Stop();
}

void AudioHandler::FinishFade() {
    if (!fade_.IsRunning()) return;
    StopCoroutine(fade_);
    fade_ = {};
    FadeKind kind = fadeKind_;
    fadeKind_ = FadeKind::None;
    if (kind == FadeKind::Out) StopEffects();
    SetEffectsVolume(1);
}

void AudioHandler::StartFade(FadeKind kind, float duration) {
    auto* fx = _soundsAudioSource.get();
    if (!fx) return;
    fadeKind_ = kind;
    float from = fx->volume();
    fade_ = StartCoroutine(Fade(from, kind == FadeKind::In ? 1.f : 0.f, duration));
}

engine::Routine AudioHandler::Fade(float from, float to, float duration) {
    for (float t = 0; t < duration;) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        SetEffectsVolume(from + (to - from) * OutQuad(std::min(1.f, t / duration)));
    }
    SetEffectsVolume(to);
    if (fadeKind_ == FadeKind::Out) {
        StopEffects();
        SetEffectsVolume(1);
    }
    fadeKind_ = FadeKind::None;
}

} // namespace KidsAppPlugin
