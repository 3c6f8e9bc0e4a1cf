/*
 * Speaks text through espeak-ng and returns the result as a clip, looking first in memory, then in
 * the cache folder, and synthesising last. Say and SayLetter prepare a key and an input, and Speak
 * does the rest. The samples come back through the Collect callback, then are trimmed, faded,
 * levelled, saved and remembered. espeak-ng is shared by the whole process, so its use sits under
 * one mutex; the clip map of a SpeechVoice has no lock of its own.
 */
#include "engine/audio/SpeechVoice.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/audio/SynthDsp.h"
#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Counted in bytes. Say cuts longer text before using it as the key, so texts that agree in their
// first 200 bytes share a clip.
constexpr size_t kMaxText = 200;

// espeak-ng keeps global state: one lock for every use, and one initialisation per process.
std::mutex& EspeakMutex() {
    static std::mutex m;
    return m;
}

// The sample rate in Hz, or zero or less when the start failed. The static keeps a failure too, so
// it is logged once and not retried.
int EspeakRate() {
    static int rate = [] {
        int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r <= 0) Log::Error("audio: espeak-ng did not start (no voice data?); speech is silent");
        return r;
    }();
    return rate;
}

// espeak calls this with successive blocks of 16-bit samples, and with a null `wav` at the end.
// `user_data` is the vector given to espeak_Synth; a sample of 16384 becomes 0.5. Returning 0 asks
// for more.
int Collect(short* wav, int count, espeak_EVENT* events) {
    if (wav && count > 0 && events && events->user_data) {
        auto* out = static_cast<std::vector<float>*>(events->user_data);
        for (int i = 0; i < count; ++i) out->push_back(wav[i] / 32768.0f);
    }
    return 0;
}

// espeak pads words with silence; trim it so a word plays the moment it is asked for.
void TrimSilence(std::vector<float>& s, int rate) {
    const float threshold = 0.01f;
    auto first = std::find_if(s.begin(), s.end(), [&](float v) { return std::fabs(v) > threshold; });
    // Nothing above the threshold leaves an empty vector, which Speak reports as no sound.
    if (first == s.end()) {
        s.clear();
        return;
    }
    // base() of the reverse iterator points one past the last loud sample, ready to use as an end.
    auto last = std::find_if(s.rbegin(), s.rend(), [&](float v) { return std::fabs(v) > threshold; }).base();
    // A hundredth of a second is kept on both sides for soft onsets and tails. At 22050 Hz that is
    // 220 samples, so a first loud sample at 1000 gives a start of 780.
    const int margin = rate / 100;
    size_t from = static_cast<size_t>(std::max<ptrdiff_t>(0, (first - s.begin()) - margin));
    size_t to = std::min(s.size(), static_cast<size_t>(last - s.begin()) + margin);
    s = std::vector<float>(s.begin() + from, s.begin() + to);
}

// The readable part of a file name: "Hello, World!" becomes "hello-world". Runs of other
// characters make one dash, and dashes at the ends are dropped. Different phrases may share a
// slug; the hash in CachePath tells them apart.
std::string Slug(std::string_view text) {
    std::string slug;
    for (char c : text) {
        if (slug.size() >= 24) break;
        unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) slug += static_cast<char>(std::tolower(u));
        else if (!slug.empty() && slug.back() != '-') slug += '-';
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug.empty() ? "phrase" : slug;
}

} // namespace

size_t SpeechVoice::ReleaseUnused() {
    // Only clips the folder holds go: one let go of otherwise would be spoken again.
    if (cacheDir_.empty()) return 0;
    size_t bytes = 0;
    for (auto it = clips_.begin(); it != clips_.end();) {
        std::error_code ec;
        // An error while checking reads as "not there", so the clip stays in memory.
        if (it->second && it->second.use_count() == 1 && std::filesystem::exists(CachePath(it->first), ec)) {
            bytes += it->second->samples.size() * sizeof(float);
            it = clips_.erase(it);
        } else {
            ++it;
        }
    }
    return bytes;
}

SpeechVoice::SpeechVoice(std::string cacheDir, SpeechSettings settings)
    : cacheDir_(std::move(cacheDir)), settings_(std::move(settings)) {
    if (!cacheDir_.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(cacheDir_, ec);
        if (ec) {
            Log::Warning("audio: cannot use speech cache '" + cacheDir_ + "' (" + ec.message() + "); memory only");
            // An empty folder name is how the other methods know to work from memory alone.
            cacheDir_.clear();
        }
    }
}

// The settings are part of the key, as in "en-us+f3|125|72|65|red", so changing the voice leads to
// new files instead of old recordings.
std::string SpeechVoice::Key(std::string_view text) const {
    return settings_.voice + "|" + std::to_string(settings_.rate) + "|" + std::to_string(settings_.pitch) + "|" +
           std::to_string(settings_.range) + "|" + std::string(text);
}

std::string SpeechVoice::CachePath(std::string_view text) const {
    if (cacheDir_.empty()) return {};
    // Sixteen hex digits and the closing zero.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(synth::HashName(Key(text))));
    // Built only from letters, digits and '-': a phrase can never name a path outside the folder.
    return (std::filesystem::path(cacheDir_) / ("speech-" + Slug(text) + "-" + hash + ".wav")).string();
}

std::shared_ptr<AudioClip> SpeechVoice::Say(std::string_view text) {
    std::string phrase(text.substr(0, kMaxText));
    return Speak(phrase, phrase, false);
}

std::shared_ptr<AudioClip> SpeechVoice::SayLetter(char letter) {
    if (!std::isalnum(static_cast<unsigned char>(letter))) {
        Log::Warning("audio: cannot spell '" + std::string(1, letter) + "'");
        return EmptyClip(std::string(1, letter));
    }
    // Upper case in the key lets 'b' and 'B' share one clip.
    std::string key = std::string("letter ") + static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    std::string ssml = std::string("<say-as interpret-as=\"characters\">") + letter + "</say-as>";
    return Speak(key, ssml, true);
}

// Failures return an empty clip without storing it in `clips_`, so the next request tries again.
std::shared_ptr<AudioClip> SpeechVoice::Speak(const std::string& key, const std::string& input, bool ssml) {
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    const std::string path = CachePath(key);
    if (!path.empty() && std::filesystem::exists(path)) {
        auto clip = LoadAudioFile(path);
        // A file that loads as empty is passed over, and the phrase is spoken afresh and saved
        // over it.
        if (!clip->Empty()) {
            clip->name = key;
            return clips_[key] = clip;
        }
    }
    // Also true for an empty input.
    if (std::all_of(input.begin(), input.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); })) {
        Log::Warning("audio: asked to say nothing");
        return EmptyClip(key);
    }

    std::vector<float> pcm;
    int rate = 0;
    {
        // Voice, parameters and callback are global to espeak, so they must be set and used under
        // one hold of the lock; another SpeechVoice could change them in between.
        std::lock_guard lock(EspeakMutex());
        rate = EspeakRate();
        if (rate <= 0) return EmptyClip(key);
        if (espeak_SetVoiceByName(settings_.voice.c_str()) != EE_OK) {
            Log::Warning("audio: espeak-ng has no voice '" + settings_.voice + "'; '" + key + "' is silent");
            return EmptyClip(key);
        }
        espeak_SetParameter(espeakRATE, std::clamp(settings_.rate, espeakRATE_MINIMUM, espeakRATE_MAXIMUM), 0);
        espeak_SetParameter(espeakPITCH, std::clamp(settings_.pitch, 0, 100), 0);
        espeak_SetParameter(espeakRANGE, std::clamp(settings_.range, 0, 100), 0);
        espeak_SetSynthCallback(Collect);
        unsigned flags = espeakCHARS_UTF8 | (ssml ? espeakSSML : 0);
        espeak_ERROR err = espeak_Synth(input.c_str(), input.size() + 1, 0, POS_CHARACTER, 0, flags, nullptr, &pcm);
        // Waits until the speech is finished, so `pcm` is complete before it is read.
        if (err == EE_OK) err = espeak_Synchronize();
        if (err != EE_OK) {
            Log::Warning("audio: espeak-ng failed on '" + key + "' (error " + std::to_string(err) + ")");
            return EmptyClip(key);
        }
    }
    TrimSilence(pcm, rate);
    if (pcm.empty()) {
        Log::Warning("audio: espeak-ng made no sound for '" + key + "'");
        return EmptyClip(key);
    }
    auto clip = MakeClip(key, 1, rate, std::move(pcm));
    synth::FadeEdges(clip->samples, 0.005, 0.02);
    synth::Normalize(clip->samples, 0.7f);
    // Saved after trimming and levelling, so a clip loaded from disk needs neither.
    if (!path.empty()) SaveWavFile(path, *clip);
    return clips_[key] = clip;
}

} // namespace engine
