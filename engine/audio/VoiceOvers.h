#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::VoiceOvers {

// The app's spoken words ("Red balloon!", "Apple"), in the one friendly voice, cached in memory and on
// disk under the data folder's "voice" folder. An empty clip (and a log line) when speech fails.
std::shared_ptr<AudioClip> Say(std::string_view text);
// Speaks the phrases ahead of time, so the first tap on them answers at once.
void Prepare(const std::vector<std::string>& phrases);
// Lets go of the spoken clips nobody holds (they are read back from disk when next said); answers the
// bytes freed.
size_t ReleaseUnused();

} // namespace engine::VoiceOvers
