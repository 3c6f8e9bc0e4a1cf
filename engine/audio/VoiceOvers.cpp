#include "engine/audio/VoiceOvers.h"

#include <mutex>

#include "engine/audio/SpeechVoice.h"
#include "engine/platform/Paths.h"

namespace engine::VoiceOvers {

namespace {
std::mutex gMutex;
std::unique_ptr<SpeechVoice> gVoice;
std::string gDir;

// Follows the data folder, so a run (or a test) with its own folder keeps its own cache.
SpeechVoice& Voice() {
    std::string dir = Paths::Join(Paths::DataDir(), "voice");
    if (!gVoice || dir != gDir) {
        gVoice = std::make_unique<SpeechVoice>(dir);
        gDir = dir;
    }
    return *gVoice;
}
} // namespace

std::shared_ptr<AudioClip> Say(std::string_view text) {
    std::lock_guard lock(gMutex);
    return Voice().Say(text);
}

size_t ReleaseUnused() {
    std::lock_guard lock(gMutex);
    return gVoice ? gVoice->ReleaseUnused() : 0;
}

void Prepare(const std::vector<std::string>& phrases) {
    for (const auto& p : phrases) Say(p);
}

} // namespace engine::VoiceOvers
