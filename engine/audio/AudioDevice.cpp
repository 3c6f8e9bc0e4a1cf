/*
 * Tries an SDL device first and hands it over only once its Open succeeds; a failed one is
 * destroyed at the end of the block, before the null device takes over the same mixer.
 */
#include "engine/audio/AudioDevice.h"

#include <cstdlib>
#include <string>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer, bool headless) {
    const char* force = std::getenv("TINYVALE_AUDIO");
    if (!headless && !(force && std::string(force) == "null")) {
        auto sdl = std::make_unique<SdlAudioDevice>(mixer);
        std::string error;
        if (sdl->Open(error)) return sdl;
        Log::Warning("audio: no sound device (" + error + "); playing silently");
    }
    auto null = std::make_unique<NullAudioDevice>(mixer);
    // Only reached with the null device, and an empty path counts as unset.
    if (const char* path = std::getenv("TINYVALE_AUDIO_RECORD"); path && *path) null->StartRecording(path);
    return null;
}

} // namespace engine
