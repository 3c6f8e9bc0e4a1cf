#pragma once
#include <SDL2/SDL.h>

#include "engine/audio/AudioDevice.h"

namespace engine {

// 48 kHz stereo float output; SDL's audio thread pulls from the mixer.
class SdlAudioDevice : public AudioDevice {
public:
    explicit SdlAudioDevice(Mixer& mixer) : AudioDevice(mixer) {}
    ~SdlAudioDevice() override;

    // False (with the reason in error) when no device opens.
    bool Open(std::string& error);
    bool IsRealtime() const override { return true; }
    void Advance(double seconds) override { mixer_.Collect(); }

private:
    static void Callback(void* self, Uint8* stream, int len);
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
};

} // namespace engine
