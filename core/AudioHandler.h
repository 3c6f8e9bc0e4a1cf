#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace KidsAppPlugin {

using AudioClipPtr = std::shared_ptr<engine::AudioClip>;

// The app's one audio player: a music source and an effects source. Effect plays obey the "sounds"
// switch and music plays the "music" switch, both read at call time.
class AudioHandler : public engine::Component {
public:
    static constexpr float DEFAULT_BG_VOLUME = 0.85f;
    static constexpr float AUDIO_VARIATION_MULTIPLIER = 0.35f;

    engine::Ref<engine::AudioSource> _bgAudioSource;
    engine::Ref<engine::AudioSource> _soundsAudioSource;

    void Awake() override;
    void Start() override;

    // Music.
    void PlayBgMusic(float volume);
    // The clip is set even while music is off, so it is what plays once music is switched on.
    void ChangeBgMusic(AudioClipPtr bgAudioClip, float volume);
    void PauseBgMusic();
    void ResumeBgMusic();
    void SetBgVolume(float volume);

    // Effects.
    void PauseSound();
    void UnpauseSound();
    void SetSoundSourceValues(float volume, float pitch, bool loop);
    void PlaySound();
    void PlaySound(AudioClipPtr soundAudioClip);
    void PlaySound(AudioClipPtr soundAudioClip, float volume, float pitch, bool loop);
    void PlaySoundAt(AudioClipPtr soundAudioClip, float time);
    void PlaySound(AudioClipPtr soundAudioClip, float fadeInDuration);
    void PlaySoundWithLoop(AudioClipPtr soundAudioClip);
    void PlaySoundWithVariation(AudioClipPtr soundAudioClip);
    void StopSound();
    // Fades the effects out and stops them, whatever the sounds switch says.
    void StopSound(float fadeDuration);
    void SetSoundLoop(bool value);
    bool IsSoundPlaying() const;
    void ResetSoundsAudioHandler();

    bool IsFading() const { return fade_.IsRunning(); }

private:
    enum class FadeKind { None, In, Out };
    static bool SoundsOn();
    static bool MusicOn();
    // A new play or fade first brings a running fade to its end at once, so an old fade-out can
    // never stop or re-level a sound that was started after it.
    void FinishFade();
    void SetEffectsVolume(float volume);
    void StopEffects();
    void StartFade(FadeKind kind, float duration);
    engine::Routine Fade(float from, float to, float duration);

    // One-shots keep the level they started with, so a fade-in play sounds on a voice of its own
    // whose level follows the effects volume.
    engine::Ref<engine::AudioSource> fadeInVoice_;
    engine::Coroutine fade_;
    FadeKind fadeKind_ = FadeKind::None;
};

} // namespace KidsAppPlugin
