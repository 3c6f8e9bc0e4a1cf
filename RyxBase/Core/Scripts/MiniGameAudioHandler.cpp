/*
 * Forwards play and stop requests to the app's PluginManager. The effect methods also need
 * CanPlaySound, which is read at the moment of the call. Turning it off therefore leaves a sound
 * that has already started running until one of the stop methods is called.
 */
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"

#include "core/PluginManager.h"

namespace RyxBase::Core::Scripts {

void MiniGameAudioHandler::PlaySound(AudioClipPtr clip) {
    if (auto* app = PluginManager::Instance(); app && CanPlaySound) app->PlaySound(std::move(clip));
}

void MiniGameAudioHandler::PlaySoundWithVariation(AudioClipPtr clip) {
    if (auto* app = PluginManager::Instance(); app && CanPlaySound) app->PlaySoundWithVariation(std::move(clip));
}

void MiniGameAudioHandler::PlaySoundWithFading(AudioClipPtr clip, float fadeInDuration) {
    // Uses the same app call as PlaySound, with the fade-in time added.
    if (auto* app = PluginManager::Instance(); app && CanPlaySound) app->PlaySound(std::move(clip), fadeInDuration);
}

void MiniGameAudioHandler::StopSound() {
    if (auto* app = PluginManager::Instance()) app->StopSound();
}

void MiniGameAudioHandler::StopSoundWithFading(float fadeDuration) {
    if (auto* app = PluginManager::Instance()) app->StopSound(fadeDuration);
}

void MiniGameAudioHandler::PlayBgSound(AudioClipPtr clip) {
    if (auto* app = PluginManager::Instance()) app->ChangeBgSound(std::move(clip));
}

} // namespace RyxBase::Core::Scripts
