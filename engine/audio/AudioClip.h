#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Every clip is held at the mixer's rate so playback never resamples twice.
constexpr int kMixRate = 48000;

// Float PCM in memory, interleaved, one or two channels.
struct AudioClip {
    std::string name;
    int channels = 1;
    int sampleRate = kMixRate;
    std::vector<float> samples;

    int Frames() const { return channels > 0 ? static_cast<int>(samples.size() / channels) : 0; }
    double Length() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
    bool Empty() const { return samples.empty(); }
};

// Band-limited resampling of interleaved frames (windowed sinc).
std::vector<float> Resample(const std::vector<float>& in, int channels, int fromRate, int toRate);

// Builds a clip at the mixer rate from PCM at any rate. More than two channels keep the first two.
std::shared_ptr<AudioClip> MakeClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

// An empty clip under a name: what every failed load returns.
std::shared_ptr<AudioClip> EmptyClip(std::string name);

// Decodes WAV or OGG Vorbis, told apart by their magic bytes. Bad data logs and gives an empty clip.
std::shared_ptr<AudioClip> DecodeAudio(const std::vector<uint8_t>& bytes, const std::string& name);
std::shared_ptr<AudioClip> LoadAudioFile(const std::string& path);

} // namespace engine
