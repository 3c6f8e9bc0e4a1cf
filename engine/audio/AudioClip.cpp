/*
 * Loads audio into clips and converts samples to the mixing rate. LoadAudioFile reads the bytes,
 * DecodeAudio picks a decoder from the first four of them, and MakeClip turns interleaved samples
 * into a mono or stereo clip at kMixRate, calling Resample when the rate differs. A file that
 * cannot be opened or has an unknown format gives a named EmptyClip and a warning, not a null
 * pointer.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/OggDecoder.h"
#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kTaps = 16;     // each side of the centre
constexpr int kPhases = 512;  // kernel table resolution

// Blackman-windowed sinc, tabulated per phase so the inner loop is table reads.
struct SincTable {
    double cutoff;
    std::vector<float> table; // (kPhases + 1) x (2 * kTaps)
    explicit SincTable(double c) : cutoff(c), table((kPhases + 1) * 2 * kTaps) {
        // The loop includes kPhases because rounding in Resample can reach it: a fraction of
        // 0.9995 gives 511.7 and so phase 512, whose row is row 0 moved one tap later.
        for (int p = 0; p <= kPhases; ++p) {
            double frac = static_cast<double>(p) / kPhases;
            for (int t = 0; t < 2 * kTaps; ++t) {
                double x = (t - kTaps + 1) - frac;
                double s = x == 0.0 ? 1.0 : std::sin(M_PI * x * cutoff) / (M_PI * x * cutoff);
                double w = (x + kTaps) / (2.0 * kTaps);
                double win = 0.42 - 0.5 * std::cos(2 * M_PI * w) + 0.08 * std::cos(4 * M_PI * w);
                if (w <= 0 || w >= 1) win = 0;
                // A lower cutoff widens the sinc and raises the sum of its taps; multiplying by
                // cutoff keeps the volume about level.
                table[p * 2 * kTaps + t] = static_cast<float>(s * win * cutoff);
            }
        }
    }
};

} // namespace

std::vector<float> Resample(const std::vector<float>& in, int channels, int fromRate, int toRate) {
    if (channels <= 0 || fromRate <= 0 || toRate <= 0 || fromRate == toRate) return in;
    const int64_t inFrames = static_cast<int64_t>(in.size() / channels);
    // Multiplies in 64 bits before dividing, then drops the fraction: 1000 frames from 44100 to
    // 48000 give 1088.
    const int64_t outFrames = inFrames * toRate / fromRate;
    std::vector<float> out(static_cast<size_t>(outFrames * channels));
    // When the rate goes down, the cutoff drops with the ratio to remove frequencies the new rate
    // cannot hold: 48000 to 24000 gives 0.5 * 0.97 = 0.485.
    SincTable kernel(std::min(1.0, static_cast<double>(toRate) / fromRate) * 0.97);
    const double step = static_cast<double>(fromRate) / toRate;
    for (int64_t o = 0; o < outFrames; ++o) {
        double srcPos = o * step;
        int64_t base = static_cast<int64_t>(std::floor(srcPos));
        int phase = static_cast<int>(std::lround((srcPos - base) * kPhases));
        const float* k = &kernel.table[phase * 2 * kTaps];
        for (int c = 0; c < channels; ++c) {
            float acc = 0;
            for (int t = 0; t < 2 * kTaps; ++t) {
                int64_t i = base + t - kTaps + 1;
                // Frames beyond either end count as silence.
                if (i >= 0 && i < inFrames) acc += k[t] * in[static_cast<size_t>(i * channels + c)];
            }
            out[static_cast<size_t>(o * channels + c)] = acc;
        }
    }
    return out;
}

std::shared_ptr<AudioClip> MakeClip(std::string name, int channels, int sampleRate, std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    if (channels <= 0 || sampleRate <= 0) return clip;
    // Channels after the first two are dropped, not mixed in.
    if (channels > 2) {
        size_t frames = samples.size() / channels;
        std::vector<float> stereo(frames * 2);
        for (size_t f = 0; f < frames; ++f) {
            stereo[f * 2] = samples[f * channels];
            stereo[f * 2 + 1] = samples[f * channels + 1];
        }
        samples = std::move(stereo);
        channels = 2;
    }
    // Cuts off a partial last frame: 7 stereo samples become 6.
    samples.resize(samples.size() / channels * channels);
    clip->channels = channels;
    clip->sampleRate = kMixRate;
    clip->samples = sampleRate == kMixRate ? std::move(samples) : Resample(samples, channels, sampleRate, kMixRate);
    return clip;
}

std::shared_ptr<AudioClip> EmptyClip(std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    return clip;
}

std::shared_ptr<AudioClip> DecodeAudio(const std::vector<uint8_t>& bytes, const std::string& name) {
    auto starts = [&](const char* magic) { return bytes.size() >= 4 && std::equal(magic, magic + 4, bytes.begin()); };
    if (starts("RIFF")) return DecodeWav(bytes, name);
    if (starts("OggS")) return DecodeOgg(bytes, name);
    Log::Warning("audio: '" + name + "' is neither WAV nor OGG; using an empty clip");
    return EmptyClip(name);
}

std::shared_ptr<AudioClip> LoadAudioFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Warning("audio: cannot open '" + path + "'; using an empty clip");
        return EmptyClip(path);
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // With no slash, find_last_of returns npos and npos + 1 wraps to 0, so the whole path is kept.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    return DecodeAudio(bytes, name);
}

} // namespace engine
