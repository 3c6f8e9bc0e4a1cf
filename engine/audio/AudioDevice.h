#pragma once
#include <memory>
#include <string>

#include "engine/audio/Mixer.h"

namespace engine {

// Where the mixer's output goes. The SDL device pulls from its own thread; the null device mixes
// only when the engine clock is advanced, so headless runs hear exactly what their frames played.
class AudioDevice {
public:
    explicit AudioDevice(Mixer& mixer) : mixer_(mixer) {}
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Headless always gets the null device; otherwise SDL, falling back to the null device if it
    // will not open. TINYVALE_AUDIO=null forces the null device; TINYVALE_AUDIO_RECORD=path.wav records it.
    static std::unique_ptr<AudioDevice> Open(Mixer& mixer, bool headless);

    virtual bool IsRealtime() const = 0;
    // Once a frame on the main thread with the frame's unscaled time.
    virtual void Advance(double seconds) = 0;
    // Writes what is heard to a 16-bit stereo WAV; only the null device supports it.
    virtual bool StartRecording(const std::string& path) { return false; }
    virtual void StopRecording() {}

    Mixer& GetMixer() { return mixer_; }

protected:
    Mixer& mixer_;
};

} // namespace engine
