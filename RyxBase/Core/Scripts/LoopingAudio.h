#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace RyxBase::Core::Scripts {

// A looping sound of its own, faded in and out on its own source (so it never fights the app's
// effects source).
class LoopingAudio : public engine::Component {
public:
    static constexpr float AudioVariationMultiplier = 0.35f;

    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> audioClip;

    void PlaySound();
    void PlaySoundWithVariation();
    void StopSound();
    void ChangeClip(std::shared_ptr<engine::AudioClip> clip);

private:
    engine::AudioSource* Source();
};

} // namespace RyxBase::Core::Scripts
