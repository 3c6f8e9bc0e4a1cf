#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"

namespace engine {

// The engine's sound: one mixer and its output device. After each frame it advances the device by the
// frame's real time, so a headless run mixes (and may record) exactly what its frames played.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(bool headless);
    ~AudioSystem() override;

    // Creates the system and adds it to the engine's main loop.
    static std::shared_ptr<AudioSystem> Install(Engine& engine);
    // The running engine's audio system, or null when none is installed.
    static AudioSystem* Current();

    Mixer& mixer() { return mixer_; }
    AudioDevice& device() { return *device_; }

    void PostFrame() override;
    void OnShutdown() override;

private:
    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;
};

} // namespace engine
