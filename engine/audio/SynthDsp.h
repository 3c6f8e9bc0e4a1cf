#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

// Small building blocks for procedural sound: mono waves at the mixer rate, noise, filters, envelopes.
namespace engine::synth {

using Wave = std::vector<float>;
constexpr double kRate = kMixRate;
constexpr double kTwoPi = 6.283185307179586;

inline int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// "C4", "F#3", "Bb5", "Cs4" (s for sharp) or a plain MIDI number; -1 when it is neither.
int ParseNote(std::string_view text);

// Deterministic noise: the same seed always gives the same sound.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    float Uniform() { return static_cast<float>((Next() >> 40) / double(1 << 24)); } // 0..1
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }                                // -1..1
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

private:
    uint64_t state_;
};

uint64_t HashName(std::string_view name);

// RBJ biquad, transposed direct form II.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass };
    Biquad() = default;
    Biquad(Type type, double hz, double q) { Set(type, hz, q); }
    void Set(Type type, double hz, double q);
    float Process(float x) {
        float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Adds src into dst starting at a frame, growing dst as needed.
void MixInto(Wave& dst, const Wave& src, int offset, float gain = 1.0f);
// Scales so the loudest sample is at peak (silence stays silence).
void Normalize(Wave& wave, float peak);
// Short linear fades at both ends so a sound never starts or ends on a step.
void FadeEdges(Wave& wave, double inSeconds, double outSeconds);

// A decaying sine partial: amplitude * e^(-t/tau), with an attack of a few milliseconds.
void AddPartial(Wave& wave, double hz, float amplitude, double tau, double attack = 0.002, int offset = 0);

// A sine whose frequency follows hz(t) and amplitude env(t), added from a frame offset.
template <typename Hz, typename Env>
void AddGlide(Wave& w, int offset, double seconds, Hz hz, Env env, float gain = 1.0f) {
    int n = Frames(seconds);
    if (w.size() < static_cast<size_t>(offset + n)) w.resize(offset + n, 0.0f);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = i / kRate;
        phase += kTwoPi * hz(t) / kRate;
        w[offset + i] += gain * static_cast<float>(std::sin(phase) * env(t));
    }
}

// Noise through a filter whose cut-off follows hz(t) (re-tuned every 32 frames) and whose level
// follows amp(t), added from a frame offset: swishes, rushes, scrapes.
template <typename Hz, typename Amp>
void AddNoise(Wave& w, Rng& rng, int offset, double seconds, Biquad::Type type, Hz hz, double q, Amp amp) {
    int n = Frames(seconds);
    if (w.size() < static_cast<size_t>(offset + n)) w.resize(static_cast<size_t>(offset + n), 0.0f);
    Biquad f;
    for (int i = 0; i < n; ++i) {
        double t = i / kRate;
        if (i % 32 == 0) f.Set(type, hz(t), q);
        w[static_cast<size_t>(offset + i)] += static_cast<float>(f.Process(rng.Bipolar()) * amp(t));
    }
}

inline double Decay(double t, double attack, double tau) { return std::min(1.0, t / attack) * std::exp(-t / tau); }

// A quick rise over `attack` seconds, then an exponential fall with time constant `tau`.
// Folds the last `overlap` seconds onto the start, so the wave repeats without a seam.
Wave Seamless(Wave w, double overlap);
} // namespace engine::synth
