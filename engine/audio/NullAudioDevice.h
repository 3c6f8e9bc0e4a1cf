#pragma once
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavCodec.h"

namespace engine {

// Silent output for headless runs: mixes as the clock is advanced, optionally into a WAV file.
class NullAudioDevice : public AudioDevice {
public:
    static constexpr int kBlockFrames = 1024;

    explicit NullAudioDevice(Mixer& mixer);
    ~NullAudioDevice() override;

    bool IsRealtime() const override { return false; }
    void Advance(double seconds) override;
    bool StartRecording(const std::string& path) override;
    void StopRecording() override;

    int64_t FramesMixed() const { return framesMixed_; }
    // The most recent block, for tests that listen.
    const std::vector<float>& LastBlock() const { return block_; }

private:
    std::vector<float> block_;
    double pendingFrames_ = 0;
    int64_t framesMixed_ = 0;
    WavFileWriter recorder_;
};

} // namespace engine
