/*
 * Renders the mixer in step with the time passed to Advance, with no thread of its own: time
 * becomes whole frames, which are mixed in blocks, offered to the recorder and counted.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

NullAudioDevice::NullAudioDevice(Mixer& mixer) : AudioDevice(mixer) { block_.reserve(kBlockFrames * 2); }

NullAudioDevice::~NullAudioDevice() { StopRecording(); }

void NullAudioDevice::Advance(double seconds) {
    if (seconds > 0 && std::isfinite(seconds)) pendingFrames_ += seconds * kMixRate;
    // Fractions of a frame carry over so many small steps add up to the right count.
    int64_t todo = static_cast<int64_t>(pendingFrames_);
    // At 801.6 frames per step, the first call mixes 801 and keeps 0.6, and the second mixes 802.
    pendingFrames_ -= static_cast<double>(todo);
    while (todo > 0) {
        int n = static_cast<int>(std::min<int64_t>(todo, kBlockFrames));
        // The last block may be shorter: 2500 frames run as 1024, 1024 and 452.
        block_.resize(static_cast<size_t>(n) * 2);
        mixer_.Mix(block_.data(), n);
        recorder_.Write(block_.data(), n);
        framesMixed_ += n;
        todo -= n;
    }
    mixer_.Collect();
}

bool NullAudioDevice::StartRecording(const std::string& path) {
    if (!recorder_.Open(path, 2, kMixRate)) return false;
    Log::Info("audio: recording to '" + path + "'");
    return true;
}

void NullAudioDevice::StopRecording() { recorder_.Close(); }

} // namespace engine
