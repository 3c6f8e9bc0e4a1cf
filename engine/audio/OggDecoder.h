#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// OGG Vorbis through libvorbisfile, from memory. Bad data logs and gives an empty clip.
std::shared_ptr<AudioClip> DecodeOgg(const std::vector<uint8_t>& bytes, const std::string& name);

} // namespace engine
