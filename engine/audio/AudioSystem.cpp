/*
 * Ties a mixer and its output device to the engine's life: Install registers the pair once,
 * PostFrame moves the device on, and OnShutdown silences it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Time.h"

namespace engine {

// Opening the device needs a finished mixer, so mixer_ must stay declared before device_.
AudioSystem::AudioSystem(bool headless) : device_(AudioDevice::Open(mixer_, headless)) {}

AudioSystem::~AudioSystem() { device_.reset(); } // the device's thread stops before the mixer goes

std::shared_ptr<AudioSystem> AudioSystem::Install(Engine& engine) {
    if (auto existing = engine.GetSystem<AudioSystem>()) return existing;
    auto system = std::make_shared<AudioSystem>(engine.config().headless);
    engine.AddSystem(system, 900);
    return system;
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::Instance();
    return engine ? engine->GetSystem<AudioSystem>().get() : nullptr;
}

void AudioSystem::PostFrame() { device_->Advance(Time::unscaledDeltaTime()); }

void AudioSystem::OnShutdown() {
    // StopAll only begins the fades; they need later Mix calls to finish.
    mixer_.StopAll();
    device_->StopRecording();
}

} // namespace engine
