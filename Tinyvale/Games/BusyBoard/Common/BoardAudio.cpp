/*
 * Routes toy sounds to the app's shared PluginManager channel and repeats a part of a clip on a
 * timer. AudioManager's loop alternates between PlayPartAudioInLoop, which plays the part and
 * starts a wait, and SoundLoop, which waits and calls it again.
 */
#include "Tinyvale/Games/BusyBoard/Common/BoardAudio.h"

#include "core/PluginManager.h"
#include "core/PrefsHandler.h"

namespace BusyBoard::Common::Scripts {
PluginManager* Sounds() { return PluginManager::Instance(); }
bool SoundsSwitchOn() { return KidsAppPlugin::PrefsHandler::GetStatus(KidsAppPlugin::PrefsAttribute::SoundsStatus); }
} // namespace BusyBoard::Common::Scripts

using BusyBoard::Common::Scripts::Sounds;

void AudioPlayer::PlayAudio(std::shared_ptr<engine::AudioClip> clip) {
    if (auto* s = Sounds()) s->PlaySound(std::move(clip));
}

void AudioPlayer::PlayAudioWithLoop(std::shared_ptr<engine::AudioClip> clip) {
    if (auto* s = Sounds()) s->PlaySoundWithLoop(std::move(clip));
}

void AudioPlayer::StopAudioWithLoop() {
    if (auto* s = Sounds()) {
        s->StopSound();
        s->ResetSoundsAudioHandler();
    }
}

void AudioManager::PlayPartAudioInLoop(std::shared_ptr<engine::AudioClip> audioClip, float startTime, float duration) {
    // The clip is copied here because the next line moves it into the coroutine.
    if (auto* s = Sounds()) s->PlaySoundAt(audioClip, startTime);
    // Each round overwrites the handle, so StopSound cancels the wait now pending and no further
    // round starts.
    SoundLoopRoutine = StartCoroutine(SoundLoop(std::move(audioClip), startTime, duration));
}

engine::Routine AudioManager::SoundLoop(std::shared_ptr<engine::AudioClip> audioClip, float startTime, float duration) {
    co_await engine::WaitForSeconds(duration);
    PlayPartAudioInLoop(std::move(audioClip), startTime, duration);
}

void AudioManager::StopSound() {
    if (SoundLoopRoutine) StopCoroutine(SoundLoopRoutine);
    SoundLoopRoutine = {};
}
