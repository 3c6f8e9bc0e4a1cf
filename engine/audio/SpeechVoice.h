#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

struct SpeechSettings {
    std::string voice = "en-us+f3"; // a female variant, raised further by pitch
    int rate = 125;                 // words a minute; slower than espeak's 175 for small listeners
    int pitch = 72;                 // 0..100, 50 is espeak's normal
    int range = 65;                 // 0..100: lively, sing-song intonation
};

// Spoken words (numbers, letters, names of colours, shapes, animals) through espeak-ng, cached in
// memory and as WAV files in a cache folder. When speech fails the clip is empty and the reason logged.
class SpeechVoice {
public:
    // An empty cacheDir keeps the cache in memory only.
    explicit SpeechVoice(std::string cacheDir, SpeechSettings settings = {});

    std::shared_ptr<AudioClip> Say(std::string_view text);
    // The letter's name ("bee" for B), not the sound it makes in a word.
    std::shared_ptr<AudioClip> SayLetter(char letter);
    // Where a phrase is cached on disk (always inside the cache folder).
    std::string CachePath(std::string_view text) const;
    // Lets go of the clips nobody else holds (the cache folder keeps them); answers the bytes freed.
    size_t ReleaseUnused();

private:
    std::shared_ptr<AudioClip> Speak(const std::string& key, const std::string& input, bool ssml);
    std::string Key(std::string_view text) const;

    std::string cacheDir_;
    SpeechSettings settings_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
};

} // namespace engine
