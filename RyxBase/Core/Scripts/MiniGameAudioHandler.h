#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace RyxBase::Core::Scripts {

// The game's own sound switch in front of the app's sounds. Without the app object (a template run
// on its own) every call is skipped.
class MiniGameAudioHandler : public engine::Component {
public:
    using AudioClipPtr = std::shared_ptr<engine::AudioClip>;

    bool CanPlaySound = true;

    void PlaySound(AudioClipPtr audioClip);
    void PlaySoundWithVariation(AudioClipPtr audioClip);
    void PlaySoundWithFading(AudioClipPtr audioClip, float fadeInDuration);
    void PlaySoundWithFading(AudioClipPtr audioClip) { PlaySoundWithFading(std::move(audioClip), 0.5f); }
    // The stops and the music change ignore the game's switch.
    void StopSound();
    void StopSoundWithFading(float fadeDuration);
    void PlayBgSound(AudioClipPtr audioClip);
};

} // namespace RyxBase::Core::Scripts
