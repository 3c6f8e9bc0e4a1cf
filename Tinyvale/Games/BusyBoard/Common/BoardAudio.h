#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class PluginManager;

namespace BusyBoard::Common::Scripts {
// The app object's shared sound channel, or null in a scene without one (every caller skips then).
PluginManager* Sounds();
// The app's sounds switch, which a toy's own sound sources follow (muted while it is off).
bool SoundsSwitchOn();
} // namespace BusyBoard::Common::Scripts

// Sound operations a toy's events bind to, all on the app's shared channel.
class AudioPlayer : public engine::Component {
public:
    void PlayAudio(std::shared_ptr<engine::AudioClip> clip);
    void PlayAudioWithLoop(std::shared_ptr<engine::AudioClip> clip);
    void StopAudioWithLoop();
};

// Repeats one part of a clip (from startTime, duration long) until stopped.
class AudioManager : public engine::Component {
public:
    engine::Coroutine SoundLoopRoutine;

    void PlayPartAudioInLoop(std::shared_ptr<engine::AudioClip> audioClip, float startTime, float duration);
    engine::Routine SoundLoop(std::shared_ptr<engine::AudioClip> audioClip, float startTime, float duration);
    // Ends the repeating; the part already playing is not cut.
    void StopSound();
};
